#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "tools/local-service-sim/CellText.h"
#include "tools/local-service-sim/SourceFile.h"
#include "tools/local-service-sim/SourceTable.h"
#include "tools/local-service-sim/SpreadsheetFile.h"

namespace {

const QString kXlsFixture = QStringLiteral(RCT_TEST_FIXTURES "/spreadsheets/contacts.xls");

// The workbook is written by a program of its own: libxlsxwriter and QuaZip
// both carry minizip, and in one process one would call the other's.
bool WriteXlsx(const QString& aPath, bool aInlineStrings) {
  return QProcess::execute(QStringLiteral(RCT_XLSX_TEST_WRITER),
                           {aPath, aInlineStrings ? QStringLiteral("inline") : QStringLiteral("shared")}) == 0;
}

enum TFormat { eXlsxShared, eXlsxInline, eXls };

class SpreadsheetFileTest : public ::testing::TestWithParam<TFormat> {
 protected:
  void SetUp() override {
    if (GetParam() == eXls) {
      mPath = kXlsFixture;
    } else {
      mPath = mFolder.filePath(QStringLiteral("contacts.xlsx"));
      ASSERT_TRUE(WriteXlsx(mPath, GetParam() == eXlsxInline));
    }
  }
  QTemporaryDir mFolder;
  QString mPath;
};

TEST_P(SpreadsheetFileTest, ListsSheetsWithADollar) {
  QStringList sheets;
  QString error;
  ASSERT_TRUE(TSpreadsheetFile::Sheets(mPath, sheets, error)) << error.toStdString();
  EXPECT_EQ(sheets, (QStringList{"Contacts$", "Notes 2024$"}));
}

TEST_P(SpreadsheetFileTest, ReadsNumbersAsDigitsAndDatesAsIsoText) {
  TSourceTable table;
  QString error;
  ASSERT_TRUE(TSpreadsheetFile::Read(mPath, QStringLiteral("Contacts$"), table, error)) << error.toStdString();
  EXPECT_EQ(table.Columns, (QStringList{"Name", "Phone", "Since", "Last call", "Note"}));
  EXPECT_EQ(table.Rows, (QList<QStringList>{{"Anna de Vries", "31612345678", "2021-03-14", "2024-05-06T14:30:00", "VIP"},
                                            {"Bram Jansen", "201234567", "1999-12-31", "", ""},
                                            {"Chris", "", "", "", "2.5"}}));
  EXPECT_EQ(table.RecordCount, 3);
}

TEST_P(SpreadsheetFileTest, FindsASheetWithoutItsDollarAndCountsPastTheRowsKept) {
  TSourceTable notes;
  QString error;
  ASSERT_TRUE(TSpreadsheetFile::Read(mPath, QStringLiteral("notes 2024"), notes, error)) << error.toStdString();
  EXPECT_EQ(notes.Columns, QStringList{"Text"});
  EXPECT_EQ(notes.Rows, QList<QStringList>{{"first"}});
  TSourceTable quoted;
  ASSERT_TRUE(TSpreadsheetFile::Read(mPath, QStringLiteral("'Notes 2024$'"), quoted, error)) << error.toStdString();
  EXPECT_EQ(quoted.Rows, QList<QStringList>{{"first"}});

  TSourceTable firstOnly(1);
  ASSERT_TRUE(TSpreadsheetFile::Read(mPath, QString(), firstOnly, error)) << error.toStdString();
  EXPECT_EQ(firstOnly.Rows.size(), 1);
  EXPECT_EQ(firstOnly.RecordCount, 3);
}

TEST_P(SpreadsheetFileTest, RefusesAnUnknownSheet) {
  TSourceTable table;
  QString error;
  EXPECT_FALSE(TSpreadsheetFile::Read(mPath, QStringLiteral("Orders$"), table, error));
  EXPECT_TRUE(error.startsWith("The Excel file has no sheet 'Orders'")) << error.toStdString();
}

std::string FormatName(const ::testing::TestParamInfo<TFormat>& aInfo) {
  static const char* const kNames[] = {"XlsxSharedStrings", "XlsxInlineStrings", "Xls"};
  return kNames[aInfo.param];
}

INSTANTIATE_TEST_SUITE_P(Formats, SpreadsheetFileTest, ::testing::Values(eXlsxShared, eXlsxInline, eXls), FormatName);

struct TBadFileCase {
  const char* Name;
  std::function<QString(QTemporaryDir&)> Make;
  const char* Reason;
};

QString WriteFile(QTemporaryDir& aFolder, const char* aName, const QByteArray& aBytes) {
  QFile file(aFolder.filePath(QString::fromLatin1(aName)));
  if (file.open(QIODevice::WriteOnly)) file.write(aBytes);
  return file.fileName();
}

QByteArray ValidXlsx(QTemporaryDir& aFolder) {
  const QString path = aFolder.filePath(QStringLiteral("valid.xlsx"));
  QFile file(path);
  return WriteXlsx(path, false) && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SpreadsheetBadFileTest : public ::testing::TestWithParam<TBadFileCase> {};

TEST_P(SpreadsheetBadFileTest, GivesAReason) {
  QTemporaryDir folder;
  const QString path = GetParam().Make(folder);
  QStringList sheets;
  QString listError;
  EXPECT_FALSE(TSpreadsheetFile::Sheets(path, sheets, listError));
  TSourceTable table;
  QString readError;
  EXPECT_FALSE(TSpreadsheetFile::Read(path, QStringLiteral("Contacts$"), table, readError));
  EXPECT_TRUE(readError.contains(QString::fromLatin1(GetParam().Reason))) << readError.toStdString();
  EXPECT_FALSE(listError.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpreadsheetBadFileTest,
    ::testing::Values(
        TBadFileCase{"NoName", [](QTemporaryDir&) { return QString(); }, "No file name given"},
        TBadFileCase{"Missing", [](QTemporaryDir& aFolder) { return aFolder.filePath("gone.xlsx"); },
                     "File not found"},
        TBadFileCase{"Folder", [](QTemporaryDir& aFolder) { return aFolder.path(); }, "it is a folder"},
        TBadFileCase{"Text", [](QTemporaryDir& aFolder) { return WriteFile(aFolder, "a.xlsx", "Name;Phone\n"); },
                     "it is not an Excel workbook"},
        TBadFileCase{"TruncatedXlsx",
                     [](QTemporaryDir& aFolder) {
                       return WriteFile(aFolder, "cut.xlsx", ValidXlsx(aFolder).left(700));
                     },
                     "Unable to read the Excel file"},
        TBadFileCase{"ZipWithoutWorkbook",
                     [](QTemporaryDir& aFolder) {
                       // An empty zip: just the end-of-central-directory record.
                       return WriteFile(aFolder, "empty.xlsx", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
                     },
                     "Unable to read the Excel file"},
        // Found by the fuzzer: a part whose compressed data is damaged
        // once left the XML reader waiting for more.
        TBadFileCase{"DamagedCompressedPart",
                     [](QTemporaryDir&) { return QStringLiteral(RCT_TEST_FIXTURES "/spreadsheets/damaged-part.xlsx"); },
                     "is damaged"},
        TBadFileCase{"TruncatedXls",
                     [](QTemporaryDir& aFolder) {
                       QFile fixture(kXlsFixture);
                       return WriteFile(aFolder, "cut.xls",
                                        fixture.open(QIODevice::ReadOnly) ? fixture.read(600) : QByteArray());
                     },
                     "Unable to read the Excel file"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A workbook of hand-made parts, for damage no writer makes.
QString WriteParts(QTemporaryDir& aFolder, const std::map<QString, QByteArray>& aParts) {
  const QString path = aFolder.filePath(QStringLiteral("parts.xlsx"));
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdCreate)) return path;
  for (const auto& [name, bytes] : aParts) {
    QuaZipFile part(&zip);
    if (part.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) part.write(bytes);
  }
  zip.close();
  return path;
}

const QByteArray kWorkbook =
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Contacts\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const QByteArray kWorkbookRelationships =
    "<Relationships><Relationship Id=\"rId1\" Type=\"http://x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://x/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>"
    "</Relationships>";
const QByteArray kSheet =
    "<worksheet><sheetData><row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c></row>"
    "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><r><t>Anna </t></r><r><t>de Vries</t></r>"
    "<rPh><t>ANNA</t></rPh></is></c><c r=\"B2\" t=\"s\"><v>7</v></c></row></sheetData></worksheet>";
const QByteArray kSharedStrings = "<sst><si><t>Name</t></si></sst>";

struct TPartsCase {
  const char* Name;
  std::map<QString, QByteArray> Parts;
  const char* Reason;  // empty: read
};

class SpreadsheetPartsTest : public ::testing::TestWithParam<TPartsCase> {};

TEST_P(SpreadsheetPartsTest, ReadsWhatIsThereAndGivesAReasonForTheRest) {
  QTemporaryDir folder;
  const QString path = WriteParts(folder, GetParam().Parts);
  TSourceTable table;
  QString error;
  const bool read = TSpreadsheetFile::Read(path, QStringLiteral("Contacts$"), table, error);
  if (QByteArray(GetParam().Reason).isEmpty()) {
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(table.Columns, (QStringList{"Column 1", "Name"}));
    EXPECT_EQ(table.Rows, (QList<QStringList>{{"Anna de Vries", ""}}));
  } else {
    EXPECT_FALSE(read);
    EXPECT_TRUE(error.contains(QString::fromLatin1(GetParam().Reason))) << error.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SpreadsheetPartsTest,
    ::testing::Values(
        TPartsCase{"Whole",
                   {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
                    {"xl/worksheets/sheet1.xml", kSheet},
                    {"xl/sharedStrings.xml", kSharedStrings}},
                   ""},
        TPartsCase{"SharedStringCutShort",
                   {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
                    {"xl/worksheets/sheet1.xml", kSheet},
                    {"xl/sharedStrings.xml", "<sst><si><r><t>Na"}},
                   "xl/sharedStrings.xml is damaged"},
        TPartsCase{"SheetCutShort",
                   {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
                    {"xl/worksheets/sheet1.xml", kSheet.left(150)},
                    {"xl/sharedStrings.xml", kSharedStrings}},
                   "xl/worksheets/sheet1.xml is damaged"},
        TPartsCase{"NoWorkbook", {{"[Content_Types].xml", "<Types/>"}}, "has no part xl/workbook.xml"},
        TPartsCase{"NoSheetPart",
                   {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
                    {"xl/sharedStrings.xml", kSharedStrings}},
                   "has no part xl/worksheets/sheet1.xml"},
        TPartsCase{"NoSharedStrings",
                   {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
                    {"xl/worksheets/sheet1.xml", kSheet}},
                   "has no part xl/sharedStrings.xml"},
        TPartsCase{"NoRelationships", {{"xl/workbook.xml", kWorkbook}}, "names no part for the sheet 'Contacts'"},
        TPartsCase{"ColumnsBeyondTheSheet",
                   {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
                    {"xl/worksheets/sheet1.xml",
                     "<worksheet><sheetData><row><c r=\"ZZZZZZZZ1\"><v>1</v></c><c r=\"1A\"><v>2</v></c>"
                     "</row></sheetData></worksheet>"},
                    {"xl/sharedStrings.xml", kSharedStrings}},
                   "holds no data"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Parts made for the case at hand: large ones are not kept for every test.
struct TLimitCase {
  const char* Name;
  const char* Part;
  QByteArray (*Make)();
  const char* Reason;
};

QByteArray Repeated(const char* aHead, const char* aItem, qint64 aCount, const char* aTail) {
  QByteArray part(aHead);
  part.reserve(part.size() + qsizetype(aCount) * qsizetype(qstrlen(aItem)) + qsizetype(qstrlen(aTail)));
  for (qint64 i = 0; i < aCount; ++i) part += aItem;
  return part + aTail;
}

QByteArray InflatingSheet() {
  // About 64 KiB packed.
  return "<worksheet><sheetData>" + QByteArray(qsizetype(SourceLimits::kPartBytes), ' ') + "</sheetData></worksheet>";
}

QByteArray ManySharedStrings() { return Repeated("<sst>", "<si/>", SourceLimits::kSharedStrings + 1, "</sst>"); }

QByteArray ManyRows() {
  return Repeated("<worksheet><sheetData>", "<row/>", SourceLimits::kSheetRows + 1, "</sheetData></worksheet>");
}

// Few bytes, but every row is filled up to the last column.
QByteArray WideRows() {
  return Repeated("<worksheet><sheetData>", "<row><c r=\"XFD1\"><v>1</v></c></row>",
                  SourceLimits::kSheetCells / 16384 + 1, "</sheetData></worksheet>");
}

class SpreadsheetLimitTest : public ::testing::TestWithParam<TLimitCase> {};

TEST_P(SpreadsheetLimitTest, StopsWithAReason) {
  QTemporaryDir folder;
  std::map<QString, QByteArray> parts{{"xl/workbook.xml", kWorkbook},
                                      {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
                                      {"xl/worksheets/sheet1.xml", kSheet},
                                      {"xl/sharedStrings.xml", kSharedStrings}};
  parts[QString::fromLatin1(GetParam().Part)] = GetParam().Make();
  const QString path = WriteParts(folder, parts);
  TSourceTable table(10);
  QString error;
  EXPECT_FALSE(TSpreadsheetFile::Read(path, QStringLiteral("Contacts$"), table, error));
  EXPECT_TRUE(error.contains(QString::fromLatin1(GetParam().Part) + u' ' + QString::fromLatin1(GetParam().Reason)))
      << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SpreadsheetLimitTest,
    ::testing::Values(TLimitCase{"PartUnpackingPastTheLimit", "xl/worksheets/sheet1.xml", InflatingSheet,
                                 "unpacks to more than 64 MiB"},
                      TLimitCase{"TooManySharedStrings", "xl/sharedStrings.xml", ManySharedStrings,
                                 "holds more than 1048576 shared strings"},
                      TLimitCase{"TooManyRows", "xl/worksheets/sheet1.xml", ManyRows, "has more than 1048576 rows"},
                      TLimitCase{"TooManyCells", "xl/worksheets/sheet1.xml", WideRows, "has more than 16777216 cells"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TNumberCase {
  const char* Name;
  double Value;
  QString Text;
};

class CellNumberTest : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(CellNumberTest, WritesDigitsWithoutExponent) { EXPECT_EQ(TCellText::Number(GetParam().Value), GetParam().Text); }

INSTANTIATE_TEST_SUITE_P(Numbers, CellNumberTest,
                         ::testing::Values(TNumberCase{"PhoneNumber", 31612345678.0, "31612345678"},
                                           TNumberCase{"PhoneNumberFromExponent", 3.1612345678E10, "31612345678"},
                                           TNumberCase{"Huge", 1e20, "100000000000000000000"},
                                           TNumberCase{"Fraction", 0.1, "0.1"},
                                           TNumberCase{"Tiny", 1e-7, "0.0000001"},
                                           TNumberCase{"Negative", -2.5, "-2.5"},
                                           TNumberCase{"NegativeZero", -0.0, "0"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TSerialCase {
  const char* Name;
  double Serial;
  bool Epoch1904;
  TCellText::TDateKind Kind;
  QString Text;
};

class CellSerialDateTest : public ::testing::TestWithParam<TSerialCase> {};

TEST_P(CellSerialDateTest, WritesIsoText) {
  EXPECT_EQ(TCellText::SerialDate(GetParam().Serial, GetParam().Epoch1904, GetParam().Kind), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Serials, CellSerialDateTest,
    ::testing::Values(
        TSerialCase{"Date", 44000, false, TCellText::eDateKindDate, "2020-06-18"},
        TSerialCase{"FirstDay", 1, false, TCellText::eDateKindDate, "1900-01-01"},
        TSerialCase{"AfterTheMadeUpLeapDay", 61, false, TCellText::eDateKindDate, "1900-03-01"},
        TSerialCase{"Epoch1904", 0, true, TCellText::eDateKindDate, "1904-01-01"},
        TSerialCase{"Time", 0.5, false, TCellText::eDateKindTime, "12:00:00"},
        TSerialCase{"DateTimeRoundedToTheSecond", 45418.604166666664, false, TCellText::eDateKindDateTime,
                    "2024-05-06T14:30:00"},
        TSerialCase{"OutsideTheCalendar", -3, false, TCellText::eDateKindDate, "-3"}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace

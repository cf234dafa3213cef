#include "tools/local-service-sim/XlsxWorkbook.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include "tools/local-service-sim/SourceFile.h"
#include "tools/local-service-sim/SourceTable.h"

namespace {

// Passes on at most aLimit bytes of a part and fails past that: a zip's
// stated size is the packer's word, and a few megabytes may unpack to gigabytes.
class TLimitedDevice : public QIODevice {
 public:
  TLimitedDevice(QIODevice& aSource, qint64 aLimit) : mSource(aSource), mLimit(aLimit) { open(QIODevice::ReadOnly); }

  bool isSequential() const override { return true; }
  bool atEnd() const override { return mExceeded || (QIODevice::bytesAvailable() == 0 && mSource.atEnd()); }
  bool Exceeded() const { return mExceeded; }

 protected:
  qint64 readData(char* aData, qint64 aMaxSize) override {
    if (mExceeded) return -1;
    // One byte past the limit tells a part that ends there from a longer one.
    const qint64 count = mSource.read(aData, qMin(aMaxSize, mLimit - mPassed + 1));
    if (count > 0) mPassed += count;
    if (mPassed <= mLimit) return count;
    mExceeded = true;
    return -1;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice& mSource;
  qint64 mLimit;
  qint64 mPassed = 0;
  bool mExceeded = false;
};

// The widest sheet a spreadsheet program makes (column XFD).
constexpr int kMaxColumns = 16384;

struct TRelationship {
  QString Id;
  QString Type;
  QString Target;  // a part path inside the zip
};

QString PartFolder(const QString& aPart) {
  const qsizetype slash = aPart.lastIndexOf(u'/');
  return slash < 0 ? QString() : aPart.left(slash);
}

// Targets are relative to the folder of the part that names them, or start
// at the zip's root with "/".
QString ResolveTarget(const QString& aSourcePart, const QString& aTarget) {
  if (aTarget.startsWith(u'/')) return QDir::cleanPath(aTarget.mid(1));
  const QString folder = PartFolder(aSourcePart);
  return QDir::cleanPath(folder.isEmpty() ? aTarget : folder + QLatin1Char('/') + aTarget);
}

QString RelationshipsPart(const QString& aPart) {
  const QString folder = PartFolder(aPart);
  const QString name = aPart.mid(folder.isEmpty() ? 0 : folder.size() + 1);
  return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + name +
         QStringLiteral(".rels");
}

QString RelationshipId(const QXmlStreamAttributes& aAttributes) {
  for (const QXmlStreamAttribute& attribute : aAttributes)
    if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
      return attribute.value().toString();
  return QString();
}

bool IsStart(const QXmlStreamReader& aXml, QLatin1String aName) {
  return aXml.isStartElement() && aXml.name() == aName;
}

// The text of a string item (<si> or <is>): its runs, without the phonetic
// reading that East Asian workbooks add.
QString RichText(QXmlStreamReader& aXml) {
  QString text;
  int depth = 1;
  // A part cut short leaves the reader waiting for more, not at its end.
  while (depth > 0 && !aXml.atEnd() && !aXml.hasError()) {
    aXml.readNext();
    if (IsStart(aXml, QLatin1String("t")))
      text += aXml.readElementText(QXmlStreamReader::IncludeChildElements);
    else if (IsStart(aXml, QLatin1String("rPh")))
      aXml.skipCurrentElement();
    else if (aXml.isStartElement())
      ++depth;
    else if (aXml.isEndElement())
      --depth;
  }
  return text;
}

// "C7" → 2; -1 without letters or beyond the widest sheet.
int ColumnOfReference(QStringView aReference) {
  int column = 0;
  qsizetype letters = 0;
  for (const QChar c : aReference) {
    const char16_t upper = c.toUpper().unicode();
    if (upper < u'A' || upper > u'Z') break;
    column = column * 26 + (upper - u'A' + 1);
    if (column > kMaxColumns) return -1;
    ++letters;
  }
  return letters == 0 ? -1 : column - 1;
}

// Whether a number format shows a date, a time or both. Quoted text,
// escaped characters and bracketed colours or locales do not count; elapsed
// time ("[h]:mm") does.
std::optional<TCellText::TDateKind> DateKindOfFormat(const QString& aCode) {
  bool date = false;
  bool time = false;
  bool month = false;
  const QString code = aCode.section(u';', 0, 0).toLower();
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    if (c == u'"') {
      const qsizetype end = code.indexOf(u'"', i + 1);
      i = end < 0 ? code.size() : end;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;
    } else if (c == u'[') {
      const qsizetype end = code.indexOf(u']', i + 1);
      const QString inner = code.mid(i + 1, end < 0 ? -1 : end - i - 1);
      if (inner == QLatin1String("h") || inner == QLatin1String("hh") || inner == QLatin1String("m") ||
          inner == QLatin1String("mm") || inner == QLatin1String("s") || inner == QLatin1String("ss"))
        time = true;
      i = end < 0 ? code.size() : end;
    } else if (c == u'y' || c == u'd') {
      date = true;
    } else if (c == u'h' || c == u's') {
      time = true;
    } else if (c == u'm') {
      month = true;
    }
  }
  if (date || (month && !time)) return time ? TCellText::eDateKindDateTime : TCellText::eDateKindDate;
  if (time) return TCellText::eDateKindTime;
  return std::nullopt;
}

std::optional<TCellText::TDateKind> DateKindOfBuiltInFormat(int aId) {
  if ((aId >= 14 && aId <= 17) || (aId >= 27 && aId <= 31) || (aId >= 34 && aId <= 36) || (aId >= 50 && aId <= 58))
    return TCellText::eDateKindDate;
  if ((aId >= 18 && aId <= 21) || (aId >= 45 && aId <= 47) || aId == 32 || aId == 33) return TCellText::eDateKindTime;
  if (aId == 22) return TCellText::eDateKindDateTime;
  return std::nullopt;
}

// Counts a sheet's rows and cells as they are read; the limit passed, or empty.
class TSheetSize {
 public:
  QString Add(qint64 aCells) {
    mCells += aCells;
    return SheetSizeExcess(++mRows, mCells);
  }

 private:
  qint64 mRows = 0;
  qint64 mCells = 0;
};

bool IsTrue(QStringView aValue) { return aValue == u"1" || aValue.compare(u"true", Qt::CaseInsensitive) == 0; }

}  // namespace

TXlsxWorkbook::TXlsxWorkbook() = default;
TXlsxWorkbook::~TXlsxWorkbook() = default;

bool TXlsxWorkbook::Open(std::unique_ptr<QIODevice> aFile, QString& aError) {
  mFile = std::move(aFile);
  return Open(mFile.get(), aError);
}

bool TXlsxWorkbook::Open(QIODevice* aDevice, QString& aError) {
  mZip = std::make_unique<QuaZip>(aDevice);
  if (!mZip->open(QuaZip::mdUnzip)) {
    aError = QStringLiteral("The file is not an Excel workbook (it is not a zip archive)");
    return false;
  }
  return ReadWorkbook(aError);
}

bool TXlsxWorkbook::ReadPart(const QString& aPath, const std::function<void(QXmlStreamReader&)>& aRead,
                             QString& aError) const {
  if (!mZip->setCurrentFile(aPath, QuaZip::csInsensitive)) {
    aError = QStringLiteral("The workbook has no part ") + aPath;
    return false;
  }
  QuaZipFile file(mZip.get());
  if (!file.open(QIODevice::ReadOnly)) {
    aError = QStringLiteral("The workbook part ") + aPath + QStringLiteral(" cannot be unpacked");
    return false;
  }
  TLimitedDevice limited(file, SourceLimits::kPartBytes);
  QXmlStreamReader xml(&limited);
  aRead(xml);
  file.close();  // checks the part's CRC when it was read to its end
  if (limited.Exceeded()) {
    aError = QStringLiteral("The workbook part ") + aPath +
             QStringLiteral(" unpacks to more than %1 MiB").arg(SourceLimits::kPartBytes / (1024 * 1024));
    return false;
  }
  // A limit of the reader's own, not damage.
  if (xml.error() == QXmlStreamReader::CustomError) {
    aError = QStringLiteral("The workbook part ") + aPath + u' ' + xml.errorString();
    return false;
  }
  if (xml.hasError() || file.getZipError() != UNZ_OK) {
    aError = QStringLiteral("The workbook part ") + aPath + QStringLiteral(" is damaged: ") +
             (xml.hasError() ? xml.errorString() : QStringLiteral("unpacking failed"));
    return false;
  }
  return true;
}

bool TXlsxWorkbook::ReadWorkbook(QString& aError) {
  const auto relationships = [this](const QString& aPart) {
    QList<TRelationship> list;
    QString ignored;
    ReadPart(
        RelationshipsPart(aPart),
        [&](QXmlStreamReader& aXml) {
          while (!aXml.atEnd() && !aXml.hasError()) {
            aXml.readNext();
            if (!IsStart(aXml, QLatin1String("Relationship"))) continue;
            const QXmlStreamAttributes attributes = aXml.attributes();
            if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External")) continue;
            list.append({attributes.value(QLatin1String("Id")).toString(),
                         attributes.value(QLatin1String("Type")).toString(),
                         ResolveTarget(aPart, attributes.value(QLatin1String("Target")).toString())});
          }
        },
        ignored);
    return list;
  };
  const auto target = [](const QList<TRelationship>& aList, QLatin1String aTypeEnd, const QString& aDefault) {
    for (const TRelationship& relationship : aList)
      if (relationship.Type.endsWith(aTypeEnd)) return relationship.Target;
    return aDefault;
  };

  const QString workbookPart =
      target(relationships(QString()), QLatin1String("/officeDocument"), QStringLiteral("xl/workbook.xml"));
  const QList<TRelationship> parts = relationships(workbookPart);
  QStringList sheetIds;
  if (!ReadPart(
          workbookPart,
          [&](QXmlStreamReader& aXml) {
            while (!aXml.atEnd() && !aXml.hasError()) {
              aXml.readNext();
              if (IsStart(aXml, QLatin1String("workbookPr"))) {
                mEpoch1904 = IsTrue(aXml.attributes().value(QLatin1String("date1904")));
              } else if (IsStart(aXml, QLatin1String("sheet"))) {
                mSheetNames.append(aXml.attributes().value(QLatin1String("name")).toString());
                sheetIds.append(RelationshipId(aXml.attributes()));
              }
            }
          },
          aError))
    return false;
  for (const QString& id : sheetIds) {
    QString part;
    for (const TRelationship& relationship : parts)
      if (relationship.Id == id) part = relationship.Target;
    mSheetParts.append(part);
  }
  return ReadSharedStrings(target(parts, QLatin1String("/sharedStrings"), QString()), aError) &&
         ReadStyles(target(parts, QLatin1String("/styles"), QString()), aError);
}

bool TXlsxWorkbook::ReadSharedStrings(const QString& aPath, QString& aError) {
  if (aPath.isEmpty()) return true;  // a workbook of numbers has none
  return ReadPart(
      aPath,
      [this](QXmlStreamReader& aXml) {
        while (!aXml.atEnd() && !aXml.hasError()) {
          aXml.readNext();
          if (!IsStart(aXml, QLatin1String("si"))) continue;
          if (mSharedStrings.size() >= SourceLimits::kSharedStrings)
            return aXml.raiseError(
                QStringLiteral("holds more than %1 shared strings").arg(SourceLimits::kSharedStrings));
          mSharedStrings.append(RichText(aXml));
        }
      },
      aError);
}

bool TXlsxWorkbook::ReadStyles(const QString& aPath, QString& aError) {
  if (aPath.isEmpty()) return true;
  QHash<int, QString> formatCodes;
  return ReadPart(
      aPath,
      [&](QXmlStreamReader& aXml) {
        bool inCellFormats = false;
        while (!aXml.atEnd() && !aXml.hasError()) {
          aXml.readNext();
          const QXmlStreamAttributes attributes = aXml.attributes();
          if (IsStart(aXml, QLatin1String("numFmt"))) {
            formatCodes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                               attributes.value(QLatin1String("formatCode")).toString());
          } else if (aXml.name() == QLatin1String("cellXfs")) {
            inCellFormats = aXml.isStartElement();
          } else if (inCellFormats && IsStart(aXml, QLatin1String("xf"))) {
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            mCellFormats.append(formatCodes.contains(id) ? DateKindOfFormat(formatCodes.value(id))
                                                         : DateKindOfBuiltInFormat(id));
          }
        }
      },
      aError);
}

QString TXlsxWorkbook::CellValue(const QString& aType, int aStyle, const QString& aValue) const {
  if (aType == QLatin1String("s")) {
    bool ok = false;
    const int index = aValue.trimmed().toInt(&ok);
    return ok ? mSharedStrings.value(index) : QString();
  }
  if (aType == QLatin1String("b")) return IsTrue(aValue) ? QStringLiteral("True") : QStringLiteral("False");
  if (!aType.isEmpty() && aType != QLatin1String("n")) return aValue;  // str, inlineStr, e, d
  bool ok = false;
  const double number = aValue.trimmed().toDouble(&ok);
  if (!ok) return aValue;
  const TCellFormat format = mCellFormats.value(aStyle);
  return format ? TCellText::SerialDate(number, mEpoch1904, *format) : TCellText::Number(number);
}

bool TXlsxWorkbook::ReadSheet(int aIndex, TSourceTable& aTable, QString& aError) {
  const QString part = mSheetParts.value(aIndex);
  if (part.isEmpty()) {
    aError = QStringLiteral("The workbook names no part for the sheet '") + mSheetNames.value(aIndex) +
             QLatin1Char('\'');
    return false;
  }
  return ReadPart(
      part,
      [&](QXmlStreamReader& aXml) {
        QStringList cells;
        TSheetSize size;
        while (!aXml.atEnd() && !aXml.hasError()) {
          aXml.readNext();
          if (IsStart(aXml, QLatin1String("row"))) {
            cells.clear();
          } else if (aXml.isEndElement() && aXml.name() == QLatin1String("row")) {
            const QString excess = size.Add(cells.size());
            if (!excess.isEmpty()) return aXml.raiseError(excess);
            aTable.AddRow(cells);
          } else if (IsStart(aXml, QLatin1String("c"))) {
            const QXmlStreamAttributes attributes = aXml.attributes();
            const QStringView reference = attributes.value(QLatin1String("r"));
            const int column = reference.isEmpty() ? int(cells.size()) : ColumnOfReference(reference);
            const QString type = attributes.value(QLatin1String("t")).toString();
            const int style = attributes.value(QLatin1String("s")).toInt();
            QString value;
            while (aXml.readNextStartElement()) {
              if (aXml.name() == QLatin1String("v"))
                value = aXml.readElementText(QXmlStreamReader::IncludeChildElements);
              else if (aXml.name() == QLatin1String("is"))
                value = RichText(aXml);
              else
                aXml.skipCurrentElement();
            }
            if (column < 0 || column >= kMaxColumns) continue;
            while (cells.size() <= column) cells.append(QString());
            cells[column] = CellValue(type, style, value);
          }
        }
      },
      aError);
}

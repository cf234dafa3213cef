#include "tools/local-service-sim/SpreadsheetFile.h"

#include <QFile>

#include "tools/local-service-sim/SourceFile.h"
#include "tools/local-service-sim/SourceTable.h"
#include "tools/local-service-sim/XlsWorkbook.h"
#include "tools/local-service-sim/XlsxWorkbook.h"

namespace {

const QByteArray kZipSignature("PK\x03\x04", 4);
const QByteArray kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// "Contacts$" and "'My contacts$'" (quoted as OLE DB quotes names with blanks) name "Contacts" and "My contacts".
QString WithoutDollar(const QString& aSheet) {
  const bool quoted = aSheet.size() >= 2 && aSheet.startsWith(u'\'') && aSheet.endsWith(u'\'');
  const QString sheet = quoted ? aSheet.mid(1, aSheet.size() - 2) : aSheet;
  return sheet.endsWith(u'$') ? sheet.chopped(1) : sheet;
}

}  // namespace

std::unique_ptr<TWorkbook> TSpreadsheetFile::Open(const QString& aFileName, QString& aError) {
  std::unique_ptr<QFile> file = OpenSourceFile(aFileName, "File", aError);
  if (!file) return nullptr;
  const QByteArray start = file->read(8);
  QString reason;
  std::unique_ptr<TWorkbook> workbook;
  if (start.startsWith(kZipSignature) && file->seek(0)) {
    auto xlsx = std::make_unique<TXlsxWorkbook>();
    if (xlsx->Open(std::move(file), reason)) workbook = std::move(xlsx);
  } else if (start.startsWith(kCompoundFileSignature)) {
    // FreeXL opens by name: the name of the file already checked, not the one asked for.
    auto xls = std::make_unique<TXlsWorkbook>();
    if (xls->Open(QStringLiteral("/proc/self/fd/%1").arg(file->handle()), reason)) workbook = std::move(xls);
  } else {
    reason = QStringLiteral("it is not an Excel workbook (.xls or .xlsx)");
  }
  if (!workbook) aError = QStringLiteral("Unable to read the Excel file ") + aFileName + QStringLiteral(": ") + reason;
  return workbook;
}

int TSpreadsheetFile::SheetIndex(const QStringList& aNames, const QString& aSheet) {
  const QString wanted = WithoutDollar(aSheet);
  const int exact = int(aNames.indexOf(wanted));
  if (exact >= 0) return exact;
  for (int i = 0; i < aNames.size(); ++i)
    if (aNames[i].compare(wanted, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool TSpreadsheetFile::Sheets(const QString& aFileName, QStringList& aNames, QString& aError) {
  const std::unique_ptr<TWorkbook> workbook = Open(aFileName, aError);
  if (!workbook) return false;
  aNames.clear();
  for (const QString& name : workbook->SheetNames()) aNames.append(name + QLatin1Char('$'));
  if (aNames.isEmpty()) aError = QStringLiteral("The Excel file has no sheets: ") + aFileName;
  return !aNames.isEmpty();
}

bool TSpreadsheetFile::Read(const QString& aFileName, const QString& aSheet, TSourceTable& aTable, QString& aError) {
  const std::unique_ptr<TWorkbook> workbook = Open(aFileName, aError);
  if (!workbook) return false;
  const QStringList names = workbook->SheetNames();
  const int index = aSheet.isEmpty() ? (names.isEmpty() ? -1 : 0) : SheetIndex(names, aSheet);
  if (index < 0) {
    aError = aSheet.isEmpty() ? QStringLiteral("The Excel file has no sheets: ") + aFileName
                              : QStringLiteral("The Excel file has no sheet '") + WithoutDollar(aSheet) +
                                    QStringLiteral("': ") + aFileName;
    return false;
  }
  if (!workbook->ReadSheet(index, aTable, aError)) return false;
  if (!aTable.HasColumns()) {
    aError = QStringLiteral("The sheet '") + names[index] + QStringLiteral("' holds no data");
    return false;
  }
  return true;
}

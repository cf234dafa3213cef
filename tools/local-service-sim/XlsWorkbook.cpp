#include "tools/local-service-sim/XlsWorkbook.h"

#include <freexl.h>

#include <QFile>

#include "tools/local-service-sim/CellText.h"
#include "tools/local-service-sim/SourceFile.h"
#include "tools/local-service-sim/SourceTable.h"

namespace {

QString ErrorText(int aCode) {
  switch (aCode) {
    case FREEXL_FILE_NOT_FOUND:
      return QStringLiteral("the file cannot be opened");
    case FREEXL_INSUFFICIENT_MEMORY:
      return QStringLiteral("not enough memory");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
      return QStringLiteral("it is not an Excel 97-2003 workbook");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
      return QStringLiteral("it holds no workbook");
    case FREEXL_UNSUPPORTED_CHARSET:
      return QStringLiteral("its character set is not supported");
    default:
      return QStringLiteral("it is damaged (FreeXL error %1)").arg(aCode);
  }
}

QString CellText(const FreeXL_CellValue& aCell) {
  switch (aCell.type) {
    case FREEXL_CELL_INT:
      return QString::number(aCell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return TCellText::Number(aCell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
      return aCell.value.text_value ? QString::fromUtf8(aCell.value.text_value) : QString();
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
      return aCell.value.text_value ? TCellText::IsoDateTime(QString::fromUtf8(aCell.value.text_value)) : QString();
    default:
      return QString();
  }
}

}  // namespace

TXlsWorkbook::~TXlsWorkbook() {
  if (mHandle) freexl_close(mHandle);
}

bool TXlsWorkbook::Open(const QString& aFileName, QString& aError) {
  const int opened = freexl_open(QFile::encodeName(aFileName).constData(), &mHandle);
  unsigned int sheets = 0;
  const int counted = opened == FREEXL_OK ? freexl_get_info(mHandle, FREEXL_BIFF_SHEET_COUNT, &sheets) : opened;
  if (counted != FREEXL_OK) {
    aError = QStringLiteral("The file cannot be read as an Excel workbook: ") + ErrorText(counted);
    return false;
  }
  unsigned int password = 0;
  if (freexl_get_info(mHandle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED) {
    aError = QStringLiteral("The workbook is protected with a password");
    return false;
  }
  for (unsigned int i = 0; i < sheets && i <= 0xFFFF; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(mHandle, static_cast<unsigned short>(i), &name) != FREEXL_OK) name = nullptr;
    mSheetNames.append(name ? QString::fromUtf8(name) : QString());
  }
  return true;
}

bool TXlsWorkbook::ReadSheet(int aIndex, TSourceTable& aTable, QString& aError) {
  unsigned int rows = 0;
  unsigned short columns = 0;
  int result = freexl_select_active_worksheet(mHandle, static_cast<unsigned short>(aIndex));
  if (result == FREEXL_OK) result = freexl_worksheet_dimensions(mHandle, &rows, &columns);
  if (result != FREEXL_OK) {
    aError = QStringLiteral("The sheet '") + mSheetNames.value(aIndex) + QStringLiteral("' cannot be read: ") +
             ErrorText(result);
    return false;
  }
  const QString excess = SheetSizeExcess(rows, qint64(rows) * columns);
  if (!excess.isEmpty()) {
    aError = QStringLiteral("The sheet '") + mSheetNames.value(aIndex) + QStringLiteral("' ") + excess;
    return false;
  }
  for (unsigned int row = 0; row < rows; ++row) {
    QStringList cells;
    for (unsigned short column = 0; column < columns; ++column) {
      FreeXL_CellValue cell{};
      cells.append(freexl_get_cell_value(mHandle, row, column, &cell) == FREEXL_OK ? CellText(cell) : QString());
    }
    aTable.AddRow(cells);
  }
  return true;
}

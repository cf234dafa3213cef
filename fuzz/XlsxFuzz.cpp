#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "tools/local-service-sim/SourceTable.h"
#include "tools/local-service-sim/XlsxWorkbook.h"

// Any file a user may pick as a workbook: a zip of any parts, any XML inside.
// The simulated service must give a reason, never crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  QByteArray bytes(reinterpret_cast<const char*>(aData), qsizetype(aSize));
  QBuffer buffer(&bytes);
  TXlsxWorkbook workbook;
  QString error;
  if (!workbook.Open(&buffer, error)) return 0;
  for (int sheet = 0; sheet < workbook.SheetNames().size() && sheet < 4; ++sheet) {
    TSourceTable table(50);
    workbook.ReadSheet(sheet, table, error);
  }
  return 0;
}

#pragma once

#include <QString>
#include <QStringList>

#include "tools/local-service-sim/Workbook.h"

// A binary Excel workbook (.xls, BIFF 2 to 8), read with FreeXL.
class TXlsWorkbook : public TWorkbook {
 public:
  ~TXlsWorkbook() override;

  bool Open(const QString& aFileName, QString& aError);

  QStringList SheetNames() const override { return mSheetNames; }
  bool ReadSheet(int aIndex, TSourceTable& aTable, QString& aError) override;

 private:
  const void* mHandle = nullptr;
  QStringList mSheetNames;
};

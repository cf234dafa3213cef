#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "tools/local-service-sim/CellText.h"
#include "tools/local-service-sim/Workbook.h"

class QIODevice;
class QXmlStreamReader;
class QuaZip;

// An Office Open XML workbook (.xlsx): a zip of XML parts, read part by part
// with a stream reader so a large sheet is never held whole.
class TXlsxWorkbook : public TWorkbook {
 public:
  TXlsxWorkbook();
  ~TXlsxWorkbook() override;

  // Reads the workbook's sheet list, shared strings and cell styles from
  // aDevice (a buffer, for the fuzzer), which must outlive this object.
  bool Open(QIODevice* aDevice, QString& aError);
  bool Open(std::unique_ptr<QIODevice> aFile, QString& aError);

  QStringList SheetNames() const override { return mSheetNames; }
  bool ReadSheet(int aIndex, TSourceTable& aTable, QString& aError) override;

 private:
  using TCellFormat = std::optional<TCellText::TDateKind>;  // empty: not a date

  bool ReadPart(const QString& aPath, const std::function<void(QXmlStreamReader&)>& aRead,
                QString& aError) const;
  bool ReadWorkbook(QString& aError);
  bool ReadSharedStrings(const QString& aPath, QString& aError);
  bool ReadStyles(const QString& aPath, QString& aError);
  QString CellValue(const QString& aType, int aStyle, const QString& aValue) const;

  std::unique_ptr<QIODevice> mFile;
  std::unique_ptr<QuaZip> mZip;
  QStringList mSheetNames;
  QStringList mSheetParts;
  QStringList mSharedStrings;
  QList<TCellFormat> mCellFormats;  // by cell style index
  bool mEpoch1904 = false;
};

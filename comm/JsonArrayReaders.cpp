#include "comm/JsonArrayReaders.h"

void TJsonTextArrayReader::Scalar(TJsonFrame& aFrame, const TJsonScalar& aValue, const TJsonReadContext&) const {
  static_cast<QStringList*>(aFrame.Target)->append(aValue.Text());
}

TJsonNested TJsonTextArrayReader::Open(TJsonFrame& aFrame, bool, const TJsonReadContext&) const {
  static_cast<QStringList*>(aFrame.Target)->append(QString());
  return {};
}

bool TJsonTextArrayReader::End(TJsonFrame&, const TJsonReadContext&) const { return false; }

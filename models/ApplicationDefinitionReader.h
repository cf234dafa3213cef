#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>

#include "models/Vantiro2014ConfigurationApplicationRecord.h"

class TDefinitionXmlReader;

// Reads the data sources of one application preset file, translated texts in
// one language.
class TApplicationDefinitionReader {
 public:
  TApplicationDefinitionReader(const QByteArray& aXml, int aLanguageId);
  ~TApplicationDefinitionReader();
  TApplicationDefinitionReader(const TApplicationDefinitionReader&) = delete;
  TApplicationDefinitionReader& operator=(const TApplicationDefinitionReader&) = delete;

  // Appends the file's data sources to aRecord. False when the file is not a
  // readable definition: not XML, no top-level "application", a "fieldtype"
  // without "value", or an element holding elements where text belongs
  // (inside "clientnotification" such an error ends only that element).
  bool Read(TVantiro2014ConfigurationApplicationRecord& aRecord);

 private:
  using TDatasource = TVantiro2014ConfigurationApplicationDatasourceRecord;

  bool ReadDatasourceElement(QStringView aName, TDatasource& aDatasource);
  bool ReadBaseSetting(TDatasource& aDatasource);
  bool ReadFieldType(TDatasource& aDatasource);
  bool ReadSkipStep(TDatasource& aDatasource);
  bool ReadScript(TDatasource& aDatasource);
  bool ReadStepHeader(QStringView aTextName, TStepHeaderRecordArray& aHeaders);
  bool ReadClientNotification(TDatasource& aDatasource);
  bool ReadLine(QString& aLine);

  std::unique_ptr<TDefinitionXmlReader> mXml;
  int mLanguageId;
};

#pragma once

#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"

// What the scripts and summary steps say about scripts: which recognition
// field a script names that the recognition lacks, and the summary lines.
class TScriptStepRules {
 public:
  using TTranslate = std::function<QString(const QString&)>;
  using TScript = TVantiro2014CommunicationReplicatorScriptRecord;
  using TFields = TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray;

  // The name between the first "$(" and the first ")", when the "$(" comes first.
  static QString FirstPlaceholderName(const QString& aText);
  // A translated message naming the first unknown field; empty when the script names none.
  static QString FindUnknownRecognitionField(const TScript& aScript, const TFields& aFields,
                                             const TTranslate& aTranslate);
  // One line per script, each ended by a carriage return; "No scripts defined" without scripts.
  static QString SummaryScriptsText(const TVantiro2014CommunicationReplicatorScriptRecordArray& aScripts,
                                    const TTranslate& aTranslate);

 private:
  static TScript WithoutKnownFields(const TScript& aScript, const TFields& aFields);
  static QString ScriptDescription(const TScript& aScript, const TTranslate& aTranslate);
};

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "comm/Vantiro2014CommunicationApi.h"

class QWidget;
class TIntegrationServiceClient;
class TScreenpopExecuter2014;
class TLogBook;
class TSession;

// What script test runs need of the cloud: server-side scripts run there,
// browser-script addresses get their hash there, and the sample call they run
// with.
class TScriptTrigger {
 public:
  TScriptTrigger(TSession& aSession, TIntegrationServiceClient& aIntegrationService, TLogBook& aLog);

  bool TriggerScript(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                     const TVantiro2014CommunicationIdentifierValueRecordArray& aCallFields,
                     const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
                     QString* aError = nullptr);
  // aUrl unchanged when the cloud does not answer.
  QString GetHashedBrowserScriptUrl(const QString& aUrl);

  // The eight sample call fields; the six the user changed last are remembered.
  void FillTestScriptCallFields();
  const TVantiro2014CommunicationIdentifierValueRecordArray& TestScriptCallFields() const {
    return mTestScriptCallFields;
  }
  // Asks for sample values of the call fields the script uses (nothing to ask:
  // true at once); OK stores and saves them. False when cancelled.
  bool AskTestCallFieldValues(const TVantiro2014CommunicationReplicatorScriptRecord& aScript, QWidget* aParent,
                              const std::function<QString(const QString&)>& aTranslate);
  // Runs a script once with the sample call: a server script in the cloud,
  // any other on this desktop. False with the reason (may be empty) in aError.
  bool RunTest(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
               const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
               TScreenpopExecuter2014& aExecuter, QString& aError);

  // The call fields a script's texts use, of the first seven.
  static QStringList CallFieldsUsedByScript(const TVantiro2014CommunicationReplicatorScriptRecord& aScript);

 private:
  TSession& mSession;
  TIntegrationServiceClient& mIntegrationService;
  TLogBook& mLog;
  TVantiro2014CommunicationIdentifierValueRecordArray mTestScriptCallFields;
};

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
  // A server script runs in the cloud with the sample call: false with the
  // reason (may be empty) in aError.
  bool RunInCloud(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                  const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
                  QString& aError);
  // Any other script as this desktop runs it with the sample call filled in.
  TVantiro2014CommunicationReplicatorScriptRecord PreparedTestScript(
      const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
      const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
      TScreenpopExecuter2014& aExecuter);

  // The call fields a script's texts use, of the first seven.
  static QStringList CallFieldsUsedByScript(const TVantiro2014CommunicationReplicatorScriptRecord& aScript);

 private:
  TVantiro2014CommunicationIdentifierValueRecordArray TestCallFields() const;

  TSession& mSession;
  TIntegrationServiceClient& mIntegrationService;
  TLogBook& mLog;
  TVantiro2014CommunicationIdentifierValueRecordArray mTestScriptCallFields;
};

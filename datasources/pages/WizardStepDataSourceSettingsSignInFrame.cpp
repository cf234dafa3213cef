#include "datasources/pages/WizardStepDataSourceSettingsSignInFrame.h"

#include <QLineEdit>

#include "comm/HttpsWithCertCheck.h"
#include "comm/JsonReader.h"
#include "datasources/pages/SettingInputControls.h"
#include "platform/SystemSettings.h"

namespace {

const QString kAuthenticationPath = QStringLiteral("/api/public/v1/authentication");

QString InputText(const TSettingInputControls& aInputs, const char* aIdentifier) {
  const auto* edit = qobject_cast<const QLineEdit*>(aInputs.Widget(aIdentifier));
  return edit ? edit->text() : QString();
}

}  // namespace

QString TWizardStepDataSourceSettingsSignInFrame::SignInFailure(const THttpsWithCertCheckResponse& aResponse,
                                                                QString& aKey) {
  const TJsonDocument document(aResponse.ResponseBody);
  if (const TJsonValue* answer = document.Object()) {
    if (const TJsonValue* user = JsonRead::ObjectMember(*answer, u"authenticated_user"))
      aKey = JsonRead::String(*user, u"user_key").trimmed();
    if (!aKey.isEmpty()) return {};
    const QString message = JsonRead::String(*answer, u"message").trimmed();
    if (!message.isEmpty()) return QStringLiteral(". ") + message;
  }
  if (aResponse.ResponseCode >= 200 && aResponse.ResponseCode < 300) return QStringLiteral(". Redtail returned an empty value");
  if (aResponse.ResponseCode > 0)
    return QStringLiteral(". Redtail returned [") + QString::number(aResponse.ResponseCode) + QStringLiteral("] ") +
           THttpsWithCertCheck::ResponseCodeText(aResponse.ResponseCode);
  const QString error = aResponse.ResponseBody.trimmed();
  return QStringLiteral(". ") + (error.isEmpty() ? ResponseStatusText(aResponse.ResponseStatus) : error);
}

bool TWizardStepDataSourceSettingsSignInFrame::FinishConfiguration() {
  if (State() != eDataSourceSettingsFrameStateIdle) return false;
  const QString applicationKey = TSystemSettings::Value(QStringLiteral("RedtailApplicationKey"));
  const THttpsWithCertCheckResponse response = THttpsWithCertCheck::GetBasicAuth(
      TSystemSettings::Value(QStringLiteral("RedtailHost")) + kAuthenticationPath,
      applicationKey + QLatin1Char(':') + InputText(Inputs(), "Username"), InputText(Inputs(), "Password"),
      QStringLiteral("application/json"), kTimeout);
  QString key;
  QString failure = SignInFailure(response, key);
  mUserKey = key;
  if (!failure.isEmpty()) {
    // A transport error may name the user it tried; the application key is not shown.
    if (!applicationKey.isEmpty()) failure.replace(applicationKey, QStringLiteral("***"));
    ShowState(DoTranslate(QStringLiteral("Unable to retrieve user key")) + failure, false, TSettingInputControls::kLabelLeft,
              kFailureTop);
    DoStateChanged();
    return false;
  }
  return TWizardStepDataSourceSettingsInputsFrame::FinishConfiguration();
}

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsSignInFrame::DatasourceSettings() const {
  return {{QStringLiteral("UserKey"), mUserKey}};
}

/*
 * Signs a user in to a ServiceNow instance with a client registration typed on the page. Connect
 * is enabled once the four fields hold text; it checks that the instance address is a plain https
 * origin and then sends the user to that instance. CodeReceived exchanges the code there for an
 * access token and a refresh token. InstanceUrl derives the address from the typed domain for both
 * steps, whereas the settings keep the domain as typed. The access token is dropped after a
 * successful outcome, and the refresh token together with the filled fields makes the page ready.
 */
#include "datasources/connectors/WizardStepDataSourceSettingsServiceNowFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datasources/connectors/ConnectorAddresses.h"
#include "datasources/connectors/ConnectorControls.h"
#include "datasources/connectors/ConnectorRelaySignIn.h"
#include "datasources/oauth/OAuthHost.h"
#include "datasources/oauth/OAuthText.h"
#include "platform/SystemSettings.h"

using namespace ConnectorControls;

namespace {

// Right of the last row: the state line below the rows is taken.
constexpr int kConnectLeft = kInputLeft + kInputWidth + 10;
const QString kApplication = QStringLiteral("ServiceNow");

// Used to build the example address and passed along when a typed domain is turned into an
// instance address.
QString InstanceDomain() { return TSystemSettings::Value(QStringLiteral("ServiceNowInstanceDomain")); }

}  // namespace

TWizardStepDataSourceSettingsServiceNowFrame::TWizardStepDataSourceSettingsServiceNowFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader)
    : TConnectorSignInFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {
  Label_Domain = NewCaption(this, QStringLiteral("Label_Domain"), QStringLiteral("Domain"), RowTop(0));
  Edit_Domain = NewEdit(this, QStringLiteral("Edit_Domain"), RowTop(0), Label_Domain);
  Edit_Domain->setPlaceholderText(ExampleInstance());
  Label_TableName = NewCaption(this, QStringLiteral("Label_TableName"), QStringLiteral("Table name"), RowTop(1));
  Edit_TableName = NewEdit(this, QStringLiteral("Edit_TableName"), RowTop(1), Label_TableName);
  Label_ClientId = NewCaption(this, QStringLiteral("Label_ClientId"), QStringLiteral("Client ID"), RowTop(2));
  Edit_ClientId = NewEdit(this, QStringLiteral("Edit_ClientId"), RowTop(2), Label_ClientId);
  Label_ClientSecret = NewCaption(this, QStringLiteral("Label_ClientSecret"), QStringLiteral("Client secret"), RowTop(3));
  Edit_ClientSecret = NewEdit(this, QStringLiteral("Edit_ClientSecret"), RowTop(3), Label_ClientSecret);
  // The sign-in controls share the row of the client secret. They get a failure position of their
  // own, because the messages of this page stand at kStateTop.
  CreateSignIn(QPoint(kConnectLeft, RowTop(3)), kRelayFailureTop);
  // Has to follow CreateSignIn: setting the example text below already runs SettingEditChanged,
  // which uses mSignIn.
  for (QLineEdit* input : Inputs()) connect(input, &QLineEdit::textChanged, this, [this] { SettingEditChanged(); });
  Edit_Domain->setText(ExampleInstance());
  mSignIn->Button_Connect->setEnabled(false);
}

TWizardStepDataSourceSettingsServiceNowFrame::~TWizardStepDataSourceSettingsServiceNowFrame() = default;

// The fields that Connect and ReadyToProceed both require. One added here is checked and watched
// without further code, but has to be added to the settings separately.
QList<QLineEdit*> TWizardStepDataSourceSettingsServiceNowFrame::Inputs() const {
  return {Edit_Domain, Edit_TableName, Edit_ClientId, Edit_ClientSecret};
}

// The asterisks stand where the name of the user's instance goes. It serves as placeholder, as
// first text and as replacement for an empty stored domain.
QString TWizardStepDataSourceSettingsServiceNowFrame::ExampleInstance() const {
  return QStringLiteral("https://*****") + InstanceDomain();
}

// Derived from the current text at each call, so the field itself keeps what the user typed.
QString TWizardStepDataSourceSettingsServiceNowFrame::InstanceUrl() const {
  return ServiceNowInstanceUrl(Edit_Domain->text(), InstanceDomain());
}

void TWizardStepDataSourceSettingsServiceNowFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  Label_Domain->setText(DoTranslate(QStringLiteral("Domain")));
  Label_TableName->setText(DoTranslate(QStringLiteral("Table name")));
  // The client ID and client secret captions are not translated, but their inputs share the column
  // and are aligned too.
  AlignInputs({Label_Domain, Label_TableName, Label_ClientId, Label_ClientSecret});
  mSignIn->TranslateTexts();
}

// Tests the refresh token, as CodeReceived clears the access token after a successful sign-in.
bool TWizardStepDataSourceSettingsServiceNowFrame::ReadyToProceed() const {
  for (const QLineEdit* input : Inputs())
    if (input->text().isEmpty()) return false;
  return !mRefreshToken.isEmpty();
}

void TWizardStepDataSourceSettingsServiceNowFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, kStateLeft, kStateTop);
}

// Domain is the typed text and not the result of InstanceUrl, so loading the settings shows the
// user the same text again.
TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsServiceNowFrame::DatasourceSettings()
    const {
  return {{QStringLiteral("Domain"), Edit_Domain->text()},       {QStringLiteral("AccessToken"), mAccessToken},
          {QStringLiteral("RefreshToken"), mRefreshToken},       {QStringLiteral("TableName"), Edit_TableName->text()},
          {QStringLiteral("ClientID"), Edit_ClientId->text()}, {QStringLiteral("ClientSecret"), Edit_ClientSecret->text()}};
}

// Restores the typed fields but no tokens, so a newly opened page needs a sign-in. Every setText
// that changes a field runs SettingEditChanged, and Connect becomes enabled with the one that
// fills the last gap.
void TWizardStepDataSourceSettingsServiceNowFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  const QString domain = GetIdentifierValue(aSettings, QStringLiteral("Domain")).Text();
  Edit_Domain->setText(domain.isEmpty() ? ExampleInstance() : domain);
  Edit_TableName->setText(GetIdentifierValue(aSettings, QStringLiteral("TableName")).Text());
  Edit_ClientId->setText(GetIdentifierValue(aSettings, QStringLiteral("ClientID")).Text());
  Edit_ClientSecret->setText(GetIdentifierValue(aSettings, QStringLiteral("ClientSecret")).Text());
  DoStateChanged();
}

// One blank field is enough to disable Connect. A table name of two spaces does so as well,
// although the table is not part of the sign-in request.
void TWizardStepDataSourceSettingsServiceNowFrame::SettingEditChanged() {
  bool filled = true;
  for (const QLineEdit* input : Inputs()) filled = filled && !input->text().trimmed().isEmpty();
  mSignIn->Button_Connect->setEnabled(filled);
  DoStateChanged();
}

void TWizardStepDataSourceSettingsServiceNowFrame::Button_ConnectClick() {
  ShowState(QString(), false, kStateLeft, kStateTop);
  // The instance may come back from a stored recognition: it must stay a host.
  if (!IsHttpsOrigin(InstanceUrl())) {
    ShowState(TranslateWithHeader(QString::fromLatin1(kNotAHostNameText)), false, kStateLeft, kStateTop);
    // Leaves before the tokens are cleared and before a state is made: a rejected address starts
    // no sign-in.
    return DoStateChanged();
  }
  const QString state = NewOAuthState();
  // The client ID comes from the page and not from the system settings, because the registration
  // belongs to the user's own instance.
  const QString address = InstanceUrl() + QStringLiteral("/oauth_auth.do?client_id=") + Edit_ClientId->text() +
                          QStringLiteral("&redirect_uri=") + mSignIn->RedirectUrl() + QStringLiteral("&state=") +
                          state + QStringLiteral("&response_type=code");
  // Cleared before the sign-in begins, so that the page is not ready on old tokens while waiting.
  mAccessToken.clear();
  mRefreshToken.clear();
  mSignIn->Begin(state, address);
  DoStateChanged();
}

// An empty code leaves both tokens as Connect cleared them, and the outcome is a failure.
void TWizardStepDataSourceSettingsServiceNowFrame::CodeReceived(const QString& aCode) {
  if (!aCode.isEmpty()) {
    // Goes to the instance itself with the typed client ID and secret. The redirect address
    // repeats the one from the sign-in request, since OAuth requires the two to match.
    const TConnectorTokenAnswer answer = TConnectorRelaySignIn::ExchangeCode(
        InstanceUrl() + QStringLiteral("/oauth_token.do"),
        {{QStringLiteral("client_id"), Edit_ClientId->text()},
         {QStringLiteral("client_secret"), Edit_ClientSecret->text()},
         {QStringLiteral("redirect_uri"), mSignIn->RedirectUrl()},
         {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
         {QStringLiteral("code"), aCode}});
    mAccessToken = answer.AccessToken;
    mRefreshToken = answer.RefreshToken;
  }
  // The test goes out with the access token; the recognition keeps only the refresh token.
  if (ShowSignInOutcome(!mAccessToken.isEmpty(), kStateTop, kApplication)) mAccessToken.clear();
}

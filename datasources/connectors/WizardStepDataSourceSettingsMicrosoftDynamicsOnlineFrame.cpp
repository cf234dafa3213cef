/*
 * Signs a user in to the Dynamics organisation whose address is typed on the page. Typing enables
 * Connect, which builds a Microsoft sign-in address with the normalised service address in its
 * scope. CodeReceived exchanges the returned code for an access token and a refresh token. The
 * access token serves until the sign-in outcome has been handled, while the refresh token decides
 * whether the page is ready. ServiceUrl supplies the same normalised form to the sign-in and to
 * the settings.
 */
#include "datasources/connectors/WizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datasources/connectors/ConnectorAddresses.h"
#include "datasources/connectors/ConnectorControls.h"
#include "datasources/connectors/ConnectorRelaySignIn.h"
#include "datasources/oauth/OAuthText.h"
#include "platform/SystemSettings.h"

using namespace ConnectorControls;

namespace {

constexpr int kConnectTop = 85;
const QString kApplication = QStringLiteral("Dynamics");

QString Setting(const char* aKey) { return TSystemSettings::Value(QString::fromLatin1(aKey)); }

}  // namespace

TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader)
    : TConnectorSignInFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {
  Label_ServiceUrl = NewCaption(this, QStringLiteral("Label_ServiceUrl"), QStringLiteral("Service URL"), RowTop(0));
  Edit_ServiceUrl = NewEdit(this, QStringLiteral("Edit_ServiceUrl"), RowTop(0), Label_ServiceUrl);
  Edit_ServiceUrl->setPlaceholderText(QStringLiteral("https://*****") + Setting("DynamicsOnlineDomain"));
  CreateSignIn(QPoint(kLabelLeft, kConnectTop), kStateTop);
  // The field starts out empty, so there is no organisation to sign in to yet. SettingEditChanged
  // takes over from here.
  mSignIn->Button_Connect->setEnabled(false);
  // Connected after CreateSignIn because the handler reaches through mSignIn to the Connect
  // button.
  connect(Edit_ServiceUrl, &QLineEdit::textChanged, this, [this] { SettingEditChanged(); });
}

TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::~TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame() =
    default;

void TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  Label_ServiceUrl->setText(DoTranslate(QStringLiteral("Service URL")));
  AlignInputs({Label_ServiceUrl});
  mSignIn->TranslateTexts();
}

// Readiness rests on the refresh token, since CodeReceived may already have cleared the access
// token after a successful sign-in.
bool TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::ReadyToProceed() const {
  return !Edit_ServiceUrl->text().isEmpty() && !mRefreshToken.isEmpty();
}

void TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, kStateLeft, kCheckingTop);
}

QString TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::ServiceUrl() const {
  return DynamicsServiceUrl(Edit_ServiceUrl->text(), Setting("DynamicsOnlineDomain"));
}

// The address goes out normalised, not as typed. AccessToken is empty once CodeReceived has
// cleared it.
TVantiro2014CommunicationIdentifierValueRecordArray
TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::DatasourceSettings() const {
  return {{QStringLiteral("ServiceUrl"), ServiceUrl()},
          {QStringLiteral("AccessToken"), mAccessToken},
          {QStringLiteral("RefreshToken"), mRefreshToken}};
}

// Restores the address alone. Tokens in aSettings are not read, so a freshly opened page needs a
// new sign-in before it is ready.
void TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  Edit_ServiceUrl->setText(GetIdentifierValue(aSettings, QStringLiteral("ServiceUrl")).Text());
  // Setting a text equal to the current one emits no textChanged, so the change is reported here
  // in any case.
  DoStateChanged();
}

void TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::SettingEditChanged() {
  // Blanks do not count: a field holding three spaces leaves Connect disabled.
  mSignIn->Button_Connect->setEnabled(!Edit_ServiceUrl->text().trimmed().isEmpty());
  DoStateChanged();
}

void TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::Button_ConnectClick() {
  // Removes the message of an earlier attempt.
  ShowState(QString(), false, kStateLeft, kStateTop);
  const QString state = NewOAuthState();
  // In a query "+" stands for a space, so the scope holds two permissions: offline_access, which
  // makes the identity service issue a refresh token, and the service address followed by
  // "/user_impersonation". The redirect address is percent-encoded because it is itself a query
  // value.
  const QString address = Setting("MicrosoftIdentityHost") + QStringLiteral("/common/oauth2/v2.0/authorize?client_id=") +
                          Setting("DynamicsClientId") + QStringLiteral("&redirect_uri=") +
                          OAuthPercentEncode(mSignIn->RedirectUrl()) + QStringLiteral("&scope=offline_access+") +
                          ServiceUrl() + QStringLiteral("/user_impersonation&state=") + state +
                          QStringLiteral("&response_type=code&response_mode=query&prompt=login");
  // Both tokens go before the sign-in begins, so the page cannot proceed on those of an earlier
  // one while it waits.
  mAccessToken.clear();
  mRefreshToken.clear();
  mSignIn->Begin(state, address);
  DoStateChanged();
}

// With an empty code both tokens stay empty from Button_ConnectClick and the outcome is a failure.
// The access token is cleared only after ShowSignInOutcome has returned true, so
// DatasourceSettings still contains it during that call.
void TWizardStepDataSourceSettingsMicrosoftDynamicsOnlineFrame::CodeReceived(const QString& aCode) {
  if (!aCode.isEmpty()) {
    // The redirect address has to be the one named in the sign-in request, as OAuth demands. It is
    // passed here without percent-encoding, unlike in the query.
    const TConnectorTokenAnswer answer = TConnectorRelaySignIn::ExchangeCode(
        Setting("MicrosoftIdentityHost") + QStringLiteral("/common/oauth2/v2.0/token"),
        {{QStringLiteral("client_id"), Setting("DynamicsClientId")},
         {QStringLiteral("client_secret"), Setting("DynamicsClientSecret")},
         {QStringLiteral("redirect_uri"), mSignIn->RedirectUrl()},
         {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
         {QStringLiteral("code"), aCode}});
    mAccessToken = answer.AccessToken;
    mRefreshToken = answer.RefreshToken;
  }
  // The test goes out with the access token; the recognition keeps only the refresh token.
  if (ShowSignInOutcome(!mAccessToken.isEmpty(), kStateTop, kApplication)) mAccessToken.clear();
}

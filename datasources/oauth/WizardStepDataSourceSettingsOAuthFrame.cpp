/*
 * Drives the wizard page on which the user connects a data source through the browser. A click on
 * Connect runs BeginSignIn, which drops old tokens, starts mSignIn and opens the address; the page
 * then shows its waiting look until a code, a failure or Cancel arrives. CodeReceived exchanges
 * the code for tokens through mExchange, and ShowSignInOutcome shows the result and moves the
 * wizard on. The two token fields are the shared state: ReadyToProceed and DatasourceSettings read
 * them, so each new sign-in clears them first.
 */
#include "datasources/oauth/WizardStepDataSourceSettingsOAuthFrame.h"

#include <QLabel>
#include <QPushButton>

#include "datasources/oauth/OAUTHPollingThreadMessages.h"
#include "datasources/oauth/OAuthAddressOpener.h"
#include "datasources/oauth/OAuthRelaySignIn.h"
#include "datasources/oauth/OAuthTokenExchange.h"

namespace {

const QString kWaitingText = QStringLiteral("Waiting for OAUTH verification");

QPushButton* NewButton(QWidget* aParent, const QString& aName) {
  auto* button = new QPushButton(aParent);
  button->setObjectName(aName);
  return button;
}

}  // namespace

TWizardStepDataSourceSettingsOAuthFrame::TWizardStepDataSourceSettingsOAuthFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader,
    const QString& aAuthorizationUrl, const QString& aTokenUrl, const QString& aClientId, const QString& aClientSecret,
    const QString& aScope, const QString& aRedirectUrl)
    : TWizardStepDataSourceSettingsFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader),
      mAuthorizationUrl(aAuthorizationUrl),
      mTokenUrl(aTokenUrl),
      mClientId(aClientId),
      mClientSecret(aClientSecret),
      mScope(aScope),
      mRedirectUrl(aRedirectUrl),
      mSignIn(std::make_unique<TOAuthRelaySignIn>()),
      mExchange(std::make_unique<TOAuthTokenExchange>()) {
  Button_Connect = NewButton(this, QStringLiteral("Button_Connect"));
  Button_StopWaiting = NewButton(this, QStringLiteral("Button_StopWaiting"));
  // Connect and Cancel take turns: StartWaiting and StopWaiting swap them, and the page begins in
  // the state StopWaiting leaves.
  Button_StopWaiting->hide();
  Label_WaitingForOAUTHVerification = new QLabel(this);
  Label_WaitingForOAUTHVerification->setObjectName(QStringLiteral("Label_WaitingForOAUTHVerification"));
  Label_WaitingForOAUTHVerification->setTextFormat(Qt::PlainText);
  Label_WaitingForOAUTHVerification->hide();
  QObject::connect(Button_Connect, &QPushButton::clicked, this, [this] { Button_ConnectClick(); });
  QObject::connect(Button_StopWaiting, &QPushButton::clicked, this, [this] { Button_StopWaitingClick(); });
  mSignIn->SetOnCode([this](const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord) { CodeReceived(aRecord); });
  mSignIn->SetOnFailure([this](const QString& aError) { SignInFailed(aError); });
  // Needs the buttons and the label, so it follows their creation. Called from a constructor, it
  // reaches this class's version and not one in a derived page.
  TranslateTexts();
  ArrangeConnect();
}

// The poller goes before the page it reports to.
TWizardStepDataSourceSettingsOAuthFrame::~TWizardStepDataSourceSettingsOAuthFrame() { mSignIn.reset(); }

void TWizardStepDataSourceSettingsOAuthFrame::AddStaticDatasourceSetting(const QString& aIdentifier,
                                                                         const QString& aValue) {
  // Kept in the order of the calls, which is also the order DatasourceSettings lists them in. An
  // identifier added twice appears twice.
  mStaticDatasourceSettings.append({aIdentifier, aValue});
}

// Takes ownership and frees the exchange held before. aExchange must not be null, since
// ExchangeCode calls through it without a test.
void TWizardStepDataSourceSettingsOAuthFrame::SetTokenExchange(std::unique_ptr<TOAuthTokenExchange> aExchange) {
  mExchange = std::move(aExchange);
}

void TWizardStepDataSourceSettingsOAuthFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  Button_Connect->setText(DoTranslate(QStringLiteral("Connect")));
  Button_StopWaiting->setText(DoTranslate(QStringLiteral("Cancel")));
  // Sets the label anew from the translated text and the current number of dots, so a change of
  // language in mid-wait keeps the count.
  ShowWaitingLabel();
}

void TWizardStepDataSourceSettingsOAuthFrame::ArrangeConnect() {
  const int top = ConnectTop();
  Button_Connect->setGeometry(kConnectLeft, top, kButtonWidth, kButtonHeight);
  // The same rectangle as Connect: only one of the two is shown at a time.
  Button_StopWaiting->setGeometry(kConnectLeft, top, kButtonWidth, kButtonHeight);
  Label_WaitingForOAUTHVerification->setGeometry(kConnectLeft + kButtonWidth + 10, top, 400, kButtonHeight);
}

bool TWizardStepDataSourceSettingsOAuthFrame::ReadyToProceed() const {
  // Either token is enough. After ShowSignInOutcome has cleared the access token, only a refresh
  // token keeps this true.
  return !mAccessToken.isEmpty() || !mRefreshToken.isEmpty();
}

void TWizardStepDataSourceSettingsOAuthFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, kConnectLeft, CheckingTop());
}

void TWizardStepDataSourceSettingsOAuthFrame::SecondTick() {
  TWizardStepDataSourceSettingsFrame::SecondTick();
  // isHidden reports the label's own setting; isVisible would also be false while the page around
  // it is not shown.
  if (Label_WaitingForOAUTHVerification->isHidden()) return;
  // Runs through 0, 1, 2, 3, 4 and back to 0, one step a call, so the text grows to four dots and
  // starts over.
  mWaitingForResponseLabelDots = (mWaitingForResponseLabelDots + 1) % 5;
  ShowWaitingLabel();
}

void TWizardStepDataSourceSettingsOAuthFrame::ShowWaitingLabel() {
  Label_WaitingForOAUTHVerification->setText(DoTranslate(kWaitingText) +
                                             QString(mWaitingForResponseLabelDots, u'.'));
}

// The tokens are listed even when empty, then come the static settings and last the version. A
// version of 2 adds "DatasourceVersion" with "2"; a version of 1 adds nothing.
TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsOAuthFrame::DatasourceSettings() const {
  TVantiro2014CommunicationIdentifierValueRecordArray settings{{QStringLiteral("RefreshToken"), mRefreshToken},
                                                               {QStringLiteral("AccessToken"), mAccessToken}};
  for (const auto& [identifier, value] : mStaticDatasourceSettings) settings.append({identifier, value});
  if (mDatasourceVersion > 1) settings.append({QStringLiteral("DatasourceVersion"), QString::number(mDatasourceVersion)});
  return settings;
}

// The values passed in are not read: no token is taken over from them, and the page stays as ready
// or unready as it was.
void TWizardStepDataSourceSettingsOAuthFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray&) {
  DoStateChanged();
}

// Goes through StopWaiting and not straight to mSignIn, so the Connect button comes back as well.
void TWizardStepDataSourceSettingsOAuthFrame::StopPolling() { StopWaiting(); }

bool TWizardStepDataSourceSettingsOAuthFrame::Waiting() const { return mSignIn->Waiting(); }

QString TWizardStepDataSourceSettingsOAuthFrame::WaitingForState() const { return mSignIn->WaitingForState(); }

void TWizardStepDataSourceSettingsOAuthFrame::Button_ConnectClick() {
  // Clears the last result first, because BeginSignIn may write a new one that has to stay.
  ShowResult({});
  BeginSignIn();
  DoStateChanged();
}

// Returns the text untranslated and with "$Application" still in it; BeginSignIn passes it through
// TranslateWithHeader.
QString TWizardStepDataSourceSettingsOAuthFrame::SetupProblem() const {
  if (mAuthorizationUrl.trimmed().isEmpty() || mTokenUrl.trimmed().isEmpty() || mClientId.trimmed().isEmpty() ||
      mClientSecret.isEmpty())
    return QStringLiteral("OAuth sign-in is not set up on this computer for $Application: its addresses or client "
                          "registration are empty.");
  return {};
}

QString TWizardStepDataSourceSettingsOAuthFrame::AuthorizationAddress(const QString& aState,
                                                                      const QString& aRedirectUrl) const {
  return OAuthAuthorizationAddress({mAuthorizationUrl, mClientId, mScope, mExtraParams}, aRedirectUrl, aState);
}

void TWizardStepDataSourceSettingsOAuthFrame::BeginSignIn() {
  StopWaiting();
  // Dropped before the checks below, so a sign-in that cannot start leaves no token of an earlier
  // one behind and ReadyToProceed does not answer from it.
  mAccessToken.clear();
  mRefreshToken.clear();
  if (const QString problem = SetupProblem(); !problem.isEmpty()) {
    ShowResult(TranslateWithHeader(problem));
    return;
  }
  // The page's own redirect address wins over the relay's. Start still refuses when the relay's
  // redirect setting is empty, even if the page has its own.
  const TOAuthRelaySignIn::TStart start = mSignIn->Start([this](const QString& aState, const QString& aRedirectUrl) {
    return AuthorizationAddress(aState, mRedirectUrl.isEmpty() ? aRedirectUrl : mRedirectUrl);
  });
  if (!start.Error.isEmpty()) {
    ShowResult(DoTranslate(start.Error));
    return;
  }
  mWaitingForState = mSignIn->WaitingForState();
  // The poller is already running when the browser opens. If opening fails it has to be stopped,
  // or it would go on waiting for a sign-in the user never saw.
  if (const QString error = OpenOAuthAddress(start.Address, OpensPrivateBrowser()); !error.isEmpty()) {
    StopWaiting();
    ShowResult(DoTranslate(error));
    return;
  }
  // Reached only with the browser opened, so none of the failures above leaves the page in its
  // waiting look.
  StartWaiting();
}

void TWizardStepDataSourceSettingsOAuthFrame::StartWaiting() {
  Button_Connect->hide();
  Button_StopWaiting->show();
  ShowWaitingLabel();
  Label_WaitingForOAUTHVerification->show();
}

void TWizardStepDataSourceSettingsOAuthFrame::StopWaiting() {
  // Does nothing when no poller runs, so this can be called at any time, also after mSignIn has
  // stopped itself.
  mSignIn->Stop();
  Button_Connect->show();
  Button_StopWaiting->hide();
  Label_WaitingForOAUTHVerification->hide();
}

void TWizardStepDataSourceSettingsOAuthFrame::CodeReceived(const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord) {
  // mSignIn stopped its poller before calling here; this call is for the buttons and the label.
  StopWaiting();
  QString failure;
  // An empty code skips both calls. Otherwise TakeRelayAnswer sees the record first and can
  // prevent the exchange by returning false, with its reason in failure.
  if (!aRecord.Code.isEmpty() && TakeRelayAnswer(aRecord, failure)) ExchangeCode(aRecord.Code);
  ShowSignInOutcome(failure);
}

void TWizardStepDataSourceSettingsOAuthFrame::SignInFailed(const QString& aError) {
  StopWaiting();
  QString text = DoTranslate(QStringLiteral("Unable to retrieve token"));
  // The reason follows the general text after a full stop, as in "Unable to retrieve token. " and
  // then the error; without a reason the general text stands alone.
  if (!aError.isEmpty()) text += QStringLiteral(". ") + TranslateWithHeader(aError);
  ShowResult(text);
  DoStateChanged();
}

TOAuthTokenRequest TWizardStepDataSourceSettingsOAuthFrame::TokenRequest(const QString& aCode) const {
  TOAuthTokenRequest request;
  request.Url = mTokenUrl;
  // The fields are sent in this order. Their values are given plain, since the exchange encodes
  // each of them once and encoding here would double it.
  request.Fields = {{QStringLiteral("client_id"), mClientId},
                    {QStringLiteral("client_secret"), mClientSecret},
                    {QStringLiteral("redirect_uri"), mRedirectUrl},
                    {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                    {QStringLiteral("code"), aCode}};
  request.Http11WithBrowserAgent = mUseAgentAndHttp11;
  return request;
}

void TWizardStepDataSourceSettingsOAuthFrame::ExchangeCode(const QString& aCode) {
  // Returns only when the exchange is over, so CodeReceived can show the outcome right after it.
  const TOAuthTokenAnswer answer = mExchange->Exchange(TokenRequest(aCode));
  if (!answer.Read) SetStateText(QStringLiteral("Unable to use authorization code to retrieve access token"), false);
  // Also done for a failed exchange: its answer holds empty tokens, and storing them leaves the
  // page without any.
  TakeTokenAnswer(answer);
}

void TWizardStepDataSourceSettingsOAuthFrame::TakeTokenAnswer(const TOAuthTokenAnswer& aAnswer) {
  mAccessToken = aAnswer.AccessToken;
  mRefreshToken = aAnswer.RefreshToken;
}

void TWizardStepDataSourceSettingsOAuthFrame::ShowSignInOutcome(const QString& aFailure) {
  // A stated failure comes before the tokens: with one, the wizard does not move on even if an
  // access token is there.
  if (!aFailure.isEmpty()) {
    ShowResult(aFailure);
  } else if (!mAccessToken.isEmpty()) {
    ShowResult(TranslateWithHeader(QStringLiteral("$Application connection token received succesfully")));
    if (ReadyToProceed()) {
      // Has to come before the clearing below, while DatasourceSettings still lists the access
      // token.
      DoCommandNext(false);
      // The test has taken it along; it is not kept.
      mAccessToken.clear();
    }
  } else {
    ShowResult(DoTranslate(QStringLiteral("Unable to connect. Please check your username/password")));
  }
  // Comes last, so whoever reacts to the change finds the tokens as they will stay, with the
  // access token already cleared after a move to the next step.
  DoStateChanged();
}

void TWizardStepDataSourceSettingsOAuthFrame::ShowResult(const QString& aText) {
  ShowState(aText, false, kConnectLeft, ResultTop());
}

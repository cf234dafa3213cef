/*
 * Runs a sign-in page whose behaviour comes from one table row. Typed inputs choose a
 * registration, Fill puts it into the row's address templates, and the code that comes back
 * through the relay or an embedded window is exchanged by the base page for tokens. Value looks up
 * tokens, mExtra, fixed texts and typed inputs by identifier, so readiness, settings and addresses
 * agree. mExtra holds the one value a source gives besides its tokens; Connect clears it, and the
 * row's Extra kind decides which step fills it.
 */
#include "datasources/oauth/WizardStepDataSourceSettingsOAuthRowFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "datasources/oauth/ChromiumOAuthClientForm.h"
#include "datasources/oauth/OAuthBrowserModule.h"
#include "datasources/oauth/OAuthHost.h"
#include "datasources/oauth/OAuthRedirectCode.h"
#include "datasources/oauth/OAUTHPollingThreadMessages.h"
#include "datasources/oauth/OAuthPageRow.h"
#include "datasources/oauth/OAuthRegistration.h"
#include "datasources/oauth/OAuthRelaySettings.h"
#include "datasources/oauth/OAuthText.h"
#include "datasources/oauth/OAuthTokenExchange.h"
#include "datasources/pages/SettingInputControls.h"
#include "platform/SystemSettings.h"

namespace {

const QString kTokenEither = QStringLiteral("Token");
const QString kDomainInput = QStringLiteral("Domain");
const QString kDefaultDomain = QStringLiteral(".com");

bool Has(unsigned aOptions, unsigned aOption) { return (aOptions & aOption) != 0; }

// A cleared check box gives an empty text rather than "false", so a box named in the row's Ready
// list holds the page back until it is checked.
QString Text(const TVantiro2014CommunicationValue& aValue) {
  if (aValue.Kind() == TVantiro2014CommunicationValue::eKindBoolean) return aValue.Boolean() ? QStringLiteral("true") : QString();
  return aValue.Text();
}

}  // namespace

// aRow is kept by reference and its inputs are used in place, so the row has to outlive the page.
// The base gets empty addresses and client data because the overrides here build them from the row
// on each call.
TWizardStepDataSourceSettingsOAuthRowFrame::TWizardStepDataSourceSettingsOAuthRowFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader, const TOAuthPageRow& aRow)
    : TWizardStepDataSourceSettingsOAuthFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader, {}, {}, {}, {}, {}, {}),
      mRow(aRow),
      mInputs(std::make_unique<TSettingInputControls>(this, aRow.Inputs, [this] { InputsChanged(); })) {
  if (*mRow.InputDefaultSetting && !mInputs->Controls().isEmpty())
    if (auto* edit = qobject_cast<QLineEdit*>(mInputs->Controls().first().Widget))
      edit->setText(TSystemSettings::Value(QString::fromLatin1(mRow.InputDefaultSetting)));
  TranslateTexts();
  InputsChanged();
}

TWizardStepDataSourceSettingsOAuthRowFrame::~TWizardStepDataSourceSettingsOAuthRowFrame() = default;

void TWizardStepDataSourceSettingsOAuthRowFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsOAuthFrame::TranslateTexts();
  if (!mInputs) return;  // the base's construction
  // Captions come before the layout because InputColumn measures the translated texts;
  // ArrangeConnect comes last because ConnectTop depends on mInputsBottom.
  mInputs->Translate([this](const QString& aText) { return DoTranslate(aText); });
  mInputsBottom = mInputs->Controls().isEmpty() ? 0 : mInputs->Arrange(TSettingInputControls::kFirstRowTop, mInputs->InputColumn());
  ArrangeConnect();
}

void TWizardStepDataSourceSettingsOAuthRowFrame::InputsChanged() {
  if (Has(mRow.Options, eOAuthPageConnectNeedsInputs)) Button_Connect->setEnabled(mInputs->Ready());
  DoStateChanged();
}

int TWizardStepDataSourceSettingsOAuthRowFrame::ConnectTop() const {
  return mInputsBottom > 0 ? mInputsBottom + 4 : kConnectTop;
}

// Never above the shared line: inputs ending at 140 put Connect at 144 and the result at 144 + 25
// + 8 = 177, while Connect at 48 gives 81, so 131 wins.
int TWizardStepDataSourceSettingsOAuthRowFrame::ResultTop() const {
  return qMax(kResultTop, ConnectTop() + kButtonHeight + 8);
}

QString TWizardStepDataSourceSettingsOAuthRowFrame::InputText(const char* aIdentifier) const {
  return aIdentifier ? Text(Value(QString::fromLatin1(aIdentifier))) : QString();
}

// Looks first among the row's settings, then among the typed inputs. An input the row doesn't list
// as a setting is therefore still found, which lets "Domain" or a sandbox box steer the sign-in
// without being sent with the settings.
TVantiro2014CommunicationValue TWizardStepDataSourceSettingsOAuthRowFrame::Value(const QString& aIdentifier) const {
  if (aIdentifier == kTokenEither) return mAccessToken.isEmpty() ? mRefreshToken : mAccessToken;
  for (const TOAuthPageSetting& setting : mRow.Settings) {
    if (aIdentifier != QLatin1String(setting.Identifier)) continue;
    switch (setting.Source) {
      case eOAuthValueAccessToken: return mAccessToken;
      case eOAuthValueRefreshToken: return mRefreshToken;
      case eOAuthValueExtra: return mExtra;
      case eOAuthValueFixed: return QString::fromUtf8(setting.Value);
      case eOAuthValueInput: break;
    }
  }
  TVantiro2014CommunicationIdentifierValueRecordArray inputs;
  mInputs->Read(inputs);
  const TVantiro2014CommunicationValue value = GetIdentifierValue(inputs, aIdentifier);
  // Normalising here gives the settings, the addresses and SetupProblem the same form of the
  // instance, however it was typed.
  if (mRow.HostInput && aIdentifier == QLatin1String(mRow.HostInput)) return InstanceAddress(value.Text());
  return value;
}

// An empty Ready list lets the page through at once. The name "Token" is met by either the access
// or the refresh token.
bool TWizardStepDataSourceSettingsOAuthRowFrame::ReadyToProceed() const {
  for (const char* name : mRow.Ready)
    if (Text(Value(QString::fromLatin1(name))).isEmpty()) return false;
  return true;
}

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsOAuthRowFrame::DatasourceSettings() const {
  TVantiro2014CommunicationIdentifierValueRecordArray settings;
  for (const TOAuthPageSetting& setting : mRow.Settings) {
    const QString identifier = QString::fromLatin1(setting.Identifier);
    settings.append({identifier, Value(identifier)});
  }
  return settings;
}

void TWizardStepDataSourceSettingsOAuthRowFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  if (Has(mRow.Options, eOAuthPageRestoresInputs)) {
    mInputs->Write(aSettings);
    if (*mRow.InputDefaultSetting)
      if (auto* edit = qobject_cast<QLineEdit*>(mInputs->Controls().first().Widget); edit && edit->text().isEmpty())
        edit->setText(TSystemSettings::Value(QString::fromLatin1(mRow.InputDefaultSetting)));
  }
  DoStateChanged();
}

// A test's answer may carry a renewed refresh token; an answer without one
// leaves the one the page has (dropping it would lose the sign-in).
void TWizardStepDataSourceSettingsOAuthRowFrame::ApplyReturnedSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  if (!Has(mRow.Options, eOAuthPageKeepsReturnedRefreshToken)) return;
  const QString returned = GetIdentifierValue(aSettings, QStringLiteral("RefreshToken")).Text();
  if (!returned.isEmpty()) mRefreshToken = returned;
}

// The name is the row's base name plus a suffix from the chooser: a checked box turns "Shop" into
// "ShopSandbox", and a list whose selected code is "EU" gives "ShopEU". It is worked out on each
// call, so the chooser has to stay the same from the authorisation to the exchange.
TOAuthRegistration TWizardStepDataSourceSettingsOAuthRowFrame::Registration() const {
  QString name = QString::fromLatin1(mRow.Registration);
  if (mRow.RegistrationInput) {
    const TVantiro2014CommunicationValue chooser = Value(QString::fromLatin1(mRow.RegistrationInput));
    if (chooser.Kind() == TVantiro2014CommunicationValue::eKindBoolean)
      name += chooser.Boolean() ? QStringLiteral("Sandbox") : QString();
    else
      name += chooser.Text();
  }
  TOAuthRegistration registration = TOAuthRegistration::FromSystem(name);
  if (mRow.TypedClientId) registration.ClientId = InputText(mRow.TypedClientId).trimmed();
  if (mRow.TypedClientSecret) registration.ClientSecret = InputText(mRow.TypedClientSecret).trimmed();
  return registration;
}

QString TWizardStepDataSourceSettingsOAuthRowFrame::Host(const TOAuthRegistration& aRegistration) const {
  if (mRow.HostInput) return InputText(mRow.HostInput);
  const QString chosen = InputText("Domain");
  return OAuthHostWithDomain(aRegistration.Host, chosen.isEmpty() ? kDefaultDomain : chosen);
}

// Zoho's accounts server comes from the settings, only its suffix from the redirect.
QString TWizardStepDataSourceSettingsOAuthRowFrame::TokenHost(const TOAuthRegistration& aRegistration) const {
  if (mRow.HostInput) return InputText(mRow.HostInput);
  // TakeRelayAnswer fills mExtra, so the suffix from the redirect counts only for a token request
  // built after the relay has answered.
  QString domain = mRow.Extra == eOAuthExtraZohoAccountsServer ? mExtra : InputText("Domain");
  return OAuthHostWithDomain(aRegistration.TokenHost, domain.isEmpty() ? kDefaultDomain : domain);
}

// OAuth expects the token request to repeat the redirect address of the authorisation, so the two
// requests and AfterRedirect have to agree on it.
QString TWizardStepDataSourceSettingsOAuthRowFrame::RedirectUrl(const TOAuthRegistration& aRegistration) const {
  return mRow.Flow == eOAuthFlowBrowser ? aRegistration.RedirectUrl : TOAuthRelaySettings::FromSystem().RedirectUrl;
}

// Client id and redirect are percent-encoded because they stand as query values. The host goes in
// as it is because it is part of the address itself, and the state has to arrive ready for a URL.
QString TWizardStepDataSourceSettingsOAuthRowFrame::Fill(const char* aTemplate, const TOAuthRegistration& aRegistration,
                                                         const QString& aState, const QString& aRedirectUrl) const {
  QString text = QString::fromUtf8(aTemplate);
  static const QRegularExpression setting(QStringLiteral("\\{Setting:([A-Za-z0-9]+)\\}"));
  for (QRegularExpressionMatch match = setting.match(text); match.hasMatch(); match = setting.match(text))
    text.replace(match.capturedStart(), match.capturedLength(), OAuthPercentEncode(TSystemSettings::Value(match.captured(1))));
  text.replace(QStringLiteral("{Host}"), Host(aRegistration));
  text.replace(QStringLiteral("{TokenHost}"), TokenHost(aRegistration));
  text.replace(QStringLiteral("{ClientId}"), OAuthPercentEncode(aRegistration.ClientId));
  text.replace(QStringLiteral("{Redirect}"), OAuthPercentEncode(aRedirectUrl));
  text.replace(QStringLiteral("{State}"), aState);
  return text;
}

QString TWizardStepDataSourceSettingsOAuthRowFrame::AuthorizationAddress(const QString& aState,
                                                                         const QString& aRedirectUrl) const {
  const TOAuthRegistration registration = Registration();
  // The embedded window's redirect is the data source's own registration, not the relay.
  const QString redirect = mRow.Flow == eOAuthFlowBrowser ? RedirectUrl(registration) : aRedirectUrl;
  return Fill(mRow.AuthorizationAddress, registration, aState, redirect);
}

// The row's field list decides which fields are sent and in what order. A name not handled in the
// chain goes out with an empty value, so a new field needs a branch here.
TOAuthTokenRequest TWizardStepDataSourceSettingsOAuthRowFrame::TokenRequest(const QString& aCode) const {
  const TOAuthRegistration registration = Registration();
  TOAuthTokenRequest request;
  request.Url = Fill(mRow.TokenAddress, registration, {}, {});
  for (const char* field : mRow.TokenFields) {
    const QString name = QString::fromLatin1(field);
    QString value;
    if (name == QLatin1String("client_id")) value = registration.ClientId;
    else if (name == QLatin1String("client_secret")) value = registration.ClientSecret;
    else if (name == QLatin1String("redirect_uri")) value = RedirectUrl(registration);
    else if (name == QLatin1String("grant_type")) value = QStringLiteral("authorization_code");
    else if (name == QLatin1String("code")) value = aCode;
    request.Fields.append({name, value});
  }
  request.InQuery = Has(mRow.TokenOptions, eOAuthTokenInQuery);
  request.Basic = Has(mRow.TokenOptions, eOAuthTokenBasic);
  request.BasicUser = registration.ClientId;
  request.BasicPassword = registration.ClientSecret;
  request.Http11WithBrowserAgent = Has(mRow.TokenOptions, eOAuthTokenHttp11);
  return request;
}

QString TWizardStepDataSourceSettingsOAuthRowFrame::SetupProblem() const {
  if (mRow.HostInput && InputText(mRow.HostInput).isEmpty())
    return QStringLiteral("Enter the domain of $Application first.");
  // A stored recognition brings the instance back: it must stay a host.
  if (mRow.HostInput && !IsHttpsOrigin(InputText(mRow.HostInput))) return QString::fromLatin1(kNotAHostNameText);
  // What is typed isn't demanded of the registration: a typed instance lifts the host, a typed
  // client id lifts both id and secret. A redirect is needed only for the embedded window, since
  // the relay has its own.
  const bool typed = mRow.TypedClientId != nullptr;
  const bool secret = !typed && !Has(mRow.Options, eOAuthPageNoClientSecret);
  return Registration().Missing(!mRow.HostInput, !typed, secret, mRow.Flow == eOAuthFlowBrowser);
}

bool TWizardStepDataSourceSettingsOAuthRowFrame::OpensPrivateBrowser() const {
  return Has(mRow.Options, eOAuthPagePrivateBrowser);
}

QString TWizardStepDataSourceSettingsOAuthRowFrame::InstanceAddress(const QString& aTyped) {
  QString instance = aTyped.trimmed();
  while (instance.endsWith(u'/')) instance.chop(1);
  if (instance.isEmpty()) return {};
  if (!instance.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
      !instance.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    instance.prepend(QStringLiteral("https://"));
  return instance;
}

// Matches the end of the decoded server name, so one ending in ".com.au" gives ".com.au". A
// missing parameter gives the default. No listed suffix is the end of another, so their order
// doesn't matter.
QString TWizardStepDataSourceSettingsOAuthRowFrame::ZohoDomain(const QString& aResponseUrl) {
  const QString server = OAuthPercentDecode(OAuthQueryValue(aResponseUrl, QStringLiteral("accounts-server")));
  for (const char* suffix : {".com.au", ".eu", ".in", ".com.cn", ".jp"})
    if (server.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return QString::fromLatin1(suffix);
  return kDefaultDomain;
}

// A JWT is Base64url parts joined by dots. All parts are decoded into one run of bytes and the
// marker is searched there without parsing the JSON: a payload holding "bento":"acme" gives acme.
// A space after the colon would keep the marker from matching.
QString TWizardStepDataSourceSettingsOAuthRowFrame::BentoDomain(const QString& aAccessToken) {
  QByteArray decoded;
  for (const QString& part : aAccessToken.split(u'.'))
    decoded += QByteArray::fromBase64(part.toLatin1(), QByteArray::Base64UrlEncoding);
  static const QByteArray marker = QByteArrayLiteral("\"bento\":\"");
  const qsizetype start = decoded.indexOf(marker);
  if (start < 0) return {};
  const qsizetype from = start + marker.size();
  const qsizetype end = decoded.indexOf('"', from);
  return end < 0 ? QString() : QString::fromUtf8(decoded.mid(from, end - from));
}

bool TWizardStepDataSourceSettingsOAuthRowFrame::TakeRelayAnswer(const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord,
                                                                 QString& aFailure) {
  const QString name = QString::fromLatin1(mRow.ExtraName);
  switch (mRow.Extra) {
    case eOAuthExtraResponseQuery: mExtra = OAuthPercentDecode(OAuthQueryValue(aRecord.ResponseUrl, name)); break;
    case eOAuthExtraResponseQueryAmp: {
      // The whole address is decoded before the lookup because its separators may arrive as
      // "&amp;", and the name is found only once they are plain ampersands.
      const QString address = OAuthPercentDecode(aRecord.ResponseUrl).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      mExtra = OAuthQueryValue(address, name);
      if (mExtra.isEmpty()) {
        aFailure = DoTranslate(QStringLiteral("OAUTH request did not return businessId parameter"));
        return false;
      }
      break;
    }
    case eOAuthExtraZohoAccountsServer: mExtra = ZohoDomain(aRecord.ResponseUrl); break;
    default: break;
  }
  return true;
}

void TWizardStepDataSourceSettingsOAuthRowFrame::TakeTokenAnswer(const TOAuthTokenAnswer& aAnswer) {
  // The base goes first because BentoDomain below reads mAccessToken.
  TWizardStepDataSourceSettingsOAuthFrame::TakeTokenAnswer(aAnswer);
  if (mRow.Extra == eOAuthExtraTokenMember) mExtra = aAnswer.Values.value(QString::fromLatin1(mRow.ExtraName));
  if (mRow.Extra == eOAuthExtraTokenBento) mExtra = BentoDomain(mAccessToken);
}

// The relay flow is handed to the base. The embedded flow runs inside this call: while the modal
// window is up, AfterRedirect exchanges the code, and the outcome is shown once the window has
// closed.
void TWizardStepDataSourceSettingsOAuthRowFrame::Button_ConnectClick() {
  mExtra.clear();
  if (mRow.Flow == eOAuthFlowRelay) {
    TWizardStepDataSourceSettingsOAuthFrame::Button_ConnectClick();
    return;
  }
  ShowResult({});
  // Old tokens go first, so a window closed early can't look like a new success. mLastCode goes
  // too, or a repeated code would close the window without an exchange.
  mAccessToken.clear();
  mRefreshToken.clear();
  mLastCode.clear();
  if (const QString problem = SetupProblem(); !problem.isEmpty()) {
    ShowResult(TranslateHeader(problem));
    DoStateChanged();
    return;
  }
  const std::unique_ptr<TChromiumOAuthClientForm> window = TOAuthBrowserModule::CreateForm(this);
  if (!window) {
    ShowResult(Translate(QStringLiteral("The sign-in browser is not installed. Please reinstall the program.")));
    DoStateChanged();
    return;
  }
  window->setWindowTitle(TranslateHeader(QStringLiteral("$Application authorization")));
  if (Has(mRow.Options, eOAuthPageWindowSaysItCloses))
    window->ShowMessage(Translate(QStringLiteral("This window will close automatically when a token has been received")));
  window->SetOnAfterRedirect([this](TChromiumOAuthClientForm*, const QString& aURL, bool& aDoClose) {
    AfterRedirect(aURL, aDoClose);
  });
  window->ShowModalWithURL(AuthorizationAddress({}, {}));
  // A token alone isn't enough for this kind: without the domain found in it, the sign-in counts
  // as failed.
  if (mRow.Extra == eOAuthExtraTokenBento && !mAccessToken.isEmpty() && mExtra.isEmpty())
    ShowSignInOutcome(Translate(QStringLiteral("Unable to connect. Unable to retrieve domain")));
  else
    ShowSignInOutcome();
}

void TWizardStepDataSourceSettingsOAuthRowFrame::AfterRedirect(const QString& aUrl, bool& aDoCloseWebView) {
  const QString code = OAuthRedirectCode(aUrl, RedirectUrl(Registration()));
  if (code.isEmpty()) return;
  // The window may report one redirect twice (the request, then the address change).
  if (code == mLastCode) {
    aDoCloseWebView = true;
    return;
  }
  if (mRow.Extra == eOAuthExtraScopeDomain) {
    // A scope of "full|acme" leaves "acme" as the domain.
    mExtra = OAuthPercentDecode(OAuthQueryValue(aUrl, QString::fromLatin1(mRow.ExtraName)))
                 .remove(QStringLiteral("full|"), Qt::CaseInsensitive);
    // Returns before mLastCode is set and without an exchange, so the window isn't told to close
    // and a later redirect is examined afresh.
    if (mExtra.isEmpty()) {
      ShowResult(Translate(QStringLiteral("OAuth scope did not contain a domain")));
      return;
    }
  }
  // Set before the exchange so that the same redirect, reported again even while the exchange
  // runs, doesn't send the code twice; an OAuth code is good for one use.
  mLastCode = code;
  ExchangeCode(code);
  aDoCloseWebView = true;
}

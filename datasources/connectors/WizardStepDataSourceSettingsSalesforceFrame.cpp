/*
 * Offers two ways into Salesforce and keeps the controls of the unused one disabled. The OAuth
 * radio button is the single switch: EnableMode, ReadyToProceed and DatasourceSettings each read
 * it to choose between the refresh token and the four typed fields. In OAuth mode Connect starts
 * the sign-in and CodeReceived turns the code into a refresh token. Code that checks a radio
 * button has to call its click handler as well, because the controls follow the handler and not
 * the check mark. When settings are loaded, an empty user name selects OAuth.
 */
#include "datasources/connectors/WizardStepDataSourceSettingsSalesforceFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "datasources/connectors/ConnectorControls.h"
#include "datasources/connectors/ConnectorRelaySignIn.h"
#include "datasources/oauth/OAuthText.h"
#include "platform/SystemSettings.h"

using namespace ConnectorControls;

namespace {

constexpr int kOAuthTop = 48;
constexpr int kConnectTop = 75;
constexpr int kUserModeTop = 115;
// Four rows start here and have to end above kStateTop at 275, which leaves them 133 pixels.
constexpr int kUserRowsTop = 142;
// Moves the sign-in controls to the right, so that they read as belonging to the radio button
// above them.
constexpr int kIndent = 12;
// Sent with the settings of both modes and not read back.
const QString kDatasourceVersion = QStringLiteral("3");

QString Setting(const char* aKey) { return TSystemSettings::Value(QString::fromLatin1(aKey)); }

// The button reaches from the left edge of the captions to the right edge of the inputs. Its
// parent aPage deletes it, and since both radio buttons share that parent, Qt unchecks one when
// the other is checked.
QRadioButton* NewRadio(QWidget* aPage, const QString& aName, const QString& aText, int aTop) {
  auto* button = new QRadioButton(aText, aPage);
  button->setObjectName(aName);
  button->setGeometry(kLabelLeft, aTop, kInputLeft + kInputWidth - kLabelLeft, 20);
  return button;
}

// Row 0 is at 142 and row 2 at 142 + 2 * kRowHeight.
int UserRowTop(int aRow) { return kUserRowsTop + aRow * kRowHeight; }

}  // namespace

TWizardStepDataSourceSettingsSalesforceFrame::TWizardStepDataSourceSettingsSalesforceFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader)
    : TConnectorSignInFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {
  // Controls are created from top to bottom, which is also Qt's default tab order; a new one
  // belongs at its place in this sequence.
  RadioButton_ConnectorOAuth =
      NewRadio(this, QStringLiteral("RadioButton_ConnectorOAuth"), QStringLiteral("Sign in with OAuth"), kOAuthTop);
  CreateSignIn(QPoint(kLabelLeft + kIndent, kConnectTop), kStateTop);
  RadioButton_ConnectorUsernamePassword =
      NewRadio(this, QStringLiteral("RadioButton_ConnectorUsernamePassword"),
               QStringLiteral("Sign in with username and password"), kUserModeTop);
  Label_Username = NewCaption(this, QStringLiteral("Label_Username"), QStringLiteral("Username"), UserRowTop(0));
  Edit_Username = NewEdit(this, QStringLiteral("Edit_Username"), UserRowTop(0), Label_Username);
  Label_Password = NewCaption(this, QStringLiteral("Label_Password"), QStringLiteral("Password"), UserRowTop(1));
  Edit_Password = NewEdit(this, QStringLiteral("Edit_Password"), UserRowTop(1), Label_Password);
  Edit_Password->setEchoMode(QLineEdit::Password);
  Label_Token = NewCaption(this, QStringLiteral("Label_Token"), QStringLiteral("Security token"), UserRowTop(2));
  Edit_Token = NewEdit(this, QStringLiteral("Edit_Token"), UserRowTop(2), Label_Token);
  Label_SoapUrl = NewCaption(this, QStringLiteral("Label_SoapUrl"), QStringLiteral("SOAP URL"), UserRowTop(3));
  Edit_SoapUrl = NewEdit(this, QStringLiteral("Edit_SoapUrl"), UserRowTop(3), Label_SoapUrl);
  // A new page starts with API version 43.0, while stored settings without an address get 29.0 in
  // SetDatasourceSettings.
  Edit_SoapUrl->setText(SoapLoginUrl(QStringLiteral("43.0")));
  RadioButton_ConnectorOAuth->setChecked(true);
  // Needed here because setChecked does not emit clicked, the signal the mode handlers listen to.
  EnableMode();
  connect(RadioButton_ConnectorOAuth, &QRadioButton::clicked, this, [this] { RadioButton_ConnectorOAuthClick(); });
  connect(RadioButton_ConnectorUsernamePassword, &QRadioButton::clicked, this,
          [this] { RadioButton_ConnectorUsernamePasswordClick(); });
  // Connected last, so filling in the SOAP address above reports no change from within the
  // constructor.
  for (QLineEdit* input : Inputs()) connect(input, &QLineEdit::textChanged, this, [this] { SettingEditChanged(); });
}

TWizardStepDataSourceSettingsSalesforceFrame::~TWizardStepDataSourceSettingsSalesforceFrame() = default;

QString TWizardStepDataSourceSettingsSalesforceFrame::SoapLoginUrl(const QString& aVersion) {
  return Setting("SalesforceLoginHost") + QStringLiteral("/services/Soap/u/") + aVersion;
}

// The fields of the password mode. One added here is at once required by ReadyToProceed, switched
// by EnableMode and watched for changes, but DatasourceSettings and SetDatasourceSettings name
// their fields one by one.
QList<QLineEdit*> TWizardStepDataSourceSettingsSalesforceFrame::Inputs() const {
  return {Edit_Username, Edit_Password, Edit_Token, Edit_SoapUrl};
}

void TWizardStepDataSourceSettingsSalesforceFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  RadioButton_ConnectorOAuth->setText(DoTranslate(QStringLiteral("Sign in with OAuth")));
  RadioButton_ConnectorUsernamePassword->setText(DoTranslate(QStringLiteral("Sign in with username and password")));
  Label_Username->setText(DoTranslate(QStringLiteral("Username")));
  Label_Password->setText(DoTranslate(QStringLiteral("Password")));
  Label_Token->setText(DoTranslate(QStringLiteral("Security token")));
  // The SOAP caption keeps its text in every language but is aligned with the others, as its input
  // shares their column.
  AlignInputs({Label_Username, Label_Password, Label_Token, Label_SoapUrl});
  mSignIn->TranslateTexts();
}

// OAuth needs the refresh token and ignores the typed fields. The password mode needs all four
// fields, the security token included, and ignores the refresh token.
bool TWizardStepDataSourceSettingsSalesforceFrame::ReadyToProceed() const {
  if (RadioButton_ConnectorOAuth->isChecked()) return !mRefreshToken.isEmpty();
  for (const QLineEdit* input : Inputs())
    if (input->text().isEmpty()) return false;
  return true;
}

void TWizardStepDataSourceSettingsSalesforceFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, kStateLeft, kStateTop);
}

// Sends the values of the chosen mode alone, so a password typed before switching to OAuth does
// not go out. OAuth settings carry no UserName, and SetDatasourceSettings relies on that to
// recognise them.
TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsSalesforceFrame::DatasourceSettings()
    const {
  if (RadioButton_ConnectorOAuth->isChecked())
    return {{QStringLiteral("RefreshToken"), mRefreshToken}, {QStringLiteral("DatasourceVersion"), kDatasourceVersion}};
  return {{QStringLiteral("UserName"), Edit_Username->text()},
          {QStringLiteral("Password"), Edit_Password->text()},
          {QStringLiteral("Token"), Edit_Token->text()},
          {QStringLiteral("SoapUrl"), Edit_SoapUrl->text()},
          {QStringLiteral("DatasourceVersion"), kDatasourceVersion}};
}

// Fills the fields first and derives the mode from them afterwards. A stored refresh token is not
// read, so OAuth settings loaded into a new page need another sign-in.
void TWizardStepDataSourceSettingsSalesforceFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  Edit_Username->setText(GetIdentifierValue(aSettings, QStringLiteral("UserName")).Text());
  Edit_Password->setText(GetIdentifierValue(aSettings, QStringLiteral("Password")).Text());
  Edit_Token->setText(GetIdentifierValue(aSettings, QStringLiteral("Token")).Text());
  const QString soapUrl = GetIdentifierValue(aSettings, QStringLiteral("SoapUrl")).Text();
  // Recognitions stored before the address was kept were made against this version.
  Edit_SoapUrl->setText(soapUrl.isEmpty() ? SoapLoginUrl(QStringLiteral("29.0")) : soapUrl);
  // Settings with UserName "anna" select the password mode; those with just RefreshToken and
  // DatasourceVersion leave the field empty and select OAuth.
  if (Edit_Username->text().isEmpty()) {
    RadioButton_ConnectorOAuth->setChecked(true);
    // Called by hand because setChecked emits no clicked signal; without it the controls would
    // stay in the previous mode.
    RadioButton_ConnectorOAuthClick();
  } else {
    RadioButton_ConnectorUsernamePassword->setChecked(true);
    RadioButton_ConnectorUsernamePasswordClick();
  }
  DoStateChanged();
}

// Enables one group and disables the other without clearing anything, so typed values and the
// refresh token are still there after switching back.
void TWizardStepDataSourceSettingsSalesforceFrame::EnableMode() {
  const bool oauth = RadioButton_ConnectorOAuth->isChecked();
  mSignIn->Button_Connect->setEnabled(oauth);
  mSignIn->Button_StopWaiting->setEnabled(oauth);
  mSignIn->Label_WaitingForOAUTHVerification->setEnabled(oauth);
  for (QLabel* label : {Label_Username, Label_Password, Label_Token, Label_SoapUrl}) label->setEnabled(!oauth);
  for (QLineEdit* input : Inputs()) input->setEnabled(!oauth);
}

void TWizardStepDataSourceSettingsSalesforceFrame::RadioButton_ConnectorOAuthClick() {
  EnableMode();
  DoStateChanged();
}

void TWizardStepDataSourceSettingsSalesforceFrame::RadioButton_ConnectorUsernamePasswordClick() {
  EnableMode();
  DoStateChanged();
}

void TWizardStepDataSourceSettingsSalesforceFrame::SettingEditChanged() { DoStateChanged(); }

// EnableMode keeps the Connect button disabled in the password mode, so a click comes from OAuth
// mode.
void TWizardStepDataSourceSettingsSalesforceFrame::Button_ConnectClick() {
  ShowState(QString(), false, kStateLeft, kStateTop);
  const QString state = NewOAuthState();
  // The sign-in uses the same login host as SoapLoginUrl and the token exchange in CodeReceived.
  const QString address = Setting("SalesforceLoginHost") + QStringLiteral("/services/oauth2/authorize?client_id=") +
                          Setting("SalesforceClientId") + QStringLiteral("&redirect_uri=") + mSignIn->RedirectUrl() +
                          QStringLiteral("&state=") + state + QStringLiteral("&response_type=code");
  // An earlier token would otherwise keep the page ready while the new sign-in is pending.
  mRefreshToken.clear();
  mSignIn->Begin(state, address);
  DoStateChanged();
}

void TWizardStepDataSourceSettingsSalesforceFrame::CodeReceived(const QString& aCode) {
  // Without a code there is nothing to exchange, and the token is still empty from
  // Button_ConnectClick.
  if (!aCode.isEmpty())
    mRefreshToken = TConnectorRelaySignIn::ExchangeCode(
                        Setting("SalesforceLoginHost") + QStringLiteral("/services/oauth2/token"),
                        {{QStringLiteral("client_id"), Setting("SalesforceClientId")},
                         {QStringLiteral("client_secret"), Setting("SalesforceClientSecret")},
                         {QStringLiteral("redirect_uri"), mSignIn->RedirectUrl()},
                         {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                         {QStringLiteral("code"), aCode}})
                        .RefreshToken;
  // Success is measured by the refresh token, the one part of the answer that is kept. An answer
  // without it is shown as a failure.
  ShowSignInOutcome(!mRefreshToken.isEmpty(), kStateTop);
}

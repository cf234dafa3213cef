/*
 * Signs a user in to Intercom for one of several regions. Initialize asks for the "Servers" list,
 * and DatasourceRequestInfoResponse passes the answer to ReadServers, which fills mServers and the
 * drop-down in the same order. Connect looks up the selected region by its index, remembers its
 * prefix and hands the sign-in address to mSignIn. CodeReceived then exchanges the code for an
 * access token at the API host with that same prefix. The list has to arrive before Connect can
 * start anything, and the page is ready once a token is held.
 */
#include "datasources/connectors/WizardStepDataSourceSettingsIntercomFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "datasources/connectors/ConnectorAddresses.h"
#include "datasources/connectors/ConnectorAnswers.h"
#include "datasources/connectors/ConnectorControls.h"
#include "datasources/connectors/ConnectorRelaySignIn.h"
#include "datasources/oauth/OAuthHost.h"
#include "datasources/oauth/OAuthText.h"
#include "platform/SystemSettings.h"

using namespace ConnectorControls;

namespace {

constexpr int kConnectTop = 85;
// Serves both as the name of the request and as the value WaitingForInfo is compared with when an
// answer comes in.
const QString kServers = QStringLiteral("Servers");

QString Setting(const char* aKey) { return TSystemSettings::Value(QString::fromLatin1(aKey)); }

}  // namespace

TWizardStepDataSourceSettingsIntercomFrame::TWizardStepDataSourceSettingsIntercomFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader)
    : TConnectorSignInFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {
  // The caption is created first because the drop-down takes it as an argument.
  Label_Server = NewCaption(this, QStringLiteral("Label_Server"), QStringLiteral("Server"), RowTop(0));
  ComboBox_Server = NewDropDown(this, QStringLiteral("ComboBox_Server"), RowTop(0), Label_Server);
  CreateSignIn(QPoint(kLabelLeft, kConnectTop), kStateTop);
}

TWizardStepDataSourceSettingsIntercomFrame::~TWizardStepDataSourceSettingsIntercomFrame() = default;

void TWizardStepDataSourceSettingsIntercomFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  mSignIn->TranslateTexts();
}

void TWizardStepDataSourceSettingsIntercomFrame::Initialize() {
  TWizardStepDataSourceSettingsFrame::Initialize();
  StartInfoRequest(kServers);
}

bool TWizardStepDataSourceSettingsIntercomFrame::ReadyToProceed() const { return !mAccessToken.isEmpty(); }

void TWizardStepDataSourceSettingsIntercomFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, kStateLeft, kStateTop);
}

// The prefix travels with the token because it tells which region's hosts the token was obtained
// from.
TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsIntercomFrame::DatasourceSettings()
    const {
  return {{QStringLiteral("AccessToken"), mAccessToken}, {QStringLiteral("BaseUrlPrefix"), mBaseUrlPrefix}};
}

// Nothing typed here is kept: an edited recognition signs in again.
void TWizardStepDataSourceSettingsIntercomFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray&) {
  DoStateChanged();
}

// The token is the one value read here; a BaseUrlPrefix in the answer leaves mBaseUrlPrefix as it
// was.
void TWizardStepDataSourceSettingsIntercomFrame::ApplyReturnedSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  // An answer without a token keeps the one the page has rather than losing it.
  const QString accessToken = GetIdentifierValue(aSettings, QStringLiteral("AccessToken")).Text();
  if (!accessToken.isEmpty()) mAccessToken = accessToken;
}

void TWizardStepDataSourceSettingsIntercomFrame::DatasourceRequestInfoResponse(const QString& aFailReason,
                                                                               const QString& aInfoResult) {
  // The list is read before the base class handles the answer, so the drop-down is already filled
  // when that code runs. A failed request, or an answer to a different request, leaves the current
  // list alone.
  if (aFailReason.isEmpty() && WaitingForInfo() == kServers) ReadServers(aInfoResult);
  TWizardStepDataSourceSettingsFrame::DatasourceRequestInfoResponse(aFailReason, aInfoResult);
}

// Rebuilds the list from scratch. An answer that ReadResultList cannot turn into a value counts as
// an empty list, which leaves both mServers and the drop-down empty. The remembered prefix goes
// with the old list, and Connect sets it again.
void TWizardStepDataSourceSettingsIntercomFrame::ReadServers(const QString& aInfoResult) {
  mServers.clear();
  mBaseUrlPrefix.clear();
  for (const QStringList& element : ReadResultList(aInfoResult, {u"Country", u"BaseUrlPrefix"}).value_or(QList<QStringList>()))
    mServers.append({element[0], element[1]});
  ComboBox_Server->clear();
  // Items are added in the order of mServers, so an item's index is also its index there; sorting
  // the drop-down alone would make Connect use the wrong region. A record with country "Europe"
  // and prefix "eu" reads "Europe (eu)".
  for (const TIntercomServerRecord& server : mServers)
    ComboBox_Server->addItem(server.Country + QStringLiteral(" (") + server.BaseUrlPrefix + u')');
  if (ComboBox_Server->count() > 0 && ComboBox_Server->currentIndex() < 0) ComboBox_Server->setCurrentIndex(0);
}

void TWizardStepDataSourceSettingsIntercomFrame::Button_ConnectClick() {
  // Dropped before anything is checked, so the page is not ready while a new sign-in runs, nor
  // after a rejected prefix.
  mAccessToken.clear();
  // The index is -1 while the drop-down is empty. Neither branch runs then, and just the state
  // change is reported.
  const int index = ComboBox_Server->currentIndex();
  if (index >= 0 && index < mServers.size() && !IsHostPrefix(mServers[index].BaseUrlPrefix)) {
    ShowState(TranslateWithHeader(QString::fromLatin1(kNotAHostNameText)), false, kStateLeft, kStateTop);
  } else if (index >= 0 && index < mServers.size()) {
    // Kept in a member because CodeReceived needs it later: the code is exchanged in the region
    // that issued it, even if another one has been selected meanwhile.
    mBaseUrlPrefix = mServers[index].BaseUrlPrefix;
    // The same value goes to Begin and into the address, which lets the returning answer be
    // matched to this attempt.
    const QString state = NewOAuthState();
    // The redirect is registered with Intercom, so the request names none.
    mSignIn->Begin(state, InsertHostPrefix(Setting("IntercomWebHost"), mBaseUrlPrefix) +
                              QStringLiteral("/oauth?client_id=") + Setting("IntercomClientId") +
                              QStringLiteral("&state=") + state);
  }
  DoStateChanged();
}

// An empty code skips the exchange. The token is still empty from Button_ConnectClick then, so the
// outcome is shown as a failure, just as when the exchange returns no token.
void TWizardStepDataSourceSettingsIntercomFrame::CodeReceived(const QString& aCode) {
  if (!aCode.isEmpty())
    mAccessToken = TConnectorRelaySignIn::ExchangeCode(
                       InsertHostPrefix(Setting("IntercomApiHost"), mBaseUrlPrefix) + QStringLiteral("/auth/eagle/token"),
                       {{QStringLiteral("client_id"), Setting("IntercomClientId")},
                        {QStringLiteral("client_secret"), Setting("IntercomClientSecret")},
                        {QStringLiteral("code"), aCode}})
                       .AccessToken;
  ShowSignInOutcome(!mAccessToken.isEmpty(), kStateTop);
}

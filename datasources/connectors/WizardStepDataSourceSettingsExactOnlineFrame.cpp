#include "datasources/connectors/WizardStepDataSourceSettingsExactOnlineFrame.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "datasources/connectors/ConnectorAddresses.h"
#include "datasources/connectors/ConnectorAnswers.h"
#include "datasources/connectors/ConnectorControls.h"
#include "datasources/connectors/ConnectorRelaySignIn.h"
#include "datasources/oauth/OAuthHost.h"
#include "datasources/oauth/OAuthText.h"

using namespace ConnectorControls;

namespace {

constexpr int kConnectTop = 85;
constexpr int kDivisionsLabelTop = 165;
constexpr int kDivisionsTop = 185;
constexpr int kDivisionsHeight = 140;
const QString kServers = QStringLiteral("Servers");
const QString kDivisions = QStringLiteral("Divisions");

}  // namespace

TWizardStepDataSourceSettingsExactOnlineFrame::TWizardStepDataSourceSettingsExactOnlineFrame(
    QWidget* aOwner, const QString& aDatasourceIdentifier, const QString& aDatasourceHeader)
    : TConnectorSignInFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {
  Label_Server = NewCaption(this, QStringLiteral("Label_Server"), QStringLiteral("Server"), RowTop(0));
  ComboBox_Server = NewDropDown(this, QStringLiteral("ComboBox_Server"), RowTop(0), Label_Server);
  Label_Divisions = NewCaption(this, QStringLiteral("Label_Divisions"), QStringLiteral("Choose your divisions"),
                               kDivisionsLabelTop);
  Label_Divisions->setGeometry(kLabelLeft, kDivisionsLabelTop, kInputLeft + kInputWidth - kLabelLeft, 18);
  CheckListBox_Divisions = new QListWidget(this);
  CheckListBox_Divisions->setObjectName(QStringLiteral("CheckListBox_Divisions"));
  CheckListBox_Divisions->setGeometry(kLabelLeft, kDivisionsTop, kInputLeft + kInputWidth - kLabelLeft,
                                      kDivisionsHeight);
  ShowDivisionList(false);
  CreateSignIn(QPoint(kLabelLeft, kConnectTop), kTokenStateTop);
  connect(CheckListBox_Divisions, &QListWidget::itemChanged, this, [this] { CheckListBox_DivisionsClick(); });
}

TWizardStepDataSourceSettingsExactOnlineFrame::~TWizardStepDataSourceSettingsExactOnlineFrame() = default;

void TWizardStepDataSourceSettingsExactOnlineFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  mSignIn->TranslateTexts();
}

void TWizardStepDataSourceSettingsExactOnlineFrame::Initialize() {
  TWizardStepDataSourceSettingsFrame::Initialize();
  StartInfoRequest(kServers);
}

bool TWizardStepDataSourceSettingsExactOnlineFrame::ReadyToProceed() const {
  return !mAccessToken.isEmpty() && !mAccessTokenExpires.isEmpty() && !mRefreshToken.isEmpty() &&
         SelectedRecord() >= 0 && !CheckedDivisionCodes().isEmpty();
}

void TWizardStepDataSourceSettingsExactOnlineFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, kStateLeft, kCheckingTop);
}

int TWizardStepDataSourceSettingsExactOnlineFrame::SelectedRecord() const {
  // Entries carry their record's position: a record without an address has no entry.
  const QVariant record = ComboBox_Server->currentData();
  const int index = record.isValid() ? record.toInt() : -1;
  return index >= 0 && index < mServers.size() ? index : -1;
}

QStringList TWizardStepDataSourceSettingsExactOnlineFrame::CheckedDivisionCodes() const {
  QStringList codes;
  if (CheckListBox_Divisions->count() != mDivisions.size()) return codes;
  for (int i = 0; i < mDivisions.size(); ++i)
    if (CheckListBox_Divisions->item(i)->checkState() == Qt::Checked) codes.append(mDivisions[i].Division);
  return codes;
}

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsExactOnlineFrame::DatasourceSettings()
    const {
  TVantiro2014CommunicationIdentifierValueRecordArray settings{{QStringLiteral("AccessToken"), mAccessToken},
                                                              {QStringLiteral("AccessTokenExpires"), mAccessTokenExpires},
                                                              {QStringLiteral("RefreshToken"), mRefreshToken}};
  if (const int record = SelectedRecord(); record >= 0)
    settings.append({QStringLiteral("ServerUrl"), mServers[record].ServerUrl});
  if (const QStringList codes = CheckedDivisionCodes(); !codes.isEmpty())
    settings.append({kDivisions, codes.join(u',')});
  return settings;
}

// Nothing typed here is kept: an edited recognition signs in again.
void TWizardStepDataSourceSettingsExactOnlineFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray&) {
  DoStateChanged();
}

void TWizardStepDataSourceSettingsExactOnlineFrame::ApplyReturnedSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  // An answer without a token keeps the one the page has rather than losing it.
  const QString refreshToken = GetIdentifierValue(aSettings, QStringLiteral("RefreshToken")).Text();
  if (!refreshToken.isEmpty()) mRefreshToken = refreshToken;
}

void TWizardStepDataSourceSettingsExactOnlineFrame::DatasourceRequestInfoResponse(const QString& aFailReason,
                                                                                  const QString& aInfoResult) {
  if (aFailReason.isEmpty() && WaitingForInfo() == kServers) ReadServers(aInfoResult);
  if (aFailReason.isEmpty() && WaitingForInfo() == kDivisions) ReadDivisions(aInfoResult);
  TWizardStepDataSourceSettingsFrame::DatasourceRequestInfoResponse(aFailReason, aInfoResult);
}

void TWizardStepDataSourceSettingsExactOnlineFrame::ReadServers(const QString& aInfoResult) {
  mServers.clear();
  const auto servers =
      ReadResultList(aInfoResult, {u"Country", u"ServerUrl", u"ClientId", u"ClientSecret", u"RedirectUri"});
  for (const QStringList& element : servers.value_or(QList<QStringList>()))
    mServers.append({element[0], element[1], element[2], element[3], element[4]});
  mSelectedServerIndex = 0;
  ComboBox_Server->clear();
  for (int i = 0; i < mServers.size(); ++i) {
    const QString entry = ExactOnlineServerEntry(mServers[i].Country, mServers[i].ServerUrl);
    if (!entry.isEmpty()) ComboBox_Server->addItem(entry, i);
  }
  if (ComboBox_Server->count() > 0 && ComboBox_Server->currentIndex() < 0)
    ComboBox_Server->setCurrentIndex(mSelectedServerIndex);
}

void TWizardStepDataSourceSettingsExactOnlineFrame::ReadDivisions(const QString& aInfoResult) {
  ShowState(QString(), false, kStateLeft, kCheckingTop);
  const auto divisions = ReadResultList(aInfoResult, {u"Name", u"Division"});
  if (!divisions) return;
  const int shownBefore = CheckListBox_Divisions->count();
  // The previous checks by position, read against the new records.
  QList<bool> checkedBefore;
  for (int i = 0; i < shownBefore; ++i) checkedBefore.append(CheckListBox_Divisions->item(i)->checkState() == Qt::Checked);
  mDivisions.clear();
  for (const QStringList& element : *divisions) mDivisions.append({element[0], element[1]});
  QStringList keptCodes;
  if (shownBefore == mDivisions.size())
    for (int i = 0; i < shownBefore; ++i)
      if (checkedBefore[i]) keptCodes.append(mDivisions[i].Division);
  ShowDivisions(keptCodes);
}

void TWizardStepDataSourceSettingsExactOnlineFrame::ShowDivisions(const QStringList& aKeptCodes) {
  const QSignalBlocker quiet(CheckListBox_Divisions);
  ShowDivisionList(true);
  CheckListBox_Divisions->clear();
  for (const TExactOnlineDivisionRecord& division : mDivisions) {
    auto* item = new QListWidgetItem(division.Name, CheckListBox_Divisions);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    const bool checked = aKeptCodes.isEmpty() || aKeptCodes.contains(division.Division);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  DoStateChanged();
}

void TWizardStepDataSourceSettingsExactOnlineFrame::ShowDivisionList(bool aShown) {
  Label_Divisions->setVisible(aShown);
  CheckListBox_Divisions->setVisible(aShown);
}

void TWizardStepDataSourceSettingsExactOnlineFrame::CheckListBox_DivisionsClick() { DoStateChanged(); }

void TWizardStepDataSourceSettingsExactOnlineFrame::Button_ConnectClick() {
  mAccessToken.clear();
  mAccessTokenExpires.clear();
  mRefreshToken.clear();
  ShowDivisionList(false);
  const int record = SelectedRecord();
  // The server list is the service's answer: an address with a query or a user part would move the sign-in.
  if (record >= 0 && !IsTokenEndpoint(mServers[record].ServerUrl)) {
    ShowState(TranslateWithHeader(QString::fromLatin1(kNotAHostNameText)), false, kStateLeft, kTokenStateTop);
  } else if (record >= 0) {
    mSelectedServerIndex = record;
    const TExactOnlineServerRecord& server = mServers[record];
    mSignIn->Begin(QString::fromLatin1(kNoState),
                   server.ServerUrl + QStringLiteral("/api/oauth2/auth?client_id=") +
                       OAuthPercentEncode(server.ClientId) + QStringLiteral("&redirect_uri=") +
                       OAuthPercentEncode(server.RedirectUri) + QStringLiteral("&scope=&response_type=code"));
  }
  DoStateChanged();
}

void TWizardStepDataSourceSettingsExactOnlineFrame::CodeReceived(const QString& aCode) {
  if (!aCode.isEmpty() && mSelectedServerIndex < mServers.size()) {
    const TExactOnlineServerRecord& server = mServers[mSelectedServerIndex];
    const TConnectorTokenAnswer answer =
        TConnectorRelaySignIn::ExchangeCode(server.ServerUrl + QStringLiteral("/api/oauth2/token"),
                                            {{QStringLiteral("client_id"), server.ClientId},
                                             {QStringLiteral("client_secret"), server.ClientSecret},
                                             {QStringLiteral("redirect_uri"), server.RedirectUri},
                                             {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                             {QStringLiteral("code"), aCode}});
    mAccessTokenExpires = AccessTokenExpires(QDateTime::currentDateTime(), answer.ExpiresIn);
    // Without a usable expiry the tokens are no use to the service: a failed exchange.
    if (!mAccessTokenExpires.isEmpty()) {
      mAccessToken = answer.AccessToken;
      mRefreshToken = answer.RefreshToken;
    }
  }
  const bool received = !mAccessToken.isEmpty();
  mSignIn->ShowTokenOutcome(received, kTokenStateTop);
  DoStateChanged();
  if (received) StartInfoRequest(kDivisions);
}

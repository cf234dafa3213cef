#include "datasources/connectors/WizardStepDataSourceSettingsClioFrame.h"

#include <QComboBox>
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
constexpr int kConnectTop = 140;
}  // namespace

TWizardStepDataSourceSettingsClioFrame::TWizardStepDataSourceSettingsClioFrame(QWidget* aOwner,
                                                                               const QString& aDatasourceIdentifier,
                                                                               const QString& aDatasourceHeader)
    : TConnectorSignInFrame(aOwner, aDatasourceIdentifier, aDatasourceHeader) {
  Label_Domain = NewCaption(this, QStringLiteral("Label_Domain"), QStringLiteral("Domain"), RowTop(0));
  ComboBox_Domain = NewDropDown(this, QStringLiteral("ComboBox_Domain"), RowTop(0), Label_Domain);
  for (const TClioRegion& region : kClioRegions)
    ComboBox_Domain->addItem(QString::fromLatin1(region.Name) + QStringLiteral(" (") +
                             TSystemSettings::Value(QString::fromLatin1(region.HostSetting)) + u')');
  ComboBox_Domain->setCurrentIndex(0);
  Label_ClientId = NewCaption(this, QStringLiteral("Label_ClientId"), QStringLiteral("Client ID"), RowTop(1));
  Edit_ClientId = NewEdit(this, QStringLiteral("Edit_ClientId"), RowTop(1), Label_ClientId);
  Label_ClientSecret = NewCaption(this, QStringLiteral("Label_ClientSecret"), QStringLiteral("Client secret"), RowTop(2));
  Edit_ClientSecret = NewEdit(this, QStringLiteral("Edit_ClientSecret"), RowTop(2), Label_ClientSecret);
  CreateSignIn(QPoint(kLabelLeft, kConnectTop), kRelayFailureTop);
  mSignIn->Button_Connect->setEnabled(false);
  connect(Edit_ClientId, &QLineEdit::textChanged, this, [this] { SettingEditChanged(); });
  connect(Edit_ClientSecret, &QLineEdit::textChanged, this, [this] { SettingEditChanged(); });
}

TWizardStepDataSourceSettingsClioFrame::~TWizardStepDataSourceSettingsClioFrame() = default;

void TWizardStepDataSourceSettingsClioFrame::TranslateTexts() {
  TWizardStepDataSourceSettingsFrame::TranslateTexts();
  Label_Domain->setText(DoTranslate(QStringLiteral("Domain")));
  Label_ClientId->setText(DoTranslate(QStringLiteral("Client ID")));
  Label_ClientSecret->setText(DoTranslate(QStringLiteral("Client secret")));
  AlignInputs({Label_Domain, Label_ClientId, Label_ClientSecret});
  mSignIn->TranslateTexts();
}

bool TWizardStepDataSourceSettingsClioFrame::ReadyToProceed() const {
  return !Edit_ClientId->text().isEmpty() && !Edit_ClientSecret->text().isEmpty() && !mRefreshToken.isEmpty();
}

void TWizardStepDataSourceSettingsClioFrame::StartDataRequest() {
  TWizardStepDataSourceSettingsFrame::StartDataRequest();
  ShowState(TranslateWithHeader(QStringLiteral("Checking $Application")), true, kStateLeft, kStateTop);
}

TVantiro2014CommunicationIdentifierValueRecordArray TWizardStepDataSourceSettingsClioFrame::DatasourceSettings() const {
  const int region = qBound(0, ComboBox_Domain->currentIndex(), int(std::size(kClioRegions)) - 1);
  return {{QStringLiteral("Domain"), QString::fromLatin1(kClioRegions[region].Code)},
          {QStringLiteral("ClientID"), Edit_ClientId->text()},
          {QStringLiteral("ClientSecret"), Edit_ClientSecret->text()},
          {QStringLiteral("RefreshToken"), mRefreshToken}};
}

void TWizardStepDataSourceSettingsClioFrame::SetDatasourceSettings(
    const TVantiro2014CommunicationIdentifierValueRecordArray& aSettings) {
  ComboBox_Domain->setCurrentIndex(ClioRegionIndex(GetIdentifierValue(aSettings, QStringLiteral("Domain")).Text()));
  Edit_ClientId->setText(GetIdentifierValue(aSettings, QStringLiteral("ClientID")).Text());
  Edit_ClientSecret->setText(GetIdentifierValue(aSettings, QStringLiteral("ClientSecret")).Text());
  SettingEditChanged();
}

void TWizardStepDataSourceSettingsClioFrame::SettingEditChanged() {
  mSignIn->Button_Connect->setEnabled(!Edit_ClientId->text().isEmpty() && !Edit_ClientSecret->text().isEmpty());
  DoStateChanged();
}

QString TWizardStepDataSourceSettingsClioFrame::RegionHost() const {
  const int region = qBound(0, ComboBox_Domain->currentIndex(), int(std::size(kClioRegions)) - 1);
  return TSystemSettings::Value(QString::fromLatin1(kClioRegions[region].HostSetting));
}

void TWizardStepDataSourceSettingsClioFrame::Button_ConnectClick() {
  ShowState(QString(), false, kStateLeft, kStateTop);
  const QString state = NewOAuthState();
  const QString address = RegionHost() + QStringLiteral("/oauth/authorize?response_type=code&client_id=") +
                          Edit_ClientId->text() + QStringLiteral("&redirect_uri=") + mSignIn->RedirectUrl() +
                          QStringLiteral("&state=") + state;
  mRefreshToken.clear();
  mSignIn->Begin(state, address);
  DoStateChanged();
}

void TWizardStepDataSourceSettingsClioFrame::CodeReceived(const QString& aCode) {
  if (!aCode.isEmpty())
    mRefreshToken = TConnectorRelaySignIn::ExchangeCode(RegionHost() + QStringLiteral("/oauth/token"),
                                                        {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                                         {QStringLiteral("client_id"), Edit_ClientId->text()},
                                                         {QStringLiteral("client_secret"), Edit_ClientSecret->text()},
                                                         {QStringLiteral("code"), aCode},
                                                         {QStringLiteral("redirect_uri"), mSignIn->RedirectUrl()}})
                        .RefreshToken;
  ShowSignInOutcome(!mRefreshToken.isEmpty(), kStateTop);
}

#include "datasources/connectors/ConnectorRelaySignIn.h"

#include <QLabel>
#include <QPushButton>

#include "comm/JsonReader.h"
#include "datasources/WizardStepDataSourceSettingsFrame.h"
#include "datasources/oauth/OAUTHPollingThreadMessages.h"
#include "datasources/oauth/OAuthHost.h"
#include "platform/BrowserOpener.h"

namespace {

constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;
constexpr int kLabelGap = 10;
constexpr int kDotCycle = 5;
const QString kPlaceholder = QStringLiteral("$Application");
const QString kWaitingText = QStringLiteral("Waiting for OAUTH verification");

TConnectorRelaySignIn::TBrowserOpener& BrowserOpener() {
  static TConnectorRelaySignIn::TBrowserOpener opener;
  return opener;
}

QString OpenAddress(const QString& aUrl) {
  return BrowserOpener() ? BrowserOpener()(aUrl) : OpenInBrowser(aUrl);
}

QString MemberText(const TJsonValue& aObject, std::u16string_view aName) {
  const TJsonValue* value = JsonRead::Member(aObject, aName);
  return value && (JsonRead::IsText(*value) || JsonRead::IsNumber(*value)) ? JsonRead::Text(*value) : QString();
}

}  // namespace

TConnectorRelaySignIn::TConnectorRelaySignIn(TWizardStepDataSourceSettingsFrame& aPage, QPoint aConnectAt,
                                             int aFailureTop)
    : mPage(aPage), mFailureTop(aFailureTop) {
  Button_Connect = new QPushButton(QStringLiteral("Connect"), &aPage);
  Button_Connect->setObjectName(QStringLiteral("Button_Connect"));
  Button_Connect->setGeometry(aConnectAt.x(), aConnectAt.y(), kButtonWidth, kButtonHeight);
  Button_StopWaiting = new QPushButton(QStringLiteral("Cancel"), &aPage);
  Button_StopWaiting->setObjectName(QStringLiteral("Button_StopWaiting"));
  Button_StopWaiting->setGeometry(Button_Connect->geometry());
  Button_StopWaiting->hide();
  Label_WaitingForOAUTHVerification = new QLabel(kWaitingText, &aPage);
  Label_WaitingForOAUTHVerification->setObjectName(QStringLiteral("Label_WaitingForOAUTHVerification"));
  Label_WaitingForOAUTHVerification->setTextFormat(Qt::PlainText);
  Label_WaitingForOAUTHVerification->setGeometry(aConnectAt.x() + kButtonWidth + kLabelGap, aConnectAt.y() + 4, 300,
                                                 kButtonHeight - 4);
  Label_WaitingForOAUTHVerification->hide();
  QObject::connect(Button_StopWaiting, &QPushButton::clicked, Button_StopWaiting, [this] { StopPolling(); });
  mSignIn.SetOnCode([this](const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord) {
    const QString code = aRecord.Code;
    ShowWaiting(false);
    if (mCodeHandler) mCodeHandler(code);
  });
  mSignIn.SetOnFailure([this](const QString& aError) {
    ShowWaiting(false);
    ShowRelayFailure(aError);
  });
}

TConnectorRelaySignIn::~TConnectorRelaySignIn() = default;

void TConnectorRelaySignIn::TranslateTexts() {
  Button_Connect->setText(Translated(QStringLiteral("Connect")));
  Button_StopWaiting->setText(Translated(QStringLiteral("Cancel")));
  Label_WaitingForOAUTHVerification->setText(Translated(kWaitingText));
}

void TConnectorRelaySignIn::SecondTick() {
  if (Label_WaitingForOAUTHVerification->isHidden()) return;
  mWaitingForResponseLabelDots = (mWaitingForResponseLabelDots + 1) % kDotCycle;
  Label_WaitingForOAUTHVerification->setText(Translated(kWaitingText) +
                                             QString(mWaitingForResponseLabelDots, QLatin1Char('.')));
}

void TConnectorRelaySignIn::Begin(const QString& aState, const QString& aAddress) {
  StopPolling();
  const TOAuthRelaySignIn::TStart start =
      mSignIn.Start([&aAddress](const QString&, const QString&) { return aAddress; }, aState);
  if (!start.Error.isEmpty())
    return mPage.ShowState(start.Error, false, TWizardStepDataSourceSettingsFrame::kStateLeft, mFailureTop);
  if (const QString error = OpenAddress(start.Address); !error.isEmpty()) {
    mSignIn.Stop();
    return mPage.ShowState(error, false, TWizardStepDataSourceSettingsFrame::kStateLeft, mFailureTop);
  }
  ShowWaiting(true);
}

void TConnectorRelaySignIn::StopPolling() {
  mSignIn.Stop();
  ShowWaiting(false);
}

void TConnectorRelaySignIn::ShowWaiting(bool aWaiting) {
  Button_Connect->setVisible(!aWaiting);
  Button_StopWaiting->setVisible(aWaiting);
  Label_WaitingForOAUTHVerification->setVisible(aWaiting);
}

void TConnectorRelaySignIn::ShowRelayFailure(const QString& aError) {
  QString text = Translated(QStringLiteral("Unable to retrieve token"));
  if (!aError.isEmpty()) text += QStringLiteral(". ") + Translated(aError);
  mPage.ShowState(text, false, TWizardStepDataSourceSettingsFrame::kStateLeft, mFailureTop);
}

void TConnectorRelaySignIn::ShowTokenOutcome(bool aReceived, int aTop, const QString& aApplication) {
  const QString text = aReceived ? Translated(QStringLiteral("$Application connection token received succesfully"),
                                              aApplication)
                                 : Translated(QStringLiteral("Unable to connect. Please check your username/password"));
  mPage.ShowState(text, false, TWizardStepDataSourceSettingsFrame::kStateLeft, aTop);
}

QString TConnectorRelaySignIn::Translated(const QString& aTemplate, const QString& aApplication) const {
  QString text = mPage.Events().mTranslateEvent(aTemplate);
  const qsizetype at = text.indexOf(kPlaceholder);
  if (at >= 0) text.replace(at, kPlaceholder.size(), aApplication.isEmpty() ? mPage.DatasourceHeader() : aApplication);
  return text;
}

TConnectorTokenAnswer TConnectorRelaySignIn::ExchangeCode(const QString& aTokenUrl, const THttpsFormFields& aFields) {
  if (!IsTokenEndpoint(aTokenUrl)) return {};
  THttpsClient client;
  client.SetConnectTimeout(kConnectTimeoutMs);
  client.SetReadTimeout(kReadTimeoutMs);
  client.SetAccept(QStringLiteral("application/json"));
  const THttpsClientResponse response = client.PostForm(aTokenUrl, aFields);
  if (!response.Succeeded() || response.Code < 200 || response.Code >= 300) return {};
  const TJsonDocument document(QString::fromUtf8(response.Body));
  const TJsonValue* answer = document.Object();
  if (!answer) return {};
  return {MemberText(*answer, u"access_token"), MemberText(*answer, u"refresh_token"),
          MemberText(*answer, u"expires_in")};
}

void TConnectorRelaySignIn::SetBrowserOpener(TBrowserOpener aOpener) { BrowserOpener() = std::move(aOpener); }

#include "app/SelvaneLoginForm.h"

#include <QLabel>
#include <QPushButton>

#include "datasources/oauth/OAUTHPollingThreadMessages.h"
#include "datasources/oauth/OAuthAddressOpener.h"
#include "datasources/oauth/OAuthRelaySignIn.h"
#include "platform/SystemSettings.h"

namespace {

const QColor kPromptColor = Qt::white;
const QColor kWarningColor(0xFF, 0xD7, 0x00);

}  // namespace

TSelvaneLoginForm::TSelvaneLoginForm(QWidget* aParent)
    : QWidget(aParent), mSignIn(std::make_unique<TOAuthRelaySignIn>()) {
  setObjectName(QStringLiteral("SelvaneLoginForm"));
  resize(360, 180);
  Label_Header = new QLabel(this);
  Label_Header->setObjectName(QStringLiteral("Label_Header"));
  Label_Header->setGeometry(16, 12, 328, 28);
  Label_State = new QLabel(this);
  Label_State->setObjectName(QStringLiteral("Label_State"));
  Label_State->setGeometry(16, 48, 328, 40);
  Label_State->setWordWrap(true);
  Button_Connect = new QPushButton(this);
  Button_Connect->setObjectName(QStringLiteral("Button_Connect"));
  Button_Connect->setGeometry(16, 120, 120, 28);
  Button_StopWaiting = new QPushButton(this);
  Button_StopWaiting->setObjectName(QStringLiteral("Button_StopWaiting"));
  Button_StopWaiting->setGeometry(16, 120, 120, 28);
  Button_StopWaiting->hide();
  Label_Header->setText(Translate(QStringLiteral("Sign in")));
  Button_Connect->setText(Translate(QStringLiteral("Connect")));
  Button_StopWaiting->setText(Translate(QStringLiteral("Stop waiting")));
  connect(Button_Connect, &QPushButton::clicked, this, [this] { Button_ConnectClick(); });
  connect(Button_StopWaiting, &QPushButton::clicked, this, [this] { Button_StopWaitingClick(); });
  mSignIn->SetOnCode([this](const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord) { CodeReceived(aRecord); });
  mSignIn->SetOnFailure([this](const QString& aError) { Failed(aError); });
}

TSelvaneLoginForm::~TSelvaneLoginForm() { mSignIn.reset(); }

bool TSelvaneLoginForm::Waiting() const { return mSignIn->Waiting(); }

QString TSelvaneLoginForm::SignInAddress(const QString& aState) {
  QString base = TSystemSettings::Value(QStringLiteral("OpenIdSignInServiceUrl")).trimmed();
  if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
  return base + QStringLiteral("signin/api/openidtoken?state=") + aState;
}

void TSelvaneLoginForm::Button_ConnectClick() {
  StopWaiting();
  const TOAuthRelaySignIn::TStart start =
      mSignIn->Start([](const QString& aState, const QString&) { return SignInAddress(aState); });
  if (!start.Error.isEmpty()) {
    ShowState(Translate(start.Error), kWarningColor);
    return;
  }
  if (const QString error = OpenOAuthAddress(start.Address, false); !error.isEmpty()) {
    StopWaiting();
    ShowState(Translate(error), kWarningColor);
    return;
  }
  Button_Connect->hide();
  Button_StopWaiting->show();
  ShowState(Translate(QStringLiteral("Waiting for OneLogin verification")), kPromptColor);
}

void TSelvaneLoginForm::Button_StopWaitingClick() { StopWaiting(); }

void TSelvaneLoginForm::StopWaiting() {
  mSignIn->Stop();
  Button_StopWaiting->hide();
  Button_Connect->show();
}

void TSelvaneLoginForm::CodeReceived(const TOAUTHPollingThreadCodeReceivedMessageRecord& aRecord) {
  StopWaiting();
  if (aRecord.Code.isEmpty()) {
    Failed(QStringLiteral("$Application OAuth server returned empty token"));
    return;
  }
  mOpenIdToken = aRecord.Code;
  if (mSignInEvent) mSignInEvent();
}

void TSelvaneLoginForm::Failed(const QString& aError) {
  StopWaiting();
  ShowState(Translate(QStringLiteral("Kan het token niet opvragen")), kWarningColor);
  mErrorText += QStringLiteral(". ") + Translate(aError);
}

void TSelvaneLoginForm::ShowState(const QString& aText, const QColor& aColor) {
  Label_State->setText(aText);
  QPalette palette = Label_State->palette();
  palette.setColor(QPalette::WindowText, aColor);
  Label_State->setPalette(palette);
}

#include "app/VantiroConfiguration2014MainForm.h"

#include "app/branding/BrandingConfig.h"
#include "app/VantiroConfiguration2014.h"
#include "comm/MessageNumbers.h"
#include "platform/MessageWindow.h"

TVantiroConfiguration2014MainForm::TVantiroConfiguration2014MainForm(const QStringList& aArguments)
    : QWidget(nullptr, Qt::Tool) {
  setObjectName(QString::fromLatin1(kWindowClassName));
  mWindowMessages = std::make_unique<TMessageWindow>();
  // A branding file that is missing or not acceptable leaves the built-in values.
  TBrandingConfig::Load();
  mVantiroConfiguration2014 = std::make_unique<TVantiroConfiguration2014>();
  mWindowMessages->SetHandler([this](int aMessage, qintptr, qintptr) {
    if (aMessage != kMessageActivate) return false;
    mVantiroConfiguration2014->ActivateApplication();
    return true;
  });
  mVantiroConfiguration2014->Start(aArguments);
}

TVantiroConfiguration2014MainForm::~TVantiroConfiguration2014MainForm() {
  mWindowMessages->SetHandler(nullptr);
  mVantiroConfiguration2014->Stop();
  mVantiroConfiguration2014.reset();
}

#pragma once

#include <QtPlugin>

class QWidget;
class TChromiumOAuthClientForm;

// What the embedded sign-in browser's module offers the program: its window.
// The module alone links the browser engine, so the program starts without it.
class IOAuthBrowserFactory {
 public:
  virtual ~IOAuthBrowserFactory() = default;
  virtual TChromiumOAuthClientForm* CreateForm(QWidget* aParent) = 0;
};

#define RCT_OAUTH_BROWSER_FACTORY_IID "cloud.pelmora.RecognitionTool.OAuthBrowserFactory/1"
Q_DECLARE_INTERFACE(IOAuthBrowserFactory, RCT_OAUTH_BROWSER_FACTORY_IID)

#pragma once

#include <QObject>

#include "datasources/oauth/OAuthBrowserFactory.h"

// The module's entry: makes sign-in windows with the embedded browser.
class TChromiumOAuthBrowserPlugin : public QObject, public IOAuthBrowserFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "cloud.pelmora.RecognitionTool.OAuthBrowserFactory/1")
  Q_INTERFACES(IOAuthBrowserFactory)

 public:
  TChromiumOAuthClientForm* CreateForm(QWidget* aParent) override;
};

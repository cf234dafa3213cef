#include "datasources/oauth/ChromiumOAuthBrowserPlugin.h"

#include "datasources/oauth/ChromiumOAuthClientForm.h"

// The engine's own start-up step, which a program linked against it runs when
// its application object is made: the OpenGL context its views share. Loaded
// later as a module, the engine needs it before its first view.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

TChromiumOAuthClientForm* TChromiumOAuthBrowserPlugin::CreateForm(QWidget* aParent) {
  static const bool engineReady = [] {
    QtWebEngineCore::initialize();
    return true;
  }();
  Q_UNUSED(engineReady);
  return new TChromiumOAuthClientForm(aParent);
}

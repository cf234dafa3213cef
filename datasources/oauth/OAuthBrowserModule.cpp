/*
 * Loads the plugin on the first request for a window and keeps the outcome, success or failure, in
 * one process-wide state, so later requests reuse it. CreateForm asks the loaded factory for a
 * window, and LoadProblem reads the text the attempt left. UsePath clears that state, so the next
 * request loads again.
 */
#include "datasources/oauth/OAuthBrowserModule.h"

#include <QPluginLoader>

#include "datasources/oauth/ChromiumOAuthClientForm.h"
#include "datasources/oauth/OAuthBrowserFactory.h"
#include "platform/SystemSettings.h"

namespace {

struct TModuleState {
  QString Path = TOAuthBrowserModule::DefaultPath();
  QString Problem;
  IOAuthBrowserFactory* Factory = nullptr;
  bool Tried = false;
};

TModuleState& State() {
  static TModuleState state;
  return state;
}

IOAuthBrowserFactory* Factory() {
  TModuleState& state = State();
  if (state.Tried) return state.Factory;
  // Set before loading, so a failed load is remembered too and not repeated.
  state.Tried = true;
  // Never unloaded: the engine's threads outlive any window.
  QPluginLoader loader(state.Path);
  QObject* instance = loader.instance();
  state.Factory = qobject_cast<IOAuthBrowserFactory*>(instance);
  if (!state.Factory)
    state.Problem = instance ? state.Path + QStringLiteral(" is not the sign-in browser module") : loader.errorString();
  return state.Factory;
}

}  // namespace

QString TOAuthBrowserModule::DefaultPath() {
  return TSystemSettings::ProgramFolder() + QStringLiteral("/librct-oauth-browser.so");
}

std::unique_ptr<TChromiumOAuthClientForm> TOAuthBrowserModule::CreateForm(QWidget* aParent) {
  IOAuthBrowserFactory* factory = Factory();
  return std::unique_ptr<TChromiumOAuthClientForm>(factory ? factory->CreateForm(aParent) : nullptr);
}

// Empty before the first attempt as well as after a successful one.
QString TOAuthBrowserModule::LoadProblem() { return State().Problem; }

void TOAuthBrowserModule::UsePath(const QString& aPath) {
  TModuleState& state = State();
  state = TModuleState();
  state.Path = aPath;
}

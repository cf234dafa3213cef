#include "app/ScriptTestDesk.h"

#include "app/branding/BrandingValues.h"
#include "app/cloud/ScriptTrigger.h"
#include "app/log/LogBook.h"
#include "platform/DesktopSession.h"
#include "platform/TopLevelWindows.h"
#include "scripts/ScreenpopExecuter2014.h"
#include "scripts/ScreenpopMacro.h"
#include "scripts/ScriptTestRun.h"
#include "scriptwizard/RunningWindows.h"
#include "stepframe/WizardEvents.h"

namespace {

const QString kWaylandReach = QStringLiteral(
    "On Wayland only X11 and XWayland programs can be found and typed into; native Wayland windows cannot.");

}  // namespace

TScriptTestDesk::TScriptTestDesk(TCollaborators aWith)
    : mWith(std::move(aWith)), mExecuter(std::make_unique<TScreenpopExecuter2014>()),
      mRun(std::make_unique<TScriptTestRun>()) {
  // The running-applications dialog lists what the window seam sees.
  SetDefaultRunningWindowSource([] {
    QList<TRunningWindow> windows;
    for (const TTopLevelWindow& window : TTopLevelWindows::List())
      windows.append({window.Handle, window.Title, window.ProcessId, window.ExecutablePath,
                      TTopLevelWindows::Icon(window.Handle, 16), window.DesktopOrDock});
    return windows;
  });
  mExecuter->SetOnGetLanguageId([this] { return mWith.LanguageId(); });
  mExecuter->SetOnLog([this](const QString& aText) {
    mWith.Log.AddLogLine(QStringLiteral("[CSD] ") + aText);
    mWith.Log.Log(eVantiro2014CommunicationLogTypePilo, aText);
  });
  mExecuter->SetMacroFolder(DefaultMacroFolder(TBrandingValues::Current().Product));
  TScreenpopExecuter2014::SetLogWindow(mWith.LogWindow);
}

TScriptTestDesk::~TScriptTestDesk() {
  mRun.reset();
  TScreenpopExecuter2014::SetLogWindow(0);
}

bool TScriptTestDesk::Test(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
                           const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
                           const TScriptTestCall& aCall) {
  const auto finish = [aCall](bool aDone, const QString& aReason) {
    if (aCall.Finished) aCall.Finished(aDone, aReason);
  };
  if (mRun->Running()) {
    finish(false, QStringLiteral("Another script test is still running"));
    return true;
  }
  if (!mWith.Trigger.AskTestCallFieldValues(aScript, mWith.DialogParent(), mWith.Translate)) {
    finish(false, {});
    return true;
  }
  if (aScript.ScriptType == eVantiro2014CommunicationReplicatorScriptTypeServerCSD) {
    QString error;
    const bool done = mWith.Trigger.RunInCloud(aScript, aDatasourceFields, error);
    finish(done, error);
    return true;
  }
  const TVantiro2014CommunicationReplicatorScriptRecord prepared =
      mWith.Trigger.PreparedTestScript(aScript, aDatasourceFields, *mExecuter);
  const bool desktopScript = aScript.ScriptType != eVantiro2014CommunicationReplicatorScriptTypeCSD;
  mRun->Start(prepared, *mExecuter, quint16(mWith.LanguageId()), aCall.Stop, [this, finish, desktopScript](const QString& aResult) {
    if (aResult.isEmpty()) return finish(true, {});
    // What a Wayland desktop lets a screen pop reach explains most failures there.
    const bool wayland = CurrentDesktopSessionKind() == TDesktopSessionKind::Wayland;
    finish(false, desktopScript && wayland ? mWith.Translate(aResult) + u' ' + mWith.Translate(kWaylandReach) : aResult);
  });
  return true;
}

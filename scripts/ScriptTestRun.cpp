#include "scripts/ScriptTestRun.h"

#include <utility>

#include "comm/MessageNumbers.h"
#include "scripts/ScreenpopExecuter2014.h"

namespace {

class TScriptTestResult : public TMessagePayload {
 public:
  explicit TScriptTestResult(QString aText) : Text(std::move(aText)) {}
  QString Text;
};

}  // namespace

TScriptTestRun::TScriptTestRun() {
  mWindow.SetHandler([this](int aMessage, qintptr aWParam, qintptr) { return Arrived(aMessage, aWParam); });
}

TScriptTestRun::~TScriptTestRun() {
  if (mStop) mStop->store(true);
  if (mThread.joinable()) mThread.join();
}

bool TScriptTestRun::Start(const TVantiro2014CommunicationReplicatorScriptRecord& aPrepared,
                           const TScreenpopExecuter2014& aSettings, quint16 aLanguageId, TStopFlag aStop,
                           TFinished aFinished) {
  if (Running()) return false;
  mStop = aStop ? std::move(aStop) : std::make_shared<std::atomic<bool>>(false);
  mFinished = std::move(aFinished);
  // Made here, where the settings are read; used by the worker alone from then on.
  auto executer = std::make_shared<TScreenpopExecuter2014>();
  executer->SetMacroFolder(aSettings.MacroFolder());
  executer->SetMacroBaseWebUrl(aSettings.MacroBaseWebUrl());
  executer->SetOnGetLanguageId([aLanguageId] { return aLanguageId; });
  executer->SetOnStopRequested([stop = mStop] { return stop->load(); });
  if (mStartWaitMs >= 0) executer->SetStartWaitMs(mStartWaitMs);
  const TMessageWindow::THandle window = mWindow.Handle();
  mThread = std::thread([executer, aPrepared, window] {
    const QString result = executer->ExecutePopup(aPrepared);
    TMessageWindow::Post(window, kMessageScriptTestFinished, std::make_unique<TScriptTestResult>(result));
  });
  return true;
}

bool TScriptTestRun::Arrived(int aMessage, qintptr aPayload) {
  if (aMessage != kMessageScriptTestFinished) return false;
  const auto* result = dynamic_cast<const TScriptTestResult*>(reinterpret_cast<const TMessagePayload*>(aPayload));
  if (mThread.joinable()) mThread.join();
  const TFinished finished = std::exchange(mFinished, nullptr);
  if (finished) finished(result ? result->Text : QString());
  return true;
}

#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "comm/Vantiro2014CommunicationApi.h"
#include "platform/MessageWindow.h"

class TScreenpopExecuter2014;

// One script test at a time on a thread of its own, so the windows stay
// responsive while a program starts and keys are typed. The worker runs its
// own executer and touches no widget; the result comes back to the
// user-interface thread as a message. Destroying the run stops it and waits
// for its thread.
class TScriptTestRun {
 public:
  using TFinished = std::function<void(const QString& aResult)>;
  using TStopFlag = std::shared_ptr<std::atomic<bool>>;

  TScriptTestRun();
  ~TScriptTestRun();
  TScriptTestRun(const TScriptTestRun&) = delete;
  TScriptTestRun& operator=(const TScriptTestRun&) = delete;

  bool Running() const { return mThread.joinable(); }
  // Runs a prepared script with aSettings's macro folder, download address and
  // language; aFinished gets ExecutePopup's result on this thread. Setting
  // aStop ends the run early. False (and nothing runs) while a run is going.
  bool Start(const TVantiro2014CommunicationReplicatorScriptRecord& aPrepared, const TScreenpopExecuter2014& aSettings,
             quint16 aLanguageId, TStopFlag aStop, TFinished aFinished);
  // How long started programs are given to show a window (tests shorten it).
  void SetStartWaitMs(int aMilliseconds) { mStartWaitMs = aMilliseconds; }

 private:
  bool Arrived(int aMessage, qintptr aPayload);

  TMessageWindow mWindow;
  std::thread mThread;
  TStopFlag mStop;
  TFinished mFinished;
  int mStartWaitMs = -1;
};

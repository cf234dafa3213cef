#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "comm/Vantiro2014CommunicationApi.h"
#include "platform/MessageWindow.h"

class QWidget;
class TLogBook;
class TScreenpopExecuter2014;
class TScriptTestRun;
class TScriptTrigger;
struct TScriptTestCall;

// Where both wizards' "Test script" runs a script: it asks for sample call
// values, then runs a server script in the cloud and any other on a thread of
// its own; the end, with why it failed, comes through the call. Owns the
// screen-pop executer, whose library log lines come back through the message
// window (message 4224).
class TScriptTestDesk {
 public:
  struct TCollaborators {
    TScriptTrigger& Trigger;
    TLogBook& Log;
    std::function<QString(const QString&)> Translate;
    std::function<int()> LanguageId;
    // The window the call-value dialog belongs to.
    std::function<QWidget*()> DialogParent;
    TMessageWindow::THandle LogWindow;
  };

  explicit TScriptTestDesk(TCollaborators aWith);
  ~TScriptTestDesk();
  TScriptTestDesk(const TScriptTestDesk&) = delete;
  TScriptTestDesk& operator=(const TScriptTestDesk&) = delete;

  // Always true: a test that cannot start says so through aCall.
  bool Test(const TVantiro2014CommunicationReplicatorScriptRecord& aScript,
            const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields,
            const TScriptTestCall& aCall);
  TScreenpopExecuter2014& Executer() const { return *mExecuter; }
  TScriptTestRun& Run() const { return *mRun; }

 private:
  TCollaborators mWith;
  std::unique_ptr<TScreenpopExecuter2014> mExecuter;
  std::unique_ptr<TScriptTestRun> mRun;  // ends (and waits for) a running test before the executer goes
};

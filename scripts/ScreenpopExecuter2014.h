#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "comm/Event.h"
#include "comm/Vantiro2014CommunicationApi.h"
#include "platform/MessageWindow.h"

class TScriptLibrary;
class TStartedWindowWatch;

// A script library's log text, fetched on the library's own thread and posted
// with message 4224 (the user-interface thread is busy running the library).
class TScriptLibraryLogText : public TMessagePayload {
 public:
  explicit TScriptLibraryLogText(QString aText) : Text(std::move(aText)) {}
  QString Text;
};

// Runs a script on this computer for a test: fills in the call's data, then
// finds or starts an application and types into it, opens a web page, or runs
// a CSD script library. ExecutePopup blocks until the script is done, so a
// test run calls it on a thread of its own (TScriptTestRun); it touches no
// widget and sends its log text to the log window as message 4224.
class TScreenpopExecuter2014 {
 public:
  using TScript = TVantiro2014CommunicationReplicatorScriptRecord;
  using TFields = TVantiro2014CommunicationIdentifierValueRecordArray;

  TScreenpopExecuter2014();
  ~TScreenpopExecuter2014();
  TScreenpopExecuter2014(const TScreenpopExecuter2014&) = delete;
  TScreenpopExecuter2014& operator=(const TScreenpopExecuter2014&) = delete;

  void PrepareScriptRecord(TScript& aScriptRecord, const TFields& aRecognitionFields, const TFields& aCallFields);
  void PrepareScriptRecord(TScript& aScriptRecord, const TFields& aRecognitionFields, const TFields& aCallFields,
                           const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields);
  // Empty on success, else why not, in English.
  QString ExecutePopup(const TScript& aScriptRecord);
  QString ExecutePopupFromScreenpopUrl(const QString& aScreenpopUrl, const QString& aEmail);
  // The program's arguments (without the program) joined as one address;
  // a failure is shown in an error box and returned.
  QString ExecutePopupFromCommandLine(const QStringList& aArguments);
  // Message 4224: the library's pending log text to OnLog. aPayload is the
  // message's payload: text fetched on another thread, or null to fetch now.
  void DllCallbackProc(const TMessagePayload* aPayload = nullptr);

  // Where script libraries called back to: the controller's message window.
  static void SetLogWindow(TMessageWindow::THandle aWindow);

  QString MacroFolder() const { return mMacroFolder; }
  void SetMacroFolder(const QString& aFolder) { mMacroFolder = aFolder; }
  QString MacroBaseWebUrl() const { return mMacroBaseWebUrl; }
  void SetMacroBaseWebUrl(const QString& aUrl) { mMacroBaseWebUrl = aUrl; }

  void SetOnGetLanguageId(std::function<quint16()> aHandler) { mGetLanguageIdEvent.Set(std::move(aHandler)); }
  void SetOnLog(std::function<void(const QString&)> aHandler) { mLogEvent.Set(std::move(aHandler)); }
  void SetOnAcquireSSLCS(std::function<void()> aHandler) { mAcquireSSLCSEvent.Set(std::move(aHandler)); }
  void SetOnReleaseSSLCS(std::function<void()> aHandler) { mReleaseSSLCSEvent.Set(std::move(aHandler)); }
  // Asked while the script waits or types: true ends it with "The script test was stopped".
  void SetOnStopRequested(std::function<bool()> aHandler) { mStopRequestedEvent.Set(std::move(aHandler)); }
  // How long a started program is given to show its window.
  void SetStartWaitMs(int aMilliseconds) { mStartWaitMs = aMilliseconds; }

 private:
  QString ExecuteScriptLibrary(const TScript& aScript);
  QString RunScriptLibrary(const TScript& aScript, const TScriptLibrary& aLibrary);
  QString ExecuteFindApplication(const TScript& aScript);
  QString ExecuteStartApplication(const TScript& aScript, const QString& aArguments);
  QString ExecuteOpenWebPage(const TScript& aScript);
  QString TypeIntoStartedWindow(const TScript& aScript, const TStartedWindowWatch& aWatch, qint64 aProcessId);
  QString FocusAndSendKeystrokes(const TScript& aScript, quint64 aWindow);
  void Wait(int aMilliseconds);
  bool StopRequested() { return mStopRequestedEvent(); }
  void Log(const QString& aText);

  QString mMacroFolder;
  QString mMacroBaseWebUrl;
  TEvent<quint16()> mGetLanguageIdEvent = TEvent<quint16()>::Answering(quint16(9));
  TEvent<void(const QString&)> mLogEvent;
  TEvent<void()> mAcquireSSLCSEvent;
  TEvent<void()> mReleaseSSLCSEvent;
  TEvent<bool()> mStopRequestedEvent;
  int mStartWaitMs;
};

#include "scripts/ScreenpopExecuter2014.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <atomic>
#include <mutex>
#include <vector>

#include "comm/MessageNumbers.h"
#include "platform/DesktopSession.h"
#include "platform/ScriptLibrary.h"
#include "platform/Shell.h"
#include "platform/SystemSettings.h"
#include "platform/SyntheticKeys.h"
#include "platform/TopLevelWindows.h"
#include "scripts/ScreenpopAddress.h"
#include "scripts/ScreenpopKeystrokes.h"
#include "scripts/ScreenpopMacro.h"
#include "scripts/ScreenpopStartedWindow.h"
#include "scripts/ScreenpopWindows.h"
#include "scripts/ScriptPreparation.h"

namespace {

constexpr int kLibraryTextSize = 10240;
constexpr int kStartSettleMs = 50;
constexpr int kStartWaitMs = 10000;
constexpr int kWaitSliceMs = 20;

const QString kNotDownloaded = QStringLiteral("The macro could not be downloaded");
const QString kInvalid = QStringLiteral("The macro is invalid");
const QString kNotLoaded = QStringLiteral("The macro could not be loaded");
const QString kLibraryFailed = QStringLiteral("An error occured while executing the script");
const QString kNoFocus = QStringLiteral("Unable to set the focus on the application");
const QString kNotStarted = QStringLiteral("Unable to start the application");
const QString kNotFound = QStringLiteral("Unable to find the application");
const QString kUrlNotOpened = QStringLiteral("Unable to open the url");
const QString kIllegalType = QStringLiteral("Illegal script type");
const QString kNoStartedWindow = QStringLiteral("The window of the started application was not found");
const QString kNoKeys = QStringLiteral("No keystrokes can be sent on this desktop: it has no X display with the XTest extension");
const QString kNoKeysWayland =
    QStringLiteral("No keystrokes can be sent on this Wayland desktop: it offers no remote desktop portal");
const QString kOwnWindowActive = QStringLiteral("The keystrokes were not sent: a window of this tool is active");
const QString kStopped = QStringLiteral("The script test was stopped");

// What a library's log callback needs; it has no arguments, so this is process-wide.
struct TLibraryRun {
  std::mutex Mutex;  // held while GetLogString runs, so the library is not unloaded meanwhile
  TScriptLibraryGetLogString GetLogString = nullptr;
  std::atomic<TMessageWindow::THandle> Window{0};
};
TLibraryRun gRun;

void SetRunningLibrary(TScriptLibraryGetLogString aGetLogString) {
  const std::lock_guard lock(gRun.Mutex);
  gRun.GetLogString = aGetLogString;
}

QString FetchLibraryLog() {
  const std::lock_guard lock(gRun.Mutex);
  if (!gRun.GetLogString) return {};
  std::vector<char16_t> buffer(kLibraryTextSize, u'\0');
  gRun.GetLogString(buffer.data(), kLibraryTextSize);
  buffer.back() = u'\0';
  return QString::fromUtf16(buffer.data());
}

bool OnUserInterfaceThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && QThread::currentThread() == application->thread();
}

// On the user-interface thread the window handles it at once. Another thread
// must not wait for that thread, which is inside the library's call: it
// fetches the text itself and leaves it with the window.
void LibraryLogCallback() {
  const TMessageWindow::THandle window = gRun.Window.load();
  if (window == 0) return;
  if (OnUserInterfaceThread()) {
    TMessageWindow::Send(window, kMessageScriptLibraryLog);
    return;
  }
  const QString text = FetchLibraryLog();
  if (!text.isEmpty()) TMessageWindow::Post(window, kMessageScriptLibraryLog, std::make_unique<TScriptLibraryLogText>(text));
}

const char16_t* Utf16(const QString& aText) { return reinterpret_cast<const char16_t*>(aText.utf16()); }

QString LibraryErrorText(TScriptLibraryGetErrorString aGetErrorString, quint16 aLanguageId) {
  std::vector<char16_t> buffer(kLibraryTextSize, u'\0');
  aGetErrorString(buffer.data(), kLibraryTextSize, aLanguageId);
  buffer.back() = u'\0';
  return QString::fromUtf16(buffer.data());
}

}  // namespace

TScreenpopExecuter2014::TScreenpopExecuter2014()
    : mMacroBaseWebUrl(TSystemSettings::Value(QStringLiteral("MacroBaseWebUrl"))), mStartWaitMs(kStartWaitMs) {}

TScreenpopExecuter2014::~TScreenpopExecuter2014() = default;

void TScreenpopExecuter2014::SetLogWindow(TMessageWindow::THandle aWindow) { gRun.Window.store(aWindow); }

void TScreenpopExecuter2014::PrepareScriptRecord(TScript& aScriptRecord, const TFields& aRecognitionFields,
                                                 const TFields& aCallFields) {
  PrepareScriptFields(aScriptRecord, aRecognitionFields, aCallFields, nullptr);
}

void TScreenpopExecuter2014::PrepareScriptRecord(
    TScript& aScriptRecord, const TFields& aRecognitionFields, const TFields& aCallFields,
    const TVantiro2014CommunicationReplicatorDatasourceFieldRecordArray& aDatasourceFields) {
  PrepareScriptFields(aScriptRecord, aRecognitionFields, aCallFields, &aDatasourceFields);
}

QString TScreenpopExecuter2014::ExecutePopup(const TScript& aScriptRecord) {
  const TScript script = aScriptRecord;
  switch (script.ScriptType) {
    case eVantiro2014CommunicationReplicatorScriptTypeCSD:
      return ExecuteScriptLibrary(script);
    case eVantiro2014CommunicationReplicatorScriptTypeFindApplication:
      return ExecuteFindApplication(script);
    case eVantiro2014CommunicationReplicatorScriptTypeOpenApplication:
      return ExecuteStartApplication(script, script.ApplicationArguments);
    case eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage:
      return ExecuteOpenWebPage(script);
    default:
      return kIllegalType;
  }
}

QString TScreenpopExecuter2014::ExecutePopupFromScreenpopUrl(const QString& aScreenpopUrl, const QString& aEmail) {
  TScript script = ScriptFromScreenpopAddress(aScreenpopUrl);
  SetIdentifierValue(script.CallFields, QStringLiteral("Email"), aEmail);
  return ExecutePopup(script);
}

QString TScreenpopExecuter2014::ExecutePopupFromCommandLine(const QStringList& aArguments) {
  const QString result = ExecutePopup(ScriptFromScreenpopAddress(aArguments.join(u' ')));
  if (!result.isEmpty())
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(),
                          QStringLiteral("Unable to execute screenpop. ") + result);
  return result;
}

void TScreenpopExecuter2014::DllCallbackProc(const TMessagePayload* aPayload) {
  const auto* fetched = dynamic_cast<const TScriptLibraryLogText*>(aPayload);
  const QString text = fetched ? fetched->Text : FetchLibraryLog();
  if (!text.isEmpty()) mLogEvent(text);
}

QString TScreenpopExecuter2014::ExecuteScriptLibrary(const TScript& aScript) {
  const QString folder = mMacroFolder.endsWith(u'/') ? mMacroFolder : mMacroFolder + u'/';
  if (aScript.CSDFileName.isEmpty()) return kNotDownloaded;
  // Checked before anything is fetched: a name must not lead out of the folder.
  if (!IsPlainMacroFileName(aScript.CSDFileName) || !HasMacroExtension(folder + aScript.CSDFileName)) return kInvalid;
  QString failure;
  const QString file = ProvideMacroFile(folder, aScript.CSDFileName, mMacroBaseWebUrl, failure);
  if (file.isEmpty()) {
    Log(kNotDownloaded + QStringLiteral(": ") + failure);
    return kNotDownloaded;
  }
  std::unique_ptr<TScriptLibrary> library = TScriptLibrary::Load(file, failure);
  if (!library) {
    Log(kNotLoaded + QStringLiteral(": ") + failure);
    return kNotLoaded;
  }
  const QString result = RunScriptLibrary(aScript, *library);
  SetRunningLibrary(nullptr);
  mAcquireSSLCSEvent();
  library.reset();
  mReleaseSSLCSEvent();
  return result;
}

QString TScreenpopExecuter2014::RunScriptLibrary(const TScript& aScript, const TScriptLibrary& aLibrary) {
  const TScriptLibrary::TExports& exports = aLibrary.Exports();
  SetRunningLibrary(exports.GetLogString);
  // Without the entry point nothing would run, and success would be a lie.
  if (!exports.ExecutePopup) return kInvalid;
  if (exports.RegisterLogCallback && exports.GetLogString) exports.RegisterLogCallback(&LibraryLogCallback);
  const QString callFields = IdentifierValueArrayToCommaText(aScript.CallFields);
  const QString recognitionFields = IdentifierValueArrayToCommaText(aScript.RecognitionFields);
  const QString parameters = IdentifierValueArrayToCommaText(aScript.CSDParams);
  if (exports.ExecutePopup(Utf16(callFields), Utf16(recognitionFields), Utf16(parameters))) return {};
  if (!exports.GetErrorString) return kLibraryFailed;
  const QString error = LibraryErrorText(exports.GetErrorString, mGetLanguageIdEvent());
  return error.isEmpty() ? kLibraryFailed : error;
}

// On a test run's own thread the text travels to the log window like a library's.
void TScreenpopExecuter2014::Log(const QString& aText) {
  const TMessageWindow::THandle window = gRun.Window.load();
  if (OnUserInterfaceThread() || window == 0)
    mLogEvent(aText);
  else
    TMessageWindow::Post(window, kMessageScriptLibraryLog, std::make_unique<TScriptLibraryLogText>(aText));
}

QString TScreenpopExecuter2014::ExecuteFindApplication(const TScript& aScript) {
  const quint64 window =
      FindApplicationWindow(OtherProgramsWindowsNow(), SearchCriterion(aScript.ApplicationCaption),
                            SearchCriterion(aScript.ApplicationExePath));
  if (window != 0) return FocusAndSendKeystrokes(aScript, window);
  if (!aScript.ApplicationStartWhenNotActive) return kNotFound;
  if (!TargetExists(aScript.ApplicationExePath)) return kNotStarted;
  return ExecuteStartApplication(aScript, QString());
}

QString TScreenpopExecuter2014::ExecuteStartApplication(const TScript& aScript, const QString& aArguments) {
  const TStartedWindowWatch watch;
  const qint64 processId = StartTarget(aScript.ApplicationExePath, aArguments);
  if (processId < 0) return kNotStarted;
  return TypeIntoStartedWindow(aScript, watch, processId);
}

// Only addresses: a bare name is a web address here, never a program on the path.
QString TScreenpopExecuter2014::ExecuteOpenWebPage(const TScript& aScript) {
  const TStartedWindowWatch watch;
  const QString failure = ShellOpenAndWait(aScript.WebPage, mStartWaitMs, [this] { return StopRequested(); });
  if (!failure.isEmpty()) {
    Log(kUrlNotOpened + QStringLiteral(": ") + failure);
    return kUrlNotOpened;
  }
  return TypeIntoStartedWindow(aScript, watch, 0);
}

// The keys go to the window the start produced, or else to one found by the
// program's name and the caption; never to whatever happens to be active.
QString TScreenpopExecuter2014::TypeIntoStartedWindow(const TScript& aScript, const TStartedWindowWatch& aWatch,
                                                      qint64 aProcessId) {
  if (aScript.KeyStrokes.isEmpty()) return {};
  Wait(kStartSettleMs);
  quint64 window = aWatch.Wait(aProcessId, mStartWaitMs, [this] { return StopRequested(); });
  if (StopRequested()) return kStopped;
  if (window == 0 && !aScript.ApplicationExePath.isEmpty())
    window = FindApplicationWindow(OtherProgramsWindowsNow(),
                                   SearchCriterion(aScript.ApplicationCaption),
                                   SearchCriterion(aScript.ApplicationExePath));
  if (window == 0) return kNoStartedWindow;
  return FocusAndSendKeystrokes(aScript, window);
}

void TScreenpopExecuter2014::Wait(int aMilliseconds) {
  for (int waited = 0; waited < aMilliseconds && !StopRequested(); waited += kWaitSliceMs)
    QThread::msleep(ulong(qMin(kWaitSliceMs, aMilliseconds - waited)));
}

QString TScreenpopExecuter2014::FocusAndSendKeystrokes(const TScript& aScript, quint64 aWindow) {
  if (!TTopLevelWindows::Focus(aWindow)) return kNoFocus;
  if (aScript.KeyStrokes.isEmpty()) return {};
  const std::unique_ptr<TSyntheticKeys> keys = CreateSyntheticKeys();
  if (!keys) return CurrentDesktopSessionKind() == TDesktopSessionKind::Wayland ? kNoKeysWayland : kNoKeys;
  // A window manager may activate a window mapped just before, after the
  // target was focused: the target gets the focus back before each keystroke.
  const qint64 targetProgram = TTopLevelWindows::ProcessId(aWindow);
  const auto guard = [this, aWindow, targetProgram]() -> QString {
    if (StopRequested()) return kStopped;
    switch (FocusHolder(aWindow, targetProgram)) {
      case TFocusHolder::eThisProgram:
        return kOwnWindowActive;
      case TFocusHolder::eOther:
        return TTopLevelWindows::Focus(aWindow) ? QString() : kNoFocus;
      case TFocusHolder::eTarget:
        return {};
    }
    return {};
  };
  return TScreenpopKeystrokes(*keys, [this](int aMilliseconds) { Wait(aMilliseconds); }, guard)
      .Send(aScript.KeyStrokes, aScript.ApplicationExePath);
}

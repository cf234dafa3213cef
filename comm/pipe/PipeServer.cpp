#include "comm/pipe/PipeServer.h"

#include "comm/pipe/PipeError.h"
#include "comm/pipe/PipeServerThread.h"
#include "platform/MessageWindow.h"

TPipeServer::TPipeServer(const QString& aPipePath, QStringConverter::Encoding aEncoding, TPipeReaderRules aRules)
    : mPipePath(aPipePath),
      mEncoding(aEncoding),
      mRules(std::move(aRules)),
      mSyncWindow(std::make_unique<TMessageWindow>()) {
  mSyncWindow->SetHandler([this](int aMessage, qintptr aWParam, qintptr) { return OnSyncMessage(aMessage, aWParam); });
  mPipeServerThread = NewThread();
}

TPipeServer::~TPipeServer() {
  mPipeServerThread.reset();
  mSyncWindow.reset();
}

bool TPipeServer::OnSyncMessage(int aMessage, qintptr aPayload) {
  const auto* payload = reinterpret_cast<const TPipeServerThreadMessage*>(aPayload);
  switch (aMessage) {
    case kMessagePipeServerLog:
      mLogEvent(payload->Text);
      return true;
    case kMessagePipeServerException:
      HandleException(payload->Text);
      return true;
    case kMessagePipeServerReceived:
      mReceivedMessageEvent(payload->Text, payload->ProcessId, payload->ExecutablePath);
      return true;
    default:
      return false;
  }
}

void TPipeServer::HandleException(const QString& aText) {
  ReportException(aText);
  ReplaceThread();
}

void TPipeServer::ReportException(const QString& aText) {
  const QString text = QStringLiteral("EXCEPTION in PIPESERVER. Message: ") + aText;
  mLogEvent(text);
  mExceptionEvent(text);
}

std::unique_ptr<TPipeServerThread> TPipeServer::NewThread() {
  return std::make_unique<TPipeServerThread>(mPipePath, mEncoding, mSyncWindow->Handle(), mRules);
}

void TPipeServer::ReplaceThread() {
  mPipeServerThread.reset();
  try {
    mPipeServerThread = NewThread();
  } catch (const EPipeError& aError) {
    ReportException(aError.Text());
  }
}

#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "tests/EventLoopWait.h"
#include "tests/IsolatedUserEnvironment.h"

// An isolated user with the development trust: pipes in a temporary folder,
// the build's signing authority and signer accepted. Tool, simulator and
// peers started from here share this settings file and machine key.
class TPipeTestEnvironment : public TIsolatedUserEnvironment {
 public:
  TPipeTestEnvironment();
  QString PipeFolder() const { return QString::fromUtf8(Path("pipes")); }
};

// The development signing folder of this build tree and its tool.
QString DevSigningFile(const QString& aName);
bool RunDevSigning(const QStringList& aArguments);
// The signer name the build's settings accept.
QString DevSignerName();

// Proves by order, not by time, that the user-interface thread is free: posts
// aTurns events to it one after the other and tells whether aOutstanding() still
// held when each of them ran.
bool UiTurnsWhile(const std::function<bool()>& aOutstanding, int aTurns = 3);
// Waits until thread aThreadId of this process sits in poll(), so that a test
// acts only once a writer has reached its wait. False when it never got there.
bool WaitUntilThreadPolls(qint64 aThreadId, int aMs = 30000);

// How a copy of a program is signed for a test.
enum class TSigning { eUnsigned, eDevelopment, eOtherSigner, eOtherAuthority };

// A copy of a program in its own folder, signed as asked.
class TSignedCopy {
 public:
  TSignedCopy(const QString& aProgram, TSigning aSigning);
  QString File() const { return mFile; }
  bool Ready() const { return mReady; }

 private:
  QTemporaryDir mFolder;
  QString mFile;
  bool mReady = false;
};

// A started program whose output is collected.
class TRunningProgram {
 public:
  TRunningProgram(const QString& aProgram, const QStringList& aArguments);
  ~TRunningProgram();
  bool WaitForOutput(const QString& aText, int aMs = 30000);
  QString Output();
  qint64 ProcessId() const { return mProcess.processId(); }
  QProcess& Process() { return mProcess; }

 private:
  QProcess mProcess;
  QString mOutput;
};

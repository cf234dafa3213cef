// A small program for the other end of a pipe, for the tests of the writer and
// reader checks; the tests run copies of it signed in different ways.
//   pipe-test-peer write <pipe name> <message>   writes without checking the reader
//   pipe-test-peer serve <pipe name>             prints "ready", then "received <message>" per message
//   pipe-test-peer exec-write <pipe name> <message> <program>
//       connects and writes the first half of the message; once the reader has
//       taken it, starts <program> in the same process to write the rest
//   pipe-test-peer write-rest <socket> <message> the second half of exec-write
#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStringEncoder>
#include <chrono>
#include <cstdio>
#include <thread>

#include "comm/pipe/PipeClient.h"
#include "comm/pipe/PipeError.h"
#include "comm/pipe/PipeNames.h"
#include "comm/pipe/PipeServer.h"
#include "comm/pipe/PipeSocket.h"

namespace {

void Print(const QString& aLine) {
  std::printf("%s\n", qPrintable(aLine));
  std::fflush(stdout);
}

QByteArray Utf16(const QString& aText) {
  QStringEncoder encoder(QStringConverter::Utf16LE);
  return encoder(aText);
}

int Write(const QString& aPipeName, const QString& aMessage) {
  try {
    TPipeClient client(PipeSocketPath(aPipeName));
    client.Open();
    client.Write(Utf16(aMessage));
  } catch (const EPipeError& aError) {
    Print(QStringLiteral("failed ") + aError.Text());
    return 1;
  }
  Print(QStringLiteral("written"));
  return 0;
}

int Serve(const QString& aPipeName) {
  try {
    TPipeServer server(ServerPipeSocketPath(aPipeName), QStringConverter::Utf16LE);
    server.SetOnReceivedMessage(
        [](const QString& aMessage, qint64, const QString&) { Print(QStringLiteral("received ") + aMessage); });
    Print(QStringLiteral("ready"));
    return QCoreApplication::exec();
  } catch (const EPipeError& aError) {
    Print(QStringLiteral("failed ") + aError.Text());
    return 1;
  }
}

// Until the reader has taken everything written so far (nothing left queued).
bool WaitUntilTaken(int aSocket) {
  for (int i = 0; i < 1000; ++i) {
    int queued = 0;
    if (::ioctl(aSocket, SIOCOUTQ, &queued) != 0) return false;
    if (queued == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

int ExecWrite(const QString& aPipeName, const QString& aMessage, const QString& aProgram) {
  int error = 0;
  TPipeSocket socket = TPipeSocket::Connect(PipeSocketPath(aPipeName), error);
  const QByteArray first = Utf16(aMessage.left(aMessage.size() / 2));
  if (!socket.IsValid() || socket.WriteAll(first.constData(), first.size(), error) != first.size() ||
      !WaitUntilTaken(socket.Handle())) {
    Print(QStringLiteral("failed to write the first half"));
    return 1;
  }
  ::fcntl(socket.Handle(), F_SETFD, 0);  // the socket stays open across the exec
  const QByteArray program = aProgram.toLocal8Bit();
  const QByteArray handle = QByteArray::number(socket.Handle());
  const QByteArray rest = aMessage.mid(aMessage.size() / 2).toUtf8();
  ::execl(program.constData(), program.constData(), "write-rest", handle.constData(), rest.constData(), nullptr);
  Print(QStringLiteral("failed to start ") + aProgram);
  return 1;
}

int WriteRest(const QString& aSocket, const QString& aMessage) {
  const TPipeSocket socket(aSocket.toInt());
  const QByteArray rest = Utf16(aMessage);
  int error = 0;
  socket.WriteAll(rest.constData(), rest.size(), error);
  socket.ShutdownSending();
  socket.ReadAcknowledgement(10000);
  Print(error == 0 ? QStringLiteral("written") : QStringLiteral("failed ") + SystemErrorText(error));
  return error == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const QString command = arguments.value(1);
  if (arguments.size() == 4 && command == QLatin1String("write")) return Write(arguments[2], arguments[3]);
  if (arguments.size() == 3 && command == QLatin1String("serve")) return Serve(arguments[2]);
  if (arguments.size() == 5 && command == QLatin1String("exec-write"))
    return ExecWrite(arguments[2], arguments[3], arguments[4]);
  if (arguments.size() == 4 && command == QLatin1String("write-rest")) return WriteRest(arguments[2], arguments[3]);
  Print(QStringLiteral("usage: pipe-test-peer write <pipe> <message> | serve <pipe> | "
                       "exec-write <pipe> <message> <program> | write-rest <socket> <message>"));
  return 2;
}

#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class SSLServer;
}

// A real HTTPS server on 127.0.0.1 for the transport tests: a few fixed
// routes, started on a free port in its own thread.
//   /echo         answers 200 with "<method>|<Authorization header>|<Content-Type>|<body>"
//   /status/<n>   answers status n with the body given in the query "?body=..."
//   /hang         answers only when released (or after 60 s)
//   /agent        answers "<HTTP version>|<User-Agent>|<Accept>"
//   /query        (POST) answers "<raw query>|<body>"
//   /moved        redirects to /echo
//   /elsewhere    redirects to the address "?to=..." with the status "&status=..."
// It counts every request that reaches it, whatever its route.
class THttpsTestServer {
 public:
  // aBindAddress: another loopback address than 127.0.0.1 reaches a server
  // whose certificate does not name it.
  THttpsTestServer(const QString& aCertificateFile, const QString& aKeyFile, const char* aBindAddress = "127.0.0.1");
  ~THttpsTestServer();

  int Port() const { return mPort; }
  QString Url(const QString& aPath) const;
  void ReleaseHangingRequests();

  // Requests that reached the server so far.
  int RequestCount() const { return mRequestCount; }
  // Blocks until this many requests to /hang are being held (false after 20 s).
  bool WaitForHangingRequests(int aCount);

 private:
  std::unique_ptr<httplib::SSLServer> mServer;
  std::thread mThread;
  int mPort = 0;
  std::atomic<int> mRequestCount = 0;
  std::mutex mMutex;
  std::condition_variable mRelease;
  std::condition_variable mHangingChanged;
  bool mReleased = false;
  int mHanging = 0;
};

// The development signing folder of this build tree and its tool.
QString DevSigningFile(const QString& aName);
// Runs the dev-signing tool; false when it fails.
bool RunDevSigning(const QStringList& aArguments);

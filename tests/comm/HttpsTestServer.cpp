/*
 * Runs an HTTPS server in a background thread for the transport tests and starts the development
 * signing tool for them. The constructor registers the routes, binds the port, starts the thread
 * and returns once the server is running, so a caller can send requests at once. Handlers run on
 * the server's own threads: the request count is atomic, and the state of held requests is guarded
 * by mMutex and announced through two condition variables. The destructor releases held requests,
 * stops the server and joins the thread.
 */
#include "tests/comm/HttpsTestServer.h"

#include <QProcess>
#include <httplib.h>

THttpsTestServer::THttpsTestServer(const QString& aCertificateFile, const QString& aKeyFile, const char* aBindAddress)
    : mServer(std::make_unique<httplib::SSLServer>(aCertificateFile.toLocal8Bit().constData(),
                                                   aKeyFile.toLocal8Bit().constData())) {
  mServer->Get("/echo", [](const httplib::Request& aRequest, httplib::Response& aResponse) {
    aResponse.set_content(aRequest.method + "|" + aRequest.get_header_value("Authorization") + "|" +
                              aRequest.get_header_value("Content-Type") + "|" + aRequest.body,
                          "text/plain; charset=utf-8");
  });
  const auto echo = [](const httplib::Request& aRequest, httplib::Response& aResponse) {
    aResponse.set_content(aRequest.method + "|" + aRequest.get_header_value("Authorization") + "|" +
                              aRequest.get_header_value("Content-Type") + "|" + aRequest.body,
                          "text/plain; charset=utf-8");
  };
  mServer->Post("/echo", echo);
  mServer->Put("/echo", echo);
  mServer->Delete("/echo", echo);
  mServer->Get("/agent", [](const httplib::Request& aRequest, httplib::Response& aResponse) {
    aResponse.set_content(aRequest.version + "|" + aRequest.get_header_value("User-Agent") + "|" +
                              aRequest.get_header_value("Accept"),
                          "text/plain");
  });
  mServer->Post("/query", [](const httplib::Request& aRequest, httplib::Response& aResponse) {
    // Works on the raw target instead of the decoded parameters, so escapes come back as they were
    // sent: "/query?a=%20" yields "a=%20". Without a question mark the query part is empty.
    const size_t question = aRequest.target.find('?');
    aResponse.set_content((question == std::string::npos ? std::string() : aRequest.target.substr(question + 1)) +
                              "|" + aRequest.body,
                          "text/plain");
  });
  mServer->Get("/moved", [](const httplib::Request&, httplib::Response& aResponse) {
    aResponse.set_redirect("/echo");
  });
  // Moves any request to the address in "to" with the status in "status".
  const auto elsewhere = [](const httplib::Request& aRequest, httplib::Response& aResponse) {
    // The address in "to" is decoded before use, so callers must percent-encode it. std::stoi
    // throws when "status" is absent or not a number, so a test has to pass both.
    aResponse.set_redirect(aRequest.get_param_value("to"), std::stoi(aRequest.get_param_value("status")));
  };
  mServer->Get("/elsewhere", elsewhere);
  mServer->Post("/elsewhere", elsewhere);
  mServer->Put("/elsewhere", elsewhere);
  mServer->Get(R"(/status/(\d+))", [](const httplib::Request& aRequest, httplib::Response& aResponse) {
    aResponse.status = std::stoi(aRequest.matches[1]);
    aResponse.set_content(aRequest.get_param_value("body"), "application/json");
  });
  mServer->Get("/hang", [this](const httplib::Request&, httplib::Response& aResponse) {
    // The count is raised under the lock and announced before waiting, so WaitForHangingRequests
    // sees the request once it is really held. Waiting gives the lock back, which lets several
    // requests hang at once. mReleased is never reset, so after a release later calls to /hang
    // answer immediately.
    std::unique_lock lock(mMutex);
    ++mHanging;
    mHangingChanged.notify_all();
    mRelease.wait_for(lock, std::chrono::seconds(60), [this] { return mReleased; });
    --mHanging;
    aResponse.set_content("late", "text/plain");
  });
  // Runs before a route is chosen, so a request held by /hang is already counted. Returning
  // Unhandled lets the normal routing go on.
  mServer->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
    ++mRequestCount;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Binding happens before the thread starts, so the port is known to the caller and already taken
  // when the constructor returns.
  mPort = mServer->bind_to_any_port(aBindAddress);
  mThread = std::thread([this] { mServer->listen_after_bind(); });
  while (!mServer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

THttpsTestServer::~THttpsTestServer() {
  // Has to come first: a handler still waiting in /hang could otherwise hold up the shutdown for
  // as long as 60 seconds.
  ReleaseHangingRequests();
  mServer->stop();
  mThread.join();
}

QString THttpsTestServer::Url(const QString& aPath) const {
  // The path is inserted last, so percent escapes in it, such as %20, are not searched for place
  // markers by another arg call.
  return QStringLiteral("https://localhost:%1%2").arg(mPort).arg(aPath);
}

void THttpsTestServer::ReleaseHangingRequests() {
  {
    // The flag changes under the mutex so that a handler between testing it and falling asleep
    // cannot miss the notification that follows.
    std::lock_guard lock(mMutex);
    mReleased = true;
  }
  mRelease.notify_all();
}

bool THttpsTestServer::WaitForHangingRequests(int aCount) {
  std::unique_lock lock(mMutex);
  // Counts the requests held at this moment. One whose client has given up still counts until its
  // handler ends.
  return mHangingChanged.wait_for(lock, std::chrono::seconds(20), [&] { return mHanging >= aCount; });
}

QString DevSigningFile(const QString& aName) { return QStringLiteral(RCT_DEV_SIGNING_DIR "/") + aName; }

bool RunDevSigning(const QStringList& aArguments) {
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The signing tool learns through this variable where the timestamp program is.
  environment.insert(QStringLiteral("RCT_CMS_TIMESTAMP"), QStringLiteral(RCT_CMS_TIMESTAMP_TOOL));
  tool.setProcessEnvironment(environment);
  tool.start(QStringLiteral(RCT_DEV_SIGNING_TOOL), aArguments);
  // False covers a tool that did not start, ran longer than 60 seconds, crashed or returned a
  // non-zero exit code.
  return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

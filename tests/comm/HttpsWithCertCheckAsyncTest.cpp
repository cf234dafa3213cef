/*
 * Tests the queues that perform HTTPS requests one after another and report each outcome to a
 * listener. The listener is called on the main thread, so a test queues its requests and then runs
 * the event loop until enough results have arrived. The two queue classes are compared in how they
 * word errors, and both hand back a caller's default result when a request fails. Destroying a
 * queue is tested for waiting on the request in progress and dropping the pending ones.
 */
#include <QThread>
#include <future>
#include <gtest/gtest.h>
#include <thread>

#include "comm/HttpsWithCertCheckAsync.h"
#include "comm/HttpsWithCertCheckAsyncWithErrors.h"
#include "tests/comm/TransportEnvironment.h"
#include "tests/scripts/QStringPrinting.h"

namespace {

// What the listener was told about one request, kept so that a test can check it after the event
// loop has run.
struct TResult {
  qint32 Identifier;
  QString Response;
  QString Error;
  qint32 ResponseCode = 0;
};

class QueueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UseBuiltLibrary(); }
  void SetUp() override { mServer = StartDevServer(); }

  // Works for both queue classes. The lambda holds the fixture, which outlives the queues because
  // they are local to the test bodies. It needs no lock, since the listener runs on the main
  // thread.
  template <typename TQueue>
  void Listen(TQueue& aQueue) {
    aQueue.SetOnResponse([this](qint32 aIdentifier, const QString& aResponse, const QString& aError, qint32 aCode) {
      mResults.push_back({aIdentifier, aResponse, aError, aCode});
    });
  }
  bool WaitFor(std::size_t aCount) {
    // Reaching the count is enough to stop waiting, so a test that cares about surplus results has
    // to compare the size itself.
    return ProcessEventsUntil([&] { return mResults.size() >= aCount; });
  }

  std::unique_ptr<THttpsTestServer> mServer;
  std::vector<TResult> mResults;
};

TEST_F(QueueTest, ResponsesArriveInQueueOrderOnTheUserInterfaceThread) {
  THttpsWithCertCheckAsync queue;
  std::vector<bool> onMainThread;
  queue.SetOnResponse([&](qint32 aIdentifier, const QString& aResponse, const QString& aError, qint32 aCode) {
    mResults.push_back({aIdentifier, aResponse, aError, aCode});
    onMainThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
  });
  // The two empty strings are the content type and the default result. The expected texts below
  // show that an empty content type goes out as application/json.
  queue.PostBearerAuth(5, mServer->Url("/echo"), "first", "tok", "", "", 5000);
  queue.GetBasicAuth(6, mServer->Url("/echo"), "u", "p", "", "", 5000);
  queue.GetBearerAuth(7, mServer->Url("/echo"), "tok", "", "", 5000);
  queue.DeleteNoAuth(8, mServer->Url("/echo"), "", "", 5000);
  ASSERT_TRUE(WaitFor(4));
  ASSERT_EQ(mResults.size(), 4u);
  EXPECT_EQ(mResults[0].Identifier, 5);
  EXPECT_EQ(mResults[0].Response, "POST|Bearer tok|application/json|first");
  EXPECT_EQ(mResults[1].Identifier, 6);
  EXPECT_EQ(mResults[1].Response, "GET|Basic dTpw|application/json|");  // both parameters: Basic
  EXPECT_EQ(mResults[2].Response, "GET|Bearer tok|application/json|");  // only the first: Bearer
  EXPECT_EQ(mResults[3].Response, "DELETE||application/json|");
  for (const TResult& result : mResults) EXPECT_TRUE(result.Error.isEmpty());
  EXPECT_EQ(onMainThread, std::vector<bool>(4, true));
}

TEST_F(QueueTest, UserErrorWording) {
  THttpsWithCertCheckAsyncWithErrors queue;
  Listen(queue);
  std::vector<QString> logs;
  queue.SetOnLog([&](const QString& aMessage) { logs.push_back(aMessage); });
  queue.GetBearerAuth(1, mServer->Url("/status/404"), "t", "", "", 5000);
  queue.GetBearerAuth(2, mServer->Url("/status/404?body=no%20such%20table"), "t", "", "", 5000);
  // The server holds this request far longer than 800 ms, so the time-out ends it. The fourth
  // request still follows, as a failure does not stop the queue.
  queue.GetBearerAuth(3, mServer->Url("/hang"), "t", "", "", 800);
  queue.GetBearerAuth(4, mServer->Url("/status/418?body=teapot"), "t", "", "fallback", 5000);
  ASSERT_TRUE(WaitFor(4));
  // The user sees the reason phrase, followed by " - " and the body when there is one.
  EXPECT_EQ(mResults[0].Error, "Not Found");
  EXPECT_EQ(mResults[1].Error, "Not Found - no such table");
  EXPECT_EQ(mResults[2].Error, "Connect timeout");
  EXPECT_EQ(mResults[3].Error, " - teapot");  // a code without a reason phrase
  EXPECT_EQ(mResults[3].Response, "fallback");
  EXPECT_TRUE(mResults[0].Response.isEmpty());
  // The status reaches the listener, so a refused token can be told from a lost connection.
  EXPECT_EQ(mResults[0].ResponseCode, 404);
  EXPECT_EQ(mResults[2].ResponseCode, 0);
  EXPECT_EQ(mResults[3].ResponseCode, 418);
  // The log lines are waited for separately, because the arrival of the fourth result does not
  // tell whether all log lines are in.
  ASSERT_TRUE(ProcessEventsUntil([&] { return logs.size() >= 4; }));
  EXPECT_EQ(logs[0], "Error querying " + mServer->Url("/status/404") +
                         ". ResponseStatus=ProtocolError, ResponseCode=Not Found, ResponseBody=");
}

TEST_F(QueueTest, PlainErrorWordingAndTheDefaultResult) {
  THttpsWithCertCheckAsync queue;
  Listen(queue);
  const QString url = mServer->Url("/status/404?body=gone");
  queue.GetNoAuth(2000, url, "", "{\"Status\":\"Idle\"}", 5000);
  ASSERT_TRUE(WaitFor(1));
  EXPECT_EQ(mResults[0].Identifier, 2000);
  // The caller gets its default text as the response and the error beside it, so an answer in
  // Response alone does not prove success.
  EXPECT_EQ(mResults[0].Response, "{\"Status\":\"Idle\"}");
  EXPECT_EQ(mResults[0].Error,
            "Error querying " + url + ". ResponseStatus=ProtocolError, ResponseCode=Not Found, ResponseBody=gone");
}

TEST_F(QueueTest, DestroyingWaitsForTheRequestOnTheWireAndDropsTheRest) {
  auto queue = std::make_unique<THttpsWithCertCheckAsync>();
  Listen(*queue);
  queue->GetNoAuth(1, mServer->Url("/hang"), "", "", 60000);
  queue->GetNoAuth(2, mServer->Url("/echo"), "", "", 5000);
  queue->GetNoAuth(3, mServer->Url("/echo"), "", "", 5000);
  ASSERT_TRUE(mServer->WaitForHangingRequests(1));  // the first is on the wire

  // The server answers only once destroying has begun, so destroying cannot
  // be over before that answer unless it left the request behind.
  std::atomic<int> steps = 0;
  int answeredAt = 0;
  std::promise<void> destroying;
  std::thread answerer([&] {
    destroying.get_future().wait();
    answeredAt = ++steps;
    mServer->ReleaseHangingRequests();
  });
  // Signalled just before the reset, because the reset blocks this thread until the server has
  // answered.
  destroying.set_value();
  queue.reset();
  const int destroyedAt = ++steps;
  // answeredAt is a plain int written by the other thread, so the join must come before it is
  // read.
  answerer.join();
  EXPECT_LT(answeredAt, destroyedAt);  // it waited for the request on the wire
  EXPECT_EQ(mServer->RequestCount(), 1);  // the pending two never left

  // Runs what may still be posted to the main thread, so a result delivered after the queue is
  // gone would show up in the check below.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(mResults.empty());  // nothing arrives after destroy
}

TEST(QueueRequests, AnUnknownCommandTypeIsNotSent) {
  THttpsWithCertCheckAsyncThreadRequestRecord request;
  request.CommandType = eHttpCommandHead;
  request.Url = "https://localhost:1/";
  // Calls the function directly, without a queue. The body tells this refusal apart from an
  // attempt to connect to the port, which would fail in another way.
  const auto response = PerformRequestRecord(request);
  EXPECT_EQ(response.ResponseStatus, eHttpsWithCertCheckResponseStatusUnknownError);
  EXPECT_EQ(response.ResponseBody, "Invalid commandtype");
}

}  // namespace

/*
 * Checks HTTP GET requests that run alongside the frame loop, against a small server in the same
 * process. HttpGet::Send returns a handle at once; the request then advances as the world is
 * stepped, and the handle's response moves from Pending to a final outcome. The handle can be
 * polled, or awaited from a task as Fetcher does. Since the server works on its own thread, the
 * tests step until a condition holds and don't count frames, and routes that hold their answer
 * keep a request pending for as long as a test needs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"
#include "support/TestWorld.h"

using engine::HttpClient;
using engine::HttpGet;
using engine::HttpOutcome;
using engine::HttpResponse;
using testing_support::LocalHttpServer;
using testing_support::TestWorld;

namespace {

// The test server is on 127.0.0.1: keep a proxy of the machine out of it.
engine::HttpGetOptions Direct() { return engine::HttpGetOptions{.useSystemProxy = false}; }

// Steps frames until `done` holds. The server answers from its own thread, so the bound is a
// generous amount of real time, not a frame count; it is never a timing assertion.
bool StepUntil(TestWorld& world, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The condition is tested before the deadline and before any step, so a request that has already
  // ended costs no frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.Step();
    // Gives the server thread a chance to run between frames.
    std::this_thread::yield();
  }
  return true;
}

// Fetches a URL from a task, the way game code does.
class Fetcher : public engine::Component {
 public:
  Fetcher(std::string url, std::shared_ptr<HttpResponse> result)
      : url_(std::move(url)), result_(std::move(result)) {}
  void Start() override { StartTask(Fetch()); }

 private:
  // The response is shared with the test, which watches it from outside; it changes only when the
  // await has finished.
  engine::Task Fetch() { *result_ = co_await HttpGet::Send(url_, Direct()); }
  std::string url_;
  std::shared_ptr<HttpResponse> result_;
};

struct Net {
  Net() {
    world.LoadScene("S", [](engine::Scene&) {});
  }
  TestWorld world;
  LocalHttpServer server;
};

}  // namespace

TEST(HttpGet, ATaskAwaitsTheAnswerAcrossFrames) {
  Net net;
  // The body holds non-ASCII text to show that its bytes come through unchanged.
  net.server.Route("/getIp", {.body = "{\"code\":0,\"data\":{\"city\":\"深圳市\"}}"});
  auto result = std::make_shared<HttpResponse>();
  net.world.scene().CreateRoot("lookup").AddComponent<Fetcher>(net.server.Url("/getIp"), result);
  ASSERT_TRUE(StepUntil(net.world, [&] { return result->done(); }));
  EXPECT_EQ(result->outcome, HttpOutcome::Succeeded);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, "{\"code\":0,\"data\":{\"city\":\"深圳市\"}}");
  EXPECT_EQ(result->error, "");
  EXPECT_EQ(net.server.RequestsFor("/getIp"), 1);
  // A finished request no longer counts as active.
  EXPECT_EQ(HttpClient::Current()->activeCount(), 0u);
}

TEST(HttpGet, ErrorAnswersAndUnreachableServersEndWithTheirReason) {
  Net net;
  net.server.Route("/broken", {.status = 500, .reason = "Internal Server Error", .body = "oops"});
  // Declared outside the loop so that its port keeps refusing until the last row has run.
  testing_support::RefusingPort refusing;
  struct Case {
    std::string url;
    HttpOutcome outcome;
    // 0 where no HTTP answer came back at all, as in the transport errors.
    long status;
    std::string body;
    std::string error;  // a part of it
  };
  const Case cases[] = {
      {net.server.Url("/missing"), HttpOutcome::HttpError, 404, "no such page", "HTTP/1.1 404 Not Found"},
      {net.server.Url("/broken"), HttpOutcome::HttpError, 500, "oops", "HTTP/1.1 500 Internal Server Error"},
      {refusing.Url("/getIp"), HttpOutcome::TransportError, 0, "", "connect"},
      {"ftp://127.0.0.1/file", HttpOutcome::TransportError, 0, "", "not supported"},
      {"not a url at all", HttpOutcome::TransportError, 0, "", ""},
  };
  for (const Case& c : cases) {
    HttpGet request = HttpGet::Send(c.url, Direct());
    ASSERT_TRUE(StepUntil(net.world, [&] { return request.done(); })) << c.url;
    const HttpResponse& r = request.response();
    EXPECT_EQ(r.outcome, c.outcome) << c.url << ": " << r.error;
    EXPECT_EQ(r.status, c.status) << c.url;
    EXPECT_EQ(r.body, c.body) << c.url;
    EXPECT_FALSE(r.error.empty()) << c.url;
    // An empty expected text is found at position 0 in any string, so for the last row only the
    // check for a non-empty error counts.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.url << ": " << r.error;
  }
}

TEST(HttpGet, ASlowAnswerIsPolledWhileFramesGoOn) {
  Net net;
  net.server.Route("/slow", {.body = "at last", .holdUntilReleased = true});
  HttpGet request = HttpGet::Send(net.server.Url("/slow"), Direct());
  // Waits until the server has seen the request, so that the pending state below comes from the
  // held answer and not from a connection still being made.
  ASSERT_TRUE(StepUntil(net.world, [&] { return net.server.RequestsFor("/slow") == 1; }));
  // The server sits on the answer; frames keep coming and the request stays pending.
  int frame = net.world.engine().timeline().frameCount();
  net.world.Step(30);
  EXPECT_EQ(net.world.engine().timeline().frameCount(), frame + 30);
  EXPECT_FALSE(request.done());
  EXPECT_EQ(request.response().outcome, HttpOutcome::Pending);
  net.server.Release();
  ASSERT_TRUE(StepUntil(net.world, [&] { return request.done(); }));
  EXPECT_TRUE(request.response().ok()) << request.response().error;
  EXPECT_EQ(request.response().body, "at last");
}

TEST(HttpGet, CancelledOrAbandonedRequestsStop) {
  Net net;
  net.server.Route("/slow", {.body = "late", .holdUntilReleased = true});
  HttpClient& client = *HttpClient::Current();

  HttpGet cancelled = HttpGet::Send(net.server.Url("/slow"), Direct());
  // A copy refers to the same request, so cancelling through it ends the original too.
  HttpGet copy = cancelled;
  copy.Cancel();
  net.world.Step();
  EXPECT_EQ(cancelled.response().outcome, HttpOutcome::Cancelled);
  EXPECT_EQ(client.activeCount(), 0u);

  // The temporary handle is gone at the end of this statement, yet the request is counted until
  // the next step lets the client drop it.
  HttpGet::Send(net.server.Url("/slow"), Direct());  // nobody keeps the handle
  EXPECT_EQ(client.activeCount(), 1u);
  net.world.Step();
  EXPECT_EQ(client.activeCount(), 0u);
  net.server.Release();
}

TEST(HttpGet, TimeoutsAndOversizedAnswersFailTheRequest) {
  Net net;
  net.server.Route("/slow", {.body = "late", .holdUntilReleased = true});
  net.server.Route("/big", {.body = std::string(100, 'x')});
  engine::HttpGetOptions impatient = Direct();
  // The route holds its answer back, so the timeout is what ends this request.
  impatient.timeoutSeconds = 0.1f;
  HttpGet slow = HttpGet::Send(net.server.Url("/slow"), impatient);
  engine::HttpGetOptions small = Direct();
  // The body has 100 bytes, ten times the limit.
  small.maxBodyBytes = 10;
  HttpGet big = HttpGet::Send(net.server.Url("/big"), small);
  ASSERT_TRUE(StepUntil(net.world, [&] { return slow.done() && big.done(); }));
  EXPECT_EQ(slow.response().outcome, HttpOutcome::TransportError);
  // Leaves out the first letter so that "Timeout" and "timeout" both match.
  EXPECT_NE(slow.response().error.find("imeout"), std::string::npos) << slow.response().error;
  EXPECT_EQ(big.response().outcome, HttpOutcome::TransportError);
  EXPECT_NE(big.response().error.find("larger than 10 bytes"), std::string::npos) << big.response().error;
  net.server.Release();
}

TEST(HttpGet, WithoutAClientOrAfterItShutsDownRequestsEndAtOnce) {
  LocalHttpServer server;
  server.Route("/slow", {.body = "late", .holdUntilReleased = true});
  // Declared outside both blocks so that it outlives the world whose client serves it.
  HttpGet pending;
  {
    engine::Engine bare;  // no modules at all
    // Fails inside Send: the outcome is there without a single frame.
    HttpGet nothing = HttpGet::Send(server.Url("/slow"), Direct());
    EXPECT_EQ(nothing.response().outcome, HttpOutcome::TransportError);
    EXPECT_NE(nothing.response().error.find("no HTTP client"), std::string::npos);
  }
  {
    TestWorld world;
    pending = HttpGet::Send(server.Url("/slow"), Direct());
    world.Step();
    EXPECT_FALSE(pending.done());
  }
  // Tearing down the world cancelled the request, and the handle can still be read without its
  // client.
  EXPECT_EQ(pending.response().outcome, HttpOutcome::Cancelled);
  // A handle that was never sent counts as done, so a loop waiting on it ends.
  EXPECT_TRUE(HttpGet().done());
  server.Release();
}

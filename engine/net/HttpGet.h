#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// Settings of one request. HTTPS always checks the server's certificate and host name.
struct HttpGetOptions {
  float connectTimeoutSeconds = 10.0f;  // real seconds to get a connection (incl. TLS)
  float timeoutSeconds = 30.0f;         // real seconds for the whole request
  long maxRedirects = 5;                // redirects followed; 0: none
  std::size_t maxBodyBytes = 8u << 20;  // a longer answer fails the request
  std::vector<std::string> headers;     // extra request headers, "Name: value"
  bool useSystemProxy = true;           // honour http_proxy / https_proxy / no_proxy
};

// One HTTP GET, run by the engine's HttpClient without ever blocking a frame. A handle: copies
// share the request. The request runs while any handle (or a task awaiting it) holds it; when
// the last one is dropped it is abandoned. Main thread only.
//
// From a task:
//
//   engine::Task AskCity() {
//     engine::HttpResponse reply = co_await engine::HttpGet::Send("https://example.com/getIp");
//     if (!reply.ok()) { engine::LogError("lookup failed: " + reply.error); co_return; }
//     ...
//   }
//
// or by polling `done()` from Update.
class HttpGet {
 public:
  // Starts a request on the current engine's HttpClient. Without one the handle is done at once
  // with a TransportError saying so.
  static HttpGet Send(std::string url, const HttpGetOptions& options = {});

  // An empty handle: done, with a TransportError "no request".
  HttpGet() = default;

  bool done() const;
  const HttpResponse& response() const;
  const std::string& url() const;
  // Stops the request; it ends as Cancelled at the client's next poll (unless it ended before).
  void Cancel();

  // `co_await request` suspends the task until the request is done and gives its response.
  struct Awaiter {
    std::shared_ptr<const void> keepAlive;
    const HttpResponse* response = nullptr;
    bool await_ready() const noexcept { return response->done(); }
    void await_suspend(Task::Handle h) const;
    HttpResponse await_resume() const { return *response; }
  };
  Awaiter operator co_await() const;

 private:
  friend class HttpClient;
  struct State {
    std::string url;
    HttpResponse response;
    bool cancelRequested = false;
  };
  explicit HttpGet(std::shared_ptr<State> state) : state_(std::move(state)) {}
  static HttpGet Failed(std::string url, std::string error);

  std::shared_ptr<State> state_;
};

}  // namespace engine

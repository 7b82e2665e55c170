#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/net/HttpGet.h"

namespace engine {

// Runs the engine's HTTP requests on one libcurl multi handle, polled once per frame at the
// start of the frame (before Update, so a finished request is seen by the game in the same
// frame). A poll only moves data that is already there; it never waits for the network.
class HttpClient final : public EngineModule {
 public:
  HttpClient();
  ~HttpClient() override;  // ends every running request as Cancelled
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The current engine's client, or null when it has none.
  static HttpClient* Current();

  HttpGet Get(std::string url, const HttpGetOptions& options = {});

  // Moves every request on as far as it can without waiting, and completes those that ended,
  // were cancelled or lost their last handle.
  void Poll();
  std::size_t activeCount() const;

  void OnInput(Engine&) override { Poll(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

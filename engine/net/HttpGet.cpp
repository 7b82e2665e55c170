/*
 * Implements the request handle, a shared pointer to a State that the client fills in. Send passes
 * the work to the current engine's client, and the accessors read the State or fall back to fixed
 * values when the handle is empty.
 */
#include "engine/net/HttpGet.h"

#include "engine/net/HttpClient.h"

namespace engine {
namespace {

// A static object, so that response() can return a reference even for a handle without a State.
const HttpResponse& NoRequest() {
  static const HttpResponse response{
      .outcome = HttpOutcome::TransportError, .status = 0, .body = {}, .error = "no request"};
  return response;
}

}  // namespace

const char* HttpOutcomeName(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::Pending: return "pending";
    case HttpOutcome::Succeeded: return "succeeded";
    case HttpOutcome::HttpError: return "http error";
    case HttpOutcome::TransportError: return "transport error";
    case HttpOutcome::Cancelled: return "cancelled";
  }
  return "pending";
}

HttpGet HttpGet::Send(std::string url, const HttpGetOptions& options) {
  HttpClient* client = HttpClient::Current();
  if (client == nullptr) return Failed(std::move(url), "this engine has no HTTP client");
  return client->Get(std::move(url), options);
}

// The State starts out done, so awaiting such a handle does not suspend.
HttpGet HttpGet::Failed(std::string url, std::string error) {
  auto state = std::make_shared<State>();
  state->url = std::move(url);
  state->response.outcome = HttpOutcome::TransportError;
  state->response.error = std::move(error);
  return HttpGet(std::move(state));
}

bool HttpGet::done() const { return response().done(); }

const HttpResponse& HttpGet::response() const { return state_ ? state_->response : NoRequest(); }

const std::string& HttpGet::url() const {
  static const std::string none;
  return state_ ? state_->url : none;
}

// Only raises a flag; the response stays Pending until the client's Poll sees it.
void HttpGet::Cancel() {
  if (state_ && !state_->response.done()) state_->cancelRequested = true;
}

// The pointer aims into the State that the awaiter also holds, or at the static response, so it
// stays valid when a temporary handle is awaited.
HttpGet::Awaiter HttpGet::operator co_await() const { return Awaiter{state_, &response()}; }

void HttpGet::Awaiter::await_suspend(Task::Handle h) const {
  // The wait holds the request, so a task that awaits it keeps it running.
  detail::Suspend(h, TaskWait{.kind = TaskWait::Kind::Predicate,
                              .predicate = [keep = keepAlive, r = response] { return r->done(); }});
}

}  // namespace engine

#pragma once

#include <string>

namespace engine {

// How a request ended.
enum class HttpOutcome {
  Pending,         // still running
  Succeeded,       // an answer with a status below 400
  HttpError,       // an answer with a status of 400 or more (its body is kept)
  TransportError,  // no usable answer: no connection, TLS or certificate failure, timeout, too big
  Cancelled,       // cancelled, or the client shut down first
};

const char* HttpOutcomeName(HttpOutcome outcome);

// The result of one HTTP GET as the game sees it.
struct HttpResponse {
  HttpOutcome outcome = HttpOutcome::Pending;
  long status = 0;    // HTTP status code; 0 when no answer came
  std::string body;   // the answer's bytes as sent (after content decoding)
  std::string error;  // empty on success; else in words ("HTTP/1.1 404 Not Found",
                      // "Couldn't connect to server: Failed to connect to 127.0.0.1 port 9")

  bool done() const { return outcome != HttpOutcome::Pending; }
  bool ok() const { return outcome == HttpOutcome::Succeeded; }
};

}  // namespace engine

/*
 * Runs HTTP GETs through libcurl's multi interface. Get sets up an easy handle, queues it on the
 * multi handle and returns an HttpGet that shares its State with the Transfer kept here. Poll
 * drives the transfers: curl calls OnBody and OnHeader as data arrives, Complete turns curl's
 * result into an outcome, and Finish writes the response into the State. A transfer must leave the
 * multi handle before its easy handle is cleaned up, which is why endings go through Finish before
 * the Transfer is destroyed.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

// 2.5 seconds gives 2500. Zero or less gives 0, which curl takes as its default limit for
// connecting and as no limit for the whole request.
long Milliseconds(float seconds) { return seconds > 0.0f ? static_cast<long>(seconds * 1000.0f) : 0L; }

// Header lines reach the callback with their line ending: "HTTP/2 200 \r\n" becomes "HTTP/2 200".
std::string TrimLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

}  // namespace

struct HttpClient::Impl {
  // One request in flight: its curl handle and what has arrived so far.
  struct Transfer {
    const CurlLibrary* curl = nullptr;
    std::shared_ptr<HttpGet::State> state;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::size_t maxBodyBytes = 0;
    std::string body;
    std::string statusLine;  // of the last answer (redirects have their own)
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because curl does not copy the header list and may refer to it
    // until cleanup.
    ~Transfer() {
      if (easy != nullptr) curl->easyCleanup(easy);
      if (headers != nullptr) curl->slistFreeAll(headers);
    }

    // Curl may call this many times per answer. The limit is tested before appending, so the body
    // never grows past it: with a limit of 10 and 8 bytes held, 2 more are taken but 3 are
    // refused.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
      auto* t = static_cast<Transfer*>(self);
      std::size_t n = size * count;
      if (t->body.size() + n > t->maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
      }
      t->body.append(data, n);
      return n;
    }

    // Called once per header line. A later status line replaces an earlier one, so after a
    // redirect the final answer's line remains. Returning less than `n` would abort the transfer.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
      auto* t = static_cast<Transfer*>(self);
      std::size_t n = size * count;
      std::string_view line(data, n);
      if (line.starts_with("HTTP/")) t->statusLine = TrimLineEnd(std::string(line));
      return n;
    }
  };

  const CurlLibrary* curl = nullptr;  // loaded at the first request
  CURLM* multi = nullptr;
  // Held by pointer because curl keeps raw addresses of each Transfer and its error buffer;
  // growing the vector must not move them.
  std::vector<std::unique_ptr<Transfer>> transfers;

  // Sets an outcome other than Pending, which marks the request done for its handles and lets Poll
  // erase the transfer. The status is read while the easy handle is still there, and stays 0 if no
  // answer came.
  void Finish(Transfer& t, HttpOutcome outcome, std::string error) {
    HttpResponse& r = t.state->response;
    if (t.easy != nullptr) {
      long status = 0;
      curl->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      r.status = status;
      curl->multiRemoveHandle(multi, t.easy);
    }
    r.body = std::move(t.body);
    r.error = std::move(error);
    r.outcome = outcome;
  }

  void Complete(Transfer& t, CURLcode code) {
    if (code != CURLE_OK) {
      std::string error = curl->easyStrerror(code);
      // The zero returned by OnBody reaches this point as a plain write error, so the flag is
      // needed to name the real cause.
      if (t.tooLarge) {
        error = "the answer is larger than " + std::to_string(t.maxBodyBytes) + " bytes";
      } else if (t.errorText[0] != '\0') {
        error += std::string(": ") + t.errorText;
      }
      Finish(t, HttpOutcome::TransportError, std::move(error));
      return;
    }
    long status = 0;
    curl->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Anything below 400 succeeds, including a redirect that was not followed: with maxRedirects
    // 0, a 302 ends as Succeeded.
    if (status >= 400) {
      Finish(t, HttpOutcome::HttpError,
             t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine);
    } else {
      Finish(t, HttpOutcome::Succeeded, {});
    }
  }
};

// libcurl (and the TLS library under it) is loaded and started at the first request, not with
// the engine: most runs never make one, and start-up does not wait for it.
HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

// Handles may outlive the client, so each running request gets a final outcome first. Then the
// easy handles are freed, and the multi handle last.
HttpClient::~HttpClient() {
  for (auto& t : impl_->transfers)
    impl_->Finish(*t, HttpOutcome::Cancelled, "cancelled: the HTTP client shut down");
  impl_->transfers.clear();
  if (impl_->multi != nullptr) impl_->curl->multiCleanup(impl_->multi);
}

HttpClient* HttpClient::Current() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->GetModule<HttpClient>() : nullptr;
}

// Only queues the request; data starts to move at the next Poll. Each failure returns a handle
// that is already done, so callers need no separate error path.
HttpGet HttpClient::Get(std::string url, const HttpGetOptions& options) {
  // A failed load leaves `curl` null, so the next request asks for the library again.
  if (impl_->curl == nullptr) {
    std::string error;
    impl_->curl = CurlLibrary::Get(&error);
    if (impl_->curl == nullptr)
      return HttpGet::Failed(std::move(url), "the HTTP client could not start: " + error);
  }
  const CurlLibrary& curl = *impl_->curl;
  if (impl_->multi == nullptr) impl_->multi = curl.multiInit();
  if (impl_->multi == nullptr) return HttpGet::Failed(std::move(url), "the HTTP client could not start");
  auto t = std::make_unique<Impl::Transfer>();
  t->curl = impl_->curl;
  t->state = std::make_shared<HttpGet::State>();
  // Copied rather than moved, because the failure returns below still pass `url` on.
  t->state->url = url;
  t->maxBodyBytes = options.maxBodyBytes;
  t->easy = curl.easyInit();
  if (t->easy == nullptr) return HttpGet::Failed(std::move(url), "the HTTP client could not start a request");

  CURL* e = t->easy;
  curl.easySetopt(e, CURLOPT_URL, t->state->url.c_str());
  curl.easySetopt(e, CURLOPT_HTTPGET, 1L);
  curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for timeouts: the game has other threads
  curl.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easySetopt(e, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
  curl.easySetopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
  curl.easySetopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
  curl.easySetopt(e, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode
  if (!options.useSystemProxy) curl.easySetopt(e, CURLOPT_PROXY, "");
  curl.easySetopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl.easySetopt(e, CURLOPT_WRITEFUNCTION, &Impl::Transfer::OnBody);
  curl.easySetopt(e, CURLOPT_WRITEDATA, t.get());
  curl.easySetopt(e, CURLOPT_HEADERFUNCTION, &Impl::Transfer::OnHeader);
  curl.easySetopt(e, CURLOPT_HEADERDATA, t.get());
  // Lets Poll get from a finished easy handle back to its Transfer.
  curl.easySetopt(e, CURLOPT_PRIVATE, t.get());
  for (const std::string& header : options.headers) t->headers = curl.slistAppend(t->headers, header.c_str());
  if (t->headers != nullptr) curl.easySetopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl.multiAddHandle(impl_->multi, e) != CURLM_OK) {
    return HttpGet::Failed(std::move(url), "the HTTP client could not queue the request");
  }
  // Made before `t` is moved away. From here the State has two owners, the transfer and the
  // handle, which Poll's use count test relies on.
  HttpGet handle(t->state);
  impl_->transfers.push_back(std::move(t));
  return handle;
}

void HttpClient::Poll() {
  Impl& impl = *impl_;
  // Also covers the time before the first request, when `curl` and `multi` are still null.
  if (impl.transfers.empty()) return;
  int running = 0;
  impl.curl->multiPerform(impl.multi, &running);
  int left = 0;
  // Finished transfers are handled before cancellations, so an answer that completes in this poll
  // wins over a Cancel made earlier in the frame.
  while (CURLMsg* message = impl.curl->multiInfoRead(impl.multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Impl::Transfer* t = nullptr;
    impl.curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
    // Copied out first: removing the easy handle in Finish invalidates the message.
    CURLcode code = message->data.result;
    if (t != nullptr && !t->state->response.done()) impl.Complete(*t, code);
  }
  for (auto& t : impl.transfers) {
    if (t->state->response.done()) continue;
    // Only the client holds it: nobody will ever read the answer.
    if (t->state->cancelRequested || t->state.use_count() == 1)
      impl.Finish(*t, HttpOutcome::Cancelled, "cancelled");
  }
  // Erased only after both passes, so the loops never lose an element. The State lives on in any
  // remaining handles.
  std::erase_if(impl.transfers, [](const auto& t) { return t->state->response.done(); });
}

std::size_t HttpClient::activeCount() const { return impl_->transfers.size(); }

}  // namespace engine

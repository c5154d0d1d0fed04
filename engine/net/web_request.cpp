// What both web clients share: the request itself, its results' names, and how an answer's end
// is worded and sorted (web_answer.h).
#include "engine/net/web_request.h"

#include "engine/core/check.h"
#include "engine/net/web_answer.h"

namespace engine {

namespace web_answer {

namespace {

constexpr std::size_t kMaxErrorLength = 200;

}  // namespace

// Makes text fit for a one-line error: trailing blanks and control bytes go, at most
// kMaxErrorLength bytes are kept, and control bytes among them become '?'. "ab\tc\n" gives "ab?c".
// Bytes from 0x80 up pass unchanged.
std::string printable(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  std::string out;
  for (char c : text.substr(0, kMaxErrorLength)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

// Sorts a finished answer by status alone: 404 is an HttpError, 304 a Success, 101 a
// ProtocolError. The browser client handles status 0 itself before calling this.
Outcome byStatus(int status) {
  if (status >= 400) return {WebResult::HttpError, "HTTP error " + std::to_string(status)};
  if (status < 200)
    return {WebResult::ProtocolError, "unexpected HTTP status " + std::to_string(status)};
  return {WebResult::Success, {}};
}

Outcome tooLarge(std::size_t cap) {
  return {WebResult::TooLarge, "response body larger than " + std::to_string(cap) + " bytes"};
}

}  // namespace web_answer

const char* toString(WebResult result) {
  switch (result) {
    case WebResult::InProgress:
      return "InProgress";
    case WebResult::Success:
      return "Success";
    case WebResult::ConnectionError:
      return "ConnectionError";
    case WebResult::HttpError:
      return "HttpError";
    case WebResult::ProtocolError:
      return "ProtocolError";
    case WebResult::TooLarge:
      return "TooLarge";
    case WebResult::Rejected:
      return "Rejected";
    case WebResult::Cancelled:
      return "Cancelled";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

std::ostream& operator<<(std::ostream& os, WebResult result) {
  return os << toString(result);
}

WebRequest::WebRequest(std::string url, const WebRequestOptions& options)
    : url_(std::move(url)), options_(options) {}

// The caller must test isDone() on the result: a request still in progress is the client's to
// drive, a done one was refused here.
std::shared_ptr<WebRequest> WebRequest::start(std::string_view url,
                                              const WebRequestOptions& options,
                                              std::string urlProblem) {
  // The comparison also fails for a NaN timeout. Bad options take precedence over a bad URL.
  const bool sane =
      ENGINE_CHECK(options.timeoutSeconds > 0.0, "web request timeout must be positive") &&
      ENGINE_CHECK(options.maxBodyBytes > 0, "web request body cap must be positive");
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<WebRequest> request(new WebRequest(std::string(url), options));
  if (!sane) {
    request->finish(WebResult::Rejected, "bad request options");
  } else if (!urlProblem.empty()) {
    request->finish(WebResult::Rejected, std::move(urlProblem));
  }
  return request;
}

std::string_view WebRequest::text() const {
  if (result_ != WebResult::Success && result_ != WebResult::HttpError) return {};
  return body_;
}

// Goes through text() so that both views are empty under the same conditions.
std::span<const std::uint8_t> WebRequest::bytes() const {
  const std::string_view body = text();
  return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

void WebRequest::cancel() {
  // finish() overwrites whatever result is there, so this test is what keeps a completed answer
  // and its body.
  if (isDone()) return;
  finish(WebResult::Cancelled, "request cancelled");
}

// Callers make sure the request is not done yet, and put a body to be kept into body_ beforehand.
void WebRequest::finish(WebResult result, std::string error) {
  result_ = result;
  error_ = std::move(error);
  if (result != WebResult::Success && result != WebResult::HttpError) {
    body_.clear();
    // clear() alone keeps the capacity, which could be megabytes for as long as the caller holds
    // the request.
    body_.shrink_to_fit();
  }
}

void WebRequest::finish(web_answer::Outcome outcome) {
  finish(outcome.result, std::move(outcome.error));
}

}  // namespace engine

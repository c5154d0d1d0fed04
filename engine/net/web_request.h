#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

// Fetchers usually check reachability() before asking for anything.
#include "engine/net/network_reachability.h"

namespace engine {

namespace web_answer {
struct Outcome;
}

enum class WebResult {
  InProgress,
  Success,          // a 2xx or 3xx answer; body in text() and bytes()
  ConnectionError,  // DNS failure, refused, reset, timed out, TLS failure
  HttpError,        // the server answered with a status >= 400; its body is still kept
  ProtocolError,    // a malformed answer, a redirect to a refused scheme, too many redirects
  TooLarge,         // the body passed WebRequestOptions::maxBodyBytes; nothing is kept
  Rejected,         // refused before any traffic: not an http or https URL
  Cancelled,        // cancel(), or the client went away first
};

const char* toString(WebResult result);
std::ostream& operator<<(std::ostream& os, WebResult result);

// Tuning for one GET; the defaults suit small promotional assets on a phone connection.
struct WebRequestOptions {
  // Whole transfer, connect included: long enough for a slow mobile link, short enough that a
  // dead server does not keep a scene waiting.
  double timeoutSeconds = 10.0;
  // Server answers are untrusted; nothing this game fetches comes near this size.
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
};

// One GET, shared between the caller and the WebClient that drives it. Read it from the main
// thread; it changes only inside WebClient::poll() or cancel(). A request outlives its client
// safely (it then reads as Cancelled).
class WebRequest {
 public:
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const { return result_ != WebResult::InProgress; }
  WebResult result() const { return result_; }
  // The final HTTP status after redirects; 0 when no answer arrived.
  int responseCode() const { return responseCode_; }
  // Empty until done, and for results other than Success and HttpError. The view and span
  // stay valid as long as this request does.
  std::string_view text() const;
  std::span<const std::uint8_t> bytes() const;
  // Body bytes taken in so far: grows while the answer arrives, 0 again after a failure.
  std::size_t receivedBytes() const { return body_.size(); }
  // One printable line saying what went wrong; empty on Success.
  const std::string& error() const { return error_; }

  // Stops the transfer: the request reads as Cancelled at once and the client lets go of the
  // connection on its next poll(). Does nothing once done.
  void cancel();

 private:
  friend class WebClient;
  explicit WebRequest(std::string url, const WebRequestOptions& options);
  // A new request for a client to drive; already Rejected when its options make no sense, or
  // with `urlProblem` when that is not empty (the client's reason for refusing the URL).
  static std::shared_ptr<WebRequest> start(std::string_view url, const WebRequestOptions& options,
                                           std::string urlProblem);
  // Sets the result and its error line; a result other than Success and HttpError keeps no body.
  void finish(WebResult result, std::string error);
  void finish(web_answer::Outcome outcome);

  std::string url_;
  WebRequestOptions options_;
  WebResult result_ = WebResult::InProgress;
  int responseCode_ = 0;
  std::string body_;
  std::string error_;
};

// Drives web requests on the main thread without ever blocking it: get() only queues, poll()
// (once per frame) moves every transfer as far as it can without waiting, and takes in at most
// kMaxBodyBytesPerPoll of answers, so a fast server cannot eat a frame. Only http and https are
// spoken, also across redirects. No cookies are kept and no identifying headers are sent.
class WebClient {
 public:
  // Body bytes one poll takes in, over every transfer together (one network read more at
  // most): 15 MiB a second at 60 frames, more than a phone's link, and little to copy.
  static constexpr std::size_t kMaxBodyBytesPerPoll = 256 * 1024;
  // The headers of one answer, redirects included; the promotion server sends a few hundred
  // bytes. More is refused as a ProtocolError.
  static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

  WebClient();
  // Abandons every unfinished transfer; their requests read as Cancelled.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Never returns null. A URL that is not http or https comes back already Rejected, with no
  // traffic sent.
  std::shared_ptr<WebRequest> get(std::string_view url, const WebRequestOptions& options = {});

  // Returns promptly. Requests whose last outside holder let go are abandoned here.
  void poll();

  std::size_t activeTransfers() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

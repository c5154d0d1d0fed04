// The native web client: libcurl's multi interface, driven from the frame loop.
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include "engine/core/log.h"
#include "engine/net/web_answer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Enough for a load balancer plus an https upgrade; more than this is a loop or a trap.
constexpr long kMaxRedirects = 5;
// Listed for the first request and for every redirect, so a server cannot bounce us to file://.
constexpr const char* kAllowedProtocols = "http,https";
// Checked here rather than left to libcurl so that a refused URL never opens a socket and the
// caller gets a message naming the real reason.
std::string schemeProblem(std::string_view url) {
  if (url.find('\0') != std::string_view::npos) return "URL contains a NUL byte";
  const std::string copy(url);
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return "out of memory parsing URL";
  std::string problem;
  if (curl_url_set(parsed, CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) {
    problem = "not a valid http or https URL: \"" + web_answer::printable(url) + "\"";
  } else {
    char* scheme = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr) {
      problem = "URL has no scheme";
    } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
      // libcurl hands the scheme back in lower case, so "HTTP://" passes.
      problem =
          "scheme \"" + web_answer::printable(scheme) + "\" is not allowed; only http and https";
    }
    curl_free(scheme);
  }
  curl_url_cleanup(parsed);
  return problem;
}

bool isProtocolFailure(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:  // a redirect to a refused scheme
    case CURLE_URL_MALFORMAT:         // a redirect to garbage
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP_RETURNED_ERROR:
      return true;
    default:
      return false;
  }
}

}  // namespace

struct WebClient::Impl {
  struct Transfer {
    Impl* client = nullptr;
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    bool overCap = false;
    bool paused = false;  // held back for the next poll: this one's budget is spent
    std::size_t headerBytes = 0;
    bool headersTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  CURLM* multi = nullptr;
  bool globalReady = false;
  std::size_t pollBudget = 0;     // body bytes this poll may still take in
  std::size_t firstToResume = 0;  // turns, so one big answer cannot starve the others
  // unique_ptr: libcurl keeps pointers to each transfer (callback data, error buffer).
  std::vector<std::unique_ptr<Transfer>> transfers;

  // The cap is enforced while receiving, and the buffer never reserves past it, so a hostile
  // server cannot make us hold more than maxBodyBytes whatever Content-Length claims.
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    WebRequest& request = *transfer->request;
    const std::size_t n = size * count;
    if (request.isDone()) return 0;
    // libcurl keeps this piece and hands it over again once resumed.
    if (transfer->client->pollBudget == 0) {
      transfer->paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    std::string& body = request.body_;
    const std::size_t cap = request.options_.maxBodyBytes;
    if (n > cap - body.size()) {
      transfer->overCap = true;
      return 0;  // anything but n aborts the transfer
    }
    const std::size_t needed = body.size() + n;
    if (needed > body.capacity()) {
      // Room for the whole answer at once: growing by doubling copies the body again and again,
      // and one copy of a large one would take a whole frame. The announced length when there is
      // one, else the cap; pages not yet written cost no memory.
      curl_off_t announced = -1;
      curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      const std::size_t whole =
          announced >= 0 ? std::min(cap, static_cast<std::size_t>(announced)) : cap;
      body.reserve(std::max(needed, body.empty() ? whole : 2 * body.capacity()));
    }
    body.append(data, n);
    std::size_t& budget = transfer->client->pollBudget;
    budget -= std::min(budget, n);
    return n;
  }

  static std::size_t onHeader(char* /*data*/, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    transfer->headerBytes += n;
    if (transfer->headerBytes > kMaxHeaderBytes) {
      transfer->headersTooLarge = true;
      return 0;  // aborts the transfer
    }
    return n;
  }

  void release(Transfer& transfer) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  void complete(Transfer& transfer, CURLcode code) {
    WebRequest& request = *transfer.request;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request.responseCode_ = static_cast<int>(status);
    const std::size_t cap = request.options_.maxBodyBytes;
    if (transfer.headersTooLarge) {
      request.finish(WebResult::ProtocolError,
                     "response headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes");
    } else if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      request.finish(web_answer::tooLarge(cap));
    } else if (code != CURLE_OK) {
      const std::string detail =
          transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
      request.finish(
          isProtocolFailure(code) ? WebResult::ProtocolError : WebResult::ConnectionError,
          web_answer::printable(detail));
    } else {
      request.finish(web_answer::byStatus(static_cast<int>(status)));
    }
  }

  // Returns an empty string when every option took.
  std::string configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const WebRequestOptions& options = transfer.request->options_;
    const long timeoutMs = std::max(1L, std::lround(options.timeoutSeconds * 1000.0));
    CURLcode failed = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
      if (failed == CURLE_OK) failed = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, transfer.request->url_.c_str());
    set(CURLOPT_HTTPGET, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
#else
    set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Rejects an announced oversized body before any of it arrives; onBody covers the rest.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    // No CURLOPT_ACCEPT_ENCODING: we never ask for compression, so no decoder sees server bytes.
    set(CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // Otherwise removing a transfer mid-lookup waits for the resolver thread to finish.
    set(CURLOPT_QUICK_EXIT, 1L);
#endif
    set(CURLOPT_WRITEFUNCTION, &Impl::onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    if (failed != CURLE_OK) return curl_easy_strerror(failed);
    return {};
  }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
  impl_->globalReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (impl_->globalReady) impl_->multi = curl_multi_init();
  if (impl_->multi == nullptr)
    logError("net", "net: could not start the web client; every request will fail");
}

WebClient::~WebClient() {
  for (auto& transfer : impl_->transfers) {
    impl_->release(*transfer);
    WebRequest& request = *transfer->request;
    if (!request.isDone()) request.finish(WebResult::Cancelled, "web client shut down");
  }
  impl_->transfers.clear();
  if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
  if (impl_->globalReady) curl_global_cleanup();
}

std::shared_ptr<WebRequest> WebClient::get(std::string_view url, const WebRequestOptions& options) {
  std::shared_ptr<WebRequest> request = WebRequest::start(url, options, schemeProblem(url));
  if (request->isDone()) return request;
  if (impl_->multi == nullptr) {
    request->finish(WebResult::ConnectionError, "web client unavailable");
    return request;
  }

  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->client = impl_.get();
  transfer->request = request;
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr) {
    request->finish(WebResult::ConnectionError, "could not create transfer");
    return request;
  }
  if (std::string problem = impl_->configure(*transfer); !problem.empty()) {
    curl_easy_cleanup(transfer->easy);
    request->finish(WebResult::ConnectionError, "could not set up transfer: " + problem);
    return request;
  }
  if (curl_multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK) {
    curl_easy_cleanup(transfer->easy);
    request->finish(WebResult::ConnectionError, "could not start transfer");
    return request;
  }
  impl_->transfers.push_back(std::move(transfer));
  return request;
}

void WebClient::poll() {
  Impl& im = *impl_;
  if (im.multi == nullptr || im.transfers.empty()) return;

  // Drop cancelled and abandoned transfers before reading more for them.
  std::erase_if(im.transfers, [&](const std::unique_ptr<Impl::Transfer>& transfer) {
    const bool abandoned = transfer->request.use_count() == 1;
    if (!transfer->request->isDone() && !abandoned) return false;
    im.release(*transfer);
    return true;
  });

  // Transfers held back by the last poll go first, in turns; resuming hands over the piece
  // libcurl kept, which may spend the budget again.
  im.pollBudget = kMaxBodyBytesPerPoll;
  const std::size_t count = im.transfers.size();
  for (std::size_t k = 0; k < count && im.pollBudget > 0; ++k) {
    Impl::Transfer& transfer = *im.transfers[(im.firstToResume + k) % count];
    if (!transfer.paused) continue;
    transfer.paused = false;
    curl_easy_pause(transfer.easy, CURLPAUSE_CONT);
  }
  im.firstToResume = count > 0 ? (im.firstToResume + 1) % count : 0;

  // Non-blocking: does what the sockets allow right now and returns. We never wait on the
  // multi handle; the frame loop is our event loop. Transfers that meet the spent budget pause.
  int running = 0;
  curl_multi_perform(im.multi, &running);

  int queued = 0;
  bool anyFinished = false;
  while (CURLMsg* message = curl_multi_info_read(im.multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* data = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &data);
    auto* transfer = static_cast<Impl::Transfer*>(data);
    const CURLcode code = message->data.result;  // read before release invalidates message
    im.complete(*transfer, code);
    im.release(*transfer);
    anyFinished = true;
  }
  if (anyFinished) {
    std::erase_if(im.transfers, [](const std::unique_ptr<Impl::Transfer>& transfer) {
      return transfer->easy == nullptr;
    });
  }
}

std::size_t WebClient::activeTransfers() const {
  return impl_->transfers.size();
}

}  // namespace engine

// The browser build's web client: the page's own fetch (through emscripten's Fetch API) in
// place of libcurl, with the same timeouts, body cap, result kinds and main-thread rules.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"

namespace engine {

namespace {

constexpr std::size_t kMaxErrorLength = 200;

// Used for URLs and schemes quoted in error lines, so odd input cannot break the line or make it
// very long. The length limit applies after trailing blanks are trimmed, and each replaced byte
// stays one byte.
std::string printable(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  std::string out;
  for (char c : text.substr(0, kMaxErrorLength)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

// Gives the reason for refusing a URL, or an empty string to let get() go on. The checks run from
// raw bytes to structure, so the later ones can assume there are no blanks or control bytes.
std::string schemeProblem(std::string_view url) {
  // A string_view can carry a NUL, but emscripten_fetch() takes a C string and would see only the
  // part before it.
  if (url.find('\0') != std::string_view::npos) return "URL contains a NUL byte";
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // The cast above keeps bytes from 0x80 up positive where char is signed, so they are not
    // mistaken for control characters here.
    if (u <= ' ' || u == 0x7f) return "not a valid http or https URL: \"" + printable(url) + "\"";
  }
  const std::size_t colon = url.find("://");
  // A colon at 0 is a URL such as "://host", where the scheme is empty.
  if (colon == std::string_view::npos || colon == 0) return "URL has no scheme";
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https")
    return "scheme \"" + printable(scheme) + "\" is not allowed; only http and https";
  if (url.size() == colon + 3) return "not a valid http or https URL: \"" + printable(url) + "\"";
  return {};
}

}  // namespace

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
  return "?";
}

std::ostream& operator<<(std::ostream& os, WebResult result) {
  return os << toString(result);
}

WebRequest::WebRequest(std::string url, const WebRequestOptions& options)
    : url_(std::move(url)), options_(options) {}

std::string_view WebRequest::text() const {
  if (result_ != WebResult::Success && result_ != WebResult::HttpError) return {};
  return body_;
}

// Views the same memory as text(), with no copy, and so is empty whenever text() is.
std::span<const std::uint8_t> WebRequest::bytes() const {
  const std::string_view body = text();
  return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

// Changes only the request. The fetch stays open until poll() finds the request done and releases
// it.
void WebRequest::cancel() {
  if (isDone()) return;
  result_ = WebResult::Cancelled;
  error_ = "request cancelled";
  body_.clear();
  body_.shrink_to_fit();
}

// A Transfer passes from get(), which starts it, to the callbacks, which record how it ended, to
// poll(), which settles the request and erases the entry. The split keeps request state from
// changing between polls, except through cancel().
struct WebClient::Impl {
  // What the browser reported; handed to the request only inside poll().
  struct Transfer {
    // Shared with the caller; poll() reads the use count to learn whether anyone else still holds
    // it.
    std::shared_ptr<WebRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    bool ended = false;
    bool tooLarge = false;
    // Stays 0 when no HTTP answer came, which complete() reports as a ConnectionError.
    int status = 0;
    std::string body;
  };
  std::vector<std::unique_ptr<Transfer>> transfers;

  // Does not test isDone() itself, so callers must, or they would overwrite a result such as
  // Cancelled. A body to be kept has to be in body_ before the call.
  static void finish(WebRequest& request, WebResult result, std::string error) {
    request.result_ = result;
    request.error_ = std::move(error);
    if (result != WebResult::Success && result != WebResult::HttpError) {
      request.body_.clear();
      request.body_.shrink_to_fit();
    }
  }

  static void ended(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    // The pointer is null once release() has let go, and ended is already set if progress()
    // stopped the transfer over its size.
    if (transfer == nullptr || transfer->ended) return;
    transfer->ended = true;
    transfer->status = fetch->status;
    const auto cap = transfer->request->options_.maxBodyBytes;
    // Checked again here because an answer may end without progress() having seen its full size.
    if (fetch->numBytes > cap) {
      transfer->tooLarge = true;
    } else if (fetch->data != nullptr) {
      transfer->body.assign(fetch->data, std::size_t(fetch->numBytes));
    }
  }

  static void progress(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer == nullptr || transfer->ended) return;
    const auto cap = transfer->request->options_.maxBodyBytes;
    // An announced length over the cap ends the transfer before the body has arrived; when none is
    // announced, totalBytes is 0 and the received count decides.
    const auto seen =
        std::max<std::uint64_t>(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
    if (seen > cap) {
      // Only marks the transfer. The fetch itself is closed by the next poll().
      transfer->ended = true;
      transfer->tooLarge = true;
    }
  }

  static void release(Transfer& transfer) {
    if (transfer.fetch == nullptr) return;
    // Must come before the close, which reports an aborted fetch through onerror and so re-enters
    // ended().
    transfer.fetch->userData = nullptr;
    emscripten_fetch_close(transfer.fetch);  // aborts one still under way
    transfer.fetch = nullptr;
  }

  static void complete(Transfer& transfer) {
    WebRequest& request = *transfer.request;
    request.responseCode_ = transfer.status;
    // A request cancelled after the browser's answer but before this poll keeps its Cancelled
    // result.
    if (request.isDone()) return;
    if (transfer.tooLarge) {
      finish(request, WebResult::TooLarge,
             "answer larger than " + std::to_string(request.options_.maxBodyBytes) + " bytes");
    } else if (transfer.status == 0) {
      finish(request, WebResult::ConnectionError,
             "no answer (refused, unreachable, timed out or blocked by the browser)");
    } else if (transfer.status >= 400) {
      // An error answer keeps its body, so the caller can read what the server said.
      request.body_ = std::move(transfer.body);
      finish(request, WebResult::HttpError, "HTTP status " + std::to_string(transfer.status));
    } else {
      request.body_ = std::move(transfer.body);
      finish(request, WebResult::Success, {});
    }
  }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}

WebClient::~WebClient() {
  for (auto& transfer : impl_->transfers) {
    // Released first, so that no callback can reach a Transfer about to be destroyed with the
    // vector. Requests the callers still hold live on.
    Impl::release(*transfer);
    if (!transfer->request->isDone())
      Impl::finish(*transfer->request, WebResult::Cancelled, "web client shut down");
  }
}

std::shared_ptr<WebRequest> WebClient::get(std::string_view url, const WebRequestOptions& options) {
  const bool sane =
      ENGINE_CHECK(options.timeoutSeconds > 0.0, "web request timeout must be positive") &&
      ENGINE_CHECK(options.maxBodyBytes > 0, "web request body cap must be positive");
  std::shared_ptr<WebRequest> request(new WebRequest(std::string(url), options));
  // A refused request is returned without a Transfer, so poll() never sees it.
  if (!sane) {
    Impl::finish(*request, WebResult::Rejected, "bad request options");
    return request;
  }
  if (std::string problem = schemeProblem(url); !problem.empty()) {
    Impl::finish(*request, WebResult::Rejected, std::move(problem));
    return request;
  }
  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->request = request;
  emscripten_fetch_attr_t attr;
  // Fills in defaults for the whole struct, so it has to precede the assignments below.
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  // Makes the browser gather the whole body in fetch->data, which ended() copies from.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // Seconds become whole milliseconds: the default 10.0 gives 10000.
  attr.timeoutMSecs = unsigned(options.timeoutSeconds * 1000.0);
  attr.withCredentials = false;  // no cookies, as natively
  attr.userData = transfer.get();
  attr.onsuccess = Impl::ended;
  attr.onerror = Impl::ended;
  attr.onprogress = Impl::progress;
  transfer->fetch = emscripten_fetch(&attr, request->url().c_str());
  // The Transfer was not added to the list yet, so returning destroys it and leaves nothing to
  // release.
  if (transfer->fetch == nullptr) {
    Impl::finish(*request, WebResult::ConnectionError, "could not start transfer");
    return request;
  }
  impl_->transfers.push_back(std::move(transfer));
  return request;
}

void WebClient::poll() {
  // The predicate does the work as well as the choosing: it settles ended transfers, keeps those
  // still running and wanted, and closes the rest just before they are erased.
  std::erase_if(impl_->transfers, [](const std::unique_ptr<Impl::Transfer>& transfer) {
    const bool abandoned = transfer->request.use_count() == 1;
    // Runs before the release, and an ended transfer is then dropped whatever its result.
    if (transfer->ended) Impl::complete(*transfer);
    if (!transfer->ended && !transfer->request->isDone() && !abandoned) return false;
    Impl::release(*transfer);
    return true;
  });
}

// Counts entries until poll() erases them, so a request cancelled or ended since the last poll is
// still included.
std::size_t WebClient::activeTransfers() const {
  return impl_->transfers.size();
}

}  // namespace engine

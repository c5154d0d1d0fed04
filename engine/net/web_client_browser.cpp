// The browser build's web client: the page's own fetch (through emscripten's Fetch API) in
// place of libcurl, with the same timeouts, body cap, result kinds and main-thread rules.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/net/web_answer.h"
#include "engine/net/web_request.h"

namespace engine {

namespace {

std::string schemeProblem(std::string_view url) {
  // get() passes the URL on as a C string, which would end at an embedded NUL.
  if (url.find('\0') != std::string_view::npos) return "URL contains a NUL byte";
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 0x7f)
      return "not a valid http or https URL: \"" + web_answer::printable(url) + "\"";
  }
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return "URL has no scheme";
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https")
    return "scheme \"" + web_answer::printable(scheme) + "\" is not allowed; only http and https";
  if (url.size() == colon + 3)
    return "not a valid http or https URL: \"" + web_answer::printable(url) + "\"";
  return {};
}

}  // namespace

// Browser callbacks only write into a Transfer; poll() later runs complete() to settle the request
// and release() to close the fetch.
struct WebClient::Impl {
  // What the browser reported; handed to the request only inside poll().
  struct Transfer {
    std::shared_ptr<WebRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    // Set once, by whichever of ended() and progress() comes first; later callbacks then change
    // nothing.
    bool ended = false;
    bool tooLarge = false;
    int status = 0;
    std::string body;
  };
  std::vector<std::unique_ptr<Transfer>> transfers;

  static void ended(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer == nullptr || transfer->ended) return;
    transfer->ended = true;
    transfer->status = fetch->status;
    const auto cap = transfer->request->options_.maxBodyBytes;
    // The cap is tested before the copy, so the cast to size_t below cannot lose bits. A body of
    // exactly the cap is accepted.
    if (fetch->numBytes > cap) {
      transfer->tooLarge = true;
    } else if (fetch->data != nullptr) {
      // A copy is needed because release() closes the fetch, which frees its data.
      transfer->body.assign(fetch->data, std::size_t(fetch->numBytes));
    }
  }

  static void progress(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer == nullptr || transfer->ended) return;
    const auto cap = transfer->request->options_.maxBodyBytes;
    // Takes the larger of the announced length and the bytes received so far. With a cap of 1000,
    // no announced length, an offset of 900 and 200 new bytes, seen is 1100 and the transfer is
    // over.
    const auto seen =
        std::max<std::uint64_t>(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
    if (seen > cap) {
      transfer->ended = true;
      transfer->tooLarge = true;
    }
  }

  static void release(Transfer& transfer) {
    if (transfer.fetch == nullptr) return;
    // Closing an unfinished fetch calls onerror, which is ended(); the null userData makes that
    // call return without touching the transfer.
    transfer.fetch->userData = nullptr;
    emscripten_fetch_close(transfer.fetch);  // aborts one still under way
    transfer.fetch = nullptr;
  }

  static void complete(Transfer& transfer) {
    WebRequest& request = *transfer.request;
    request.responseCode_ = transfer.status;
    if (request.isDone()) return;
    // Tested before the status, because progress() can mark a transfer too large while status is
    // still 0.
    if (transfer.tooLarge) {
      request.finish(web_answer::tooLarge(request.options_.maxBodyBytes));
    } else if (transfer.status == 0) {
      request.finish(WebResult::ConnectionError,
                     "no answer (refused, unreachable, timed out or blocked by the browser)");
    } else {
      // Moved in before finish(), which empties the body again if byStatus() yields a
      // ProtocolError.
      request.body_ = std::move(transfer.body);  // kept only for a Success or an HttpError
      request.finish(web_answer::byStatus(transfer.status));
    }
  }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}

WebClient::~WebClient() {
  for (auto& transfer : impl_->transfers) {
    Impl::release(*transfer);
    if (!transfer->request->isDone())
      transfer->request->finish(WebResult::Cancelled, "web client shut down");
  }
}

std::shared_ptr<WebRequest> WebClient::get(std::string_view url, const WebRequestOptions& options) {
  std::shared_ptr<WebRequest> request = WebRequest::start(url, options, schemeProblem(url));
  if (request->isDone()) return request;
  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->request = request;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = unsigned(options.timeoutSeconds * 1000.0);
  attr.withCredentials = false;  // no cookies, as natively
  // The callbacks keep this raw pointer. The Transfer lives on the heap, so its address holds when
  // the unique_ptr moves into the vector or the vector grows.
  attr.userData = transfer.get();
  attr.onsuccess = Impl::ended;
  // An HTTP error such as 404 also arrives through onerror, so one handler records both endings
  // and complete() sorts them by status.
  attr.onerror = Impl::ended;
  attr.onprogress = Impl::progress;
  transfer->fetch = emscripten_fetch(&attr, request->url().c_str());
  if (transfer->fetch == nullptr) {
    request->finish(WebResult::ConnectionError, "could not start transfer");
    return request;
  }
  impl_->transfers.push_back(std::move(transfer));
  return request;
}

void WebClient::poll() {
  std::erase_if(impl_->transfers, [](const std::unique_ptr<Impl::Transfer>& transfer) {
    // A count of 1 means only this Transfer still holds the request.
    const bool abandoned = transfer->request.use_count() == 1;
    if (transfer->ended) Impl::complete(*transfer);
    if (!transfer->ended && !transfer->request->isDone() && !abandoned) return false;
    Impl::release(*transfer);
    return true;
  });
}

std::size_t WebClient::activeTransfers() const {
  return impl_->transfers.size();
}

}  // namespace engine

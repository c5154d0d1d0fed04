#include "engine/net/web_access.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

// The URL's host as written (brackets kept round an IPv6 address); empty when it has none.
std::string hostOf(std::string_view url) {
#ifdef __EMSCRIPTEN__
  // The browser build has no libcurl; the promotion's URLs are plain scheme://host[:port]/...
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos)
    rest = rest.substr(at + 1);
  if (rest.starts_with("[")) return std::string(rest.substr(0, rest.find(']') + 1));
  return std::string(rest.substr(0, rest.find(':')));
#else
  const std::string copy(url);
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return {};
  std::string result;
  char* host = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, copy.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr) {
    result = host;
  }
  curl_free(host);
  curl_url_cleanup(parsed);
  return result;
#endif
}

}  // namespace

bool isLoopbackUrl(std::string_view url) {
  if (url.find('\0') != std::string_view::npos) return false;
  std::string h = hostOf(url);
  if (h.empty()) return false;
  std::transform(h.begin(), h.end(), h.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  bool loopback = h == "localhost" || h == "[::1]" || h.starts_with("127.");
  if (h.starts_with("127.")) {
    // A dotted IPv4 address, not a name that merely starts like one ("127.example.com").
    loopback =
        std::all_of(h.begin(), h.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
  }
  return loopback;
}

std::shared_ptr<WebRequest> WebAccess::get(std::string_view url, const WebRequestOptions& options) {
  return client_.get(url, options);
}

NetworkReachability WebAccess::reachabilityFor(std::string_view url) const {
  if (forced_) return *forced_;
  if (isLoopbackUrl(url)) return NetworkReachability::Some;
  return reachability();
}

}  // namespace engine

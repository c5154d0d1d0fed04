#include "engine/net/web_access.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

bool isLoopbackUrl(std::string_view url) {
  if (url.find('\0') != std::string_view::npos) return false;
  const std::string copy(url);
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return false;
  bool loopback = false;
  char* host = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, copy.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr) {
    std::string h(host);
    std::transform(h.begin(), h.end(), h.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    loopback = h == "localhost" || h == "[::1]" || h.starts_with("127.");
    if (h.starts_with("127.")) {
      // A dotted IPv4 address, not a name that merely starts like one ("127.example.com").
      loopback = std::all_of(h.begin(), h.end(),
                             [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
    }
  }
  curl_free(host);
  curl_url_cleanup(parsed);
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

// Any bytes as a web server's answer to the game's GET: the request ends in one of its results,
// keeps a body only for a success or an HTTP error and never past its cap, and says what went
// wrong in one printable line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/net/web_request.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/raw_http_server.h"

namespace {

bool printableLine(const std::string& text) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

void check(const engine::WebRequest& r, size_t cap) {
  using engine::WebResult;
  const WebResult result = r.result();
  const bool keepsBody = result == WebResult::Success || result == WebResult::HttpError;
  bool ok = result != WebResult::InProgress && result != WebResult::Rejected &&
            result != WebResult::Cancelled && (keepsBody || r.text().empty()) &&
            r.text().size() <= cap && r.bytes().size() == r.text().size() &&
            printableLine(r.error()) && (result == WebResult::Success) == r.error().empty();
  if (result == WebResult::Success) ok = ok && r.responseCode() >= 200 && r.responseCode() < 400;
  if (result == WebResult::HttpError) ok = ok && r.responseCode() >= 400;
  if (!ok) {
    std::fprintf(stderr, "result %s, status %d, %zu body bytes, error \"%s\"\n",
                 engine::toString(result), r.responseCode(), r.text().size(), r.error().c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::RawHttpServer server;
  static engine::WebClient client;
  if (size == 0) return 0;
  // The first byte picks the body cap, so that answers over it are within a small input's reach.
  engine::WebRequestOptions options;
  options.timeoutSeconds = 5;
  if (data[0] & 1) options.maxBodyBytes = 64;
  server.setAnswer(std::string(fuzz::asText(data + 1, size - 1)));
  auto request = client.get("http://promo.playtown.invalid/banner.png", options);
  while (!request->isDone()) {
    client.poll();
    ::usleep(20);
  }
  check(*request, options.maxBodyBytes);
  fuzz::endInput();
  return 0;
}

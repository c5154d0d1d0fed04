#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/loopback_http/loopback_http_server.h"

namespace test_support {

// One scripted answer of HttpTestServer.
struct HttpTestRoute {
  int status = 200;
  std::string body;
  // Extra headers, e.g. {"Location", "file:///etc/passwd"}.
  std::vector<std::pair<std::string, std::string>> headers;
  // Read the request, then never answer: for client timeouts.
  bool stall = false;
  // Without it the body ends when the server closes, so the client cannot know its size early.
  bool sendContentLength = true;
};

// A tiny HTTP/1.1 server on 127.0.0.1 with a port the OS picks, answering on its own thread
// from a table of routes (request target, query included, to answer). Unknown targets get a
// 404. Every connection is closed after one answer. The destructor stops it within one wake-up,
// whatever clients are doing.
class HttpTestServer {
 public:
  HttpTestServer();  // throws std::system_error when it cannot listen
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  void setRoute(std::string target, HttpTestRoute route);

  std::uint16_t port() const { return server_->port(); }
  // "http://127.0.0.1:PORT" followed by target, which starts with '/'.
  std::string url(std::string_view target) const;
  // Complete request heads received so far, answered or not.
  std::size_t requestCount() const { return requests_.load(); }

 private:
  loopback::HttpReply answerFor(std::string_view head);

  std::atomic<std::size_t> requests_{0};
  std::mutex routesMutex_;
  std::map<std::string, HttpTestRoute, std::less<>> routes_;
  // Last: it answers from the routes on its own thread, so it starts after them and stops first.
  std::optional<loopback::HttpServer> server_;
};

}  // namespace test_support

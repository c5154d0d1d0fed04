/*
 * Answers HTTP requests for tests from a table of scripted routes. The loopback server passes each
 * request head to answerFor, which counts it, looks up its target and returns either a rendered
 * reply or an order to stall. Tests change the table from their own thread while the server reads
 * it, so both sides take routesMutex_.
 */
#include "tests/support/http_test_server.h"

namespace test_support {

namespace {

const char* reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

std::string render(const HttpTestRoute& route) {
  std::string out = "HTTP/1.1 " + std::to_string(route.status) + " " + reasonPhrase(route.status) +
                    "\r\nConnection: close\r\n";
  if (route.sendContentLength)
    out += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  for (const auto& [name, value] : route.headers) out += name + ": " + value + "\r\n";
  out += "\r\n";
  out += route.body;
  return out;
}

}  // namespace

HttpTestServer::HttpTestServer() {
  server_.emplace("test server", 0, [this](std::string_view head) { return answerFor(head); });
}

HttpTestServer::~HttpTestServer() = default;

// Replaces an earlier answer for the same target, so a test can change a route between two
// requests.
void HttpTestServer::setRoute(std::string target, HttpTestRoute route) {
  std::lock_guard lock(routesMutex_);
  routes_[std::move(target)] = std::move(route);
}

std::string HttpTestServer::url(std::string_view target) const {
  return server_->baseUrl() + std::string(target);
}

loopback::HttpReply HttpTestServer::answerFor(std::string_view head) {
  const std::string_view target = loopback::requestTarget(head);
  // Counted before the lookup, so stalled requests and unknown targets are included.
  requests_.fetch_add(1);
  std::lock_guard lock(routesMutex_);
  const auto found = routes_.find(target);
  if (found == routes_.end())
    return {render(HttpTestRoute{.status = 404, .body = "no such route"})};
  if (found->second.stall) return {.stall = true};
  return {render(found->second)};
}

}  // namespace test_support

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace loopback {

// What the server sends for one request: `bytes` as they stand, then `zeroBytes` zero bytes
// made as they go (for huge bodies); or, stalled, nothing at all while the connection stays open.
struct HttpReply {
  std::string bytes;
  std::size_t zeroBytes = 0;
  bool stall = false;
};

// "GET /target HTTP/1.1": the target of a request head's first line, query included; empty
// when the line has no target.
std::string_view requestTarget(std::string_view head);

// The socket work of the development servers: HTTP/1.1 on 127.0.0.1 only (never on a network),
// on its own thread, one answer a connection. Each request head (its request line and headers,
// without the blank line that ends them) is handed to `answer` on that thread; a head past
// 16 KiB drops the connection. After the answer the server half-closes and waits for the client
// to hang up, so that no reset cuts the answer short. The destructor stops it within one
// wake-up, whatever clients are doing.
class HttpServer {
 public:
  using Answerer = std::function<HttpReply(std::string_view head)>;

  // `port` 0: the system picks a free one. Throws std::system_error naming `name` when it
  // cannot listen.
  HttpServer(const char* name, std::uint16_t port, Answerer answer);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:PORT".
  std::string baseUrl() const;

 private:
  void run();

  Answerer answer_;
  int listenFd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

}  // namespace loopback

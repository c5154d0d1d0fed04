#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace test_support {

namespace {

// A request head larger than this is not from our client; drop the connection.
constexpr std::size_t kMaxRequestHead = 16 * 1024;
constexpr std::size_t kReadChunk = 4096;

enum class Phase { Reading, Writing, Stalled, Draining, Closed };

struct Connection {
  int fd = -1;
  Phase phase = Phase::Reading;
  std::string in;
  std::string out;
  std::size_t sent = 0;
};

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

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

void closeConnection(Connection& c) {
  close(c.fd);
  c.phase = Phase::Closed;
}

// Reads what is there; false when the peer is gone.
bool readSome(Connection& c) {
  char buffer[kReadChunk];
  for (;;) {
    const ssize_t n = recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      if (c.phase == Phase::Reading) c.in.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

void writeSome(Connection& c) {
  while (c.sent < c.out.size()) {
    const ssize_t n =
        send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      c.sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n < 0 && errno == EINTR) continue;
    closeConnection(c);  // the client gave up, e.g. on a body over its cap
    return;
  }
  // Half-close and wait for the client to hang up: closing outright with unread bytes could
  // reset the connection and destroy the answer in flight.
  shutdown(c.fd, SHUT_WR);
  c.phase = Phase::Draining;
}

}  // namespace

HttpTestServer::HttpTestServer() {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) fail("test server socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listenFd_, 16) != 0) {
    const int error = errno;
    close(listenFd_);
    errno = error;
    fail("test server listen");
  }
  socklen_t length = sizeof address;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);

  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    const int error = errno;
    close(listenFd_);
    errno = error;
    fail("test server wake pipe");
  }
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  thread_ = std::thread([this] { run(); });
}

HttpTestServer::~HttpTestServer() {
  const char stop = 1;
  [[maybe_unused]] const ssize_t written = write(wakeWrite_, &stop, 1);
  thread_.join();
  close(wakeRead_);
  close(wakeWrite_);
  close(listenFd_);
}

void HttpTestServer::setRoute(std::string target, HttpTestRoute route) {
  std::lock_guard lock(routesMutex_);
  routes_[std::move(target)] = std::move(route);
}

std::string HttpTestServer::url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

std::string HttpTestServer::answerFor(std::string_view head, bool& stall) {
  // "GET /target HTTP/1.1"
  const std::size_t start = head.find(' ');
  const std::size_t end = start == std::string_view::npos ? start : head.find(' ', start + 1);
  const std::string_view target =
      end == std::string_view::npos ? std::string_view{} : head.substr(start + 1, end - start - 1);
  requests_.fetch_add(1);
  std::lock_guard lock(routesMutex_);
  const auto found = routes_.find(target);
  if (found == routes_.end()) {
    stall = false;
    return render(HttpTestRoute{.status = 404, .body = "no such route"});
  }
  stall = found->second.stall;
  return stall ? std::string{} : render(found->second);
}

void HttpTestServer::run() {
  std::vector<Connection> connections;
  std::vector<pollfd> fds;
  for (;;) {
    fds.clear();
    fds.push_back({wakeRead_, POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    for (const Connection& c : connections) {
      const short events = c.phase == Phase::Writing ? POLLIN | POLLOUT : POLLIN;
      fds.push_back({c.fd, events, 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents != 0) break;

    const std::size_t existing = connections.size();
    for (std::size_t i = 0; i < existing; ++i) {
      Connection& c = connections[i];
      const short revents = fds[i + 2].revents;
      if (revents == 0) continue;
      if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !readSome(c)) {
        closeConnection(c);
        continue;
      }
      if (c.phase == Phase::Reading) {
        const std::size_t headEnd = c.in.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
          bool stall = false;
          c.out = answerFor(std::string_view(c.in).substr(0, c.in.find("\r\n")), stall);
          c.phase = stall ? Phase::Stalled : Phase::Writing;
        } else if (c.in.size() > kMaxRequestHead) {
          closeConnection(c);
          continue;
        }
      }
      if (c.phase == Phase::Writing) writeSome(c);
    }
    std::erase_if(connections, [](const Connection& c) { return c.phase == Phase::Closed; });

    if ((fds[1].revents & POLLIN) != 0) {
      for (;;) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        connections.push_back(Connection{.fd = fd});
      }
    }
  }
  for (Connection& c : connections) close(c.fd);
}

}  // namespace test_support

/*
 * Serves every client from one background thread, in a poll loop over a wake pipe, the listening
 * socket and the open connections. A connection collects a request head, hands it to the answerer
 * once, then sends the reply in pieces and drains until the client hangs up; a stalled one only
 * waits. The client sockets never block, so a slow client doesn't hold up the others. The
 * connection list is local to the loop and needs no lock. The constructor has the sockets and pipe
 * ready before the thread starts, and the destructor joins the thread before closing them.
 */
#include "tools/loopback_http/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace loopback {
namespace {

// A request head larger than this is not from the game; the connection is dropped.
constexpr std::size_t kMaxRequestHead = 16 * 1024;
constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kZeroChunk = 64 * 1024;

// Stalled and Draining connections are still read, which is how the loop notices that the client
// hung up.
enum class Phase { Reading, Writing, Stalled, Draining, Closed };

struct Connection {
  int fd = -1;
  Phase phase = Phase::Reading;
  std::string in;
  std::string out;
  // Counts bytes of `out` only; progress through the zero bytes is kept by lowering zerosLeft.
  std::size_t sent = 0;
  std::size_t zerosLeft = 0;
};

// Reports the current errno, so a caller that cleans up first has to save and restore it.
[[noreturn]] void fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Only marks the entry Closed: run() erases it after the round, since removing it earlier would
// shift the later connections away from their poll slots.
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
      // After the head is answered, further bytes are read and dropped, which keeps the receive
      // buffer empty.
      if (c.phase == Phase::Reading) c.in.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    // Zero means the peer finished sending; other errors end the connection the same way.
    return false;
  }
}

// Sends what the socket takes now; false when the client has gone (e.g. on a body over its cap).
bool sendSome(Connection& c, const char* data, std::size_t size, std::size_t& sent) {
  while (sent < size) {
    // MSG_NOSIGNAL turns a write to a departed client into an error here; otherwise SIGPIPE could
    // end the process.
    const ssize_t n = send(c.fd, data + sent, size - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
  return true;
}

// Resumes where the last call stopped: first the rest of `out`, then zeros from one shared block,
// so a huge body takes no more memory than a small one. With 100,000 zeros left it offers 65,536,
// then 34,464.
void writeSome(Connection& c) {
  static const std::string zeros(kZeroChunk, '\0');
  if (!sendSome(c, c.out.data(), c.out.size(), c.sent)) return closeConnection(c);
  if (c.sent < c.out.size()) return;
  while (c.zerosLeft > 0) {
    std::size_t sent = 0;
    const std::size_t size = std::min(c.zerosLeft, kZeroChunk);
    if (!sendSome(c, zeros.data(), size, sent)) return closeConnection(c);
    c.zerosLeft -= sent;
    if (sent < size) return;  // the socket is full; more when it drains
  }
  // Half-close and wait for the client to hang up: closing outright with unread bytes could
  // reset the connection and destroy the answer in flight.
  shutdown(c.fd, SHUT_WR);
  c.phase = Phase::Draining;
}

}  // namespace

std::string_view requestTarget(std::string_view head) {
  const std::string_view line = head.substr(0, head.find("\r\n"));
  const std::size_t start = line.find(' ');
  // A missing first space is passed on as npos, because npos + 1 would wrap to 0 and search from
  // the start. For "GET /a HTTP/1.1", start is 3 and end 6, giving the two characters "/a".
  const std::size_t end = start == std::string_view::npos ? start : line.find(' ', start + 1);
  return end == std::string_view::npos ? std::string_view{}
                                       : line.substr(start + 1, end - start - 1);
}

HttpServer::HttpServer(const char* name, std::uint16_t port, Answerer answer)
    : answer_(std::move(answer)) {
  const std::string what = name;
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) fail(what + " socket");
  const int reuse = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // this device only, never a network
  address.sin_port = htons(port);
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listenFd_, 16) != 0) {
    const int error = errno;
    close(listenFd_);
    errno = error;
    fail(what + " listen");
  }
  socklen_t length = sizeof address;
  // With port 0 the number exists only after bind, so it is read back from the socket.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    const int error = errno;
    close(listenFd_);
    errno = error;
    fail(what + " wake pipe");
  }
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  thread_ = std::thread([this] { run(); });
}

HttpServer::~HttpServer() {
  const char stop = 1;
  [[maybe_unused]] const ssize_t written = write(wakeWrite_, &stop, 1);
  // The thread polls these descriptors until it returns, so they can be closed only after the
  // join.
  thread_.join();
  close(wakeRead_);
  close(wakeWrite_);
  close(listenFd_);
}

std::string HttpServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void HttpServer::run() {
  std::vector<Connection> connections;
  std::vector<pollfd> fds;
  for (;;) {
    fds.clear();
    // Slots 0 and 1 are fixed, so connection i is found at fds[i + 2] below.
    fds.push_back({wakeRead_, POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    for (const Connection& c : connections) {
      // An idle socket is nearly always writable; asking for POLLOUT outside Writing would make
      // poll return at once, over and over.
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
        if (const std::size_t headEnd = c.in.find("\r\n\r\n"); headEnd != std::string::npos) {
          // The view points into c.in and holds only for this call. The answerer runs on the
          // loop's thread, so the other connections wait until it returns.
          HttpReply reply = answer_(std::string_view(c.in).substr(0, headEnd));
          if (reply.stall) {
            c.phase = Phase::Stalled;
          } else {
            c.out = std::move(reply.bytes);
            c.zerosLeft = reply.zeroBytes;
            c.phase = Phase::Writing;
          }
        } else if (c.in.size() > kMaxRequestHead) {
          closeConnection(c);
          continue;
        }
      }
      // Tries at once instead of waiting for another poll, so a short answer usually leaves in the
      // same round.
      if (c.phase == Phase::Writing) writeSome(c);
    }
    std::erase_if(connections, [](const Connection& c) { return c.phase == Phase::Closed; });

    if ((fds[1].revents & POLLIN) != 0) {
      // Accepted after the loop above, as new connections have no poll slot yet. The listening
      // socket doesn't block, so accept4 fails once the queue is empty.
      for (;;) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        connections.push_back(Connection{.fd = fd});
      }
    }
  }
  for (Connection& c : connections) close(c.fd);
}

}  // namespace loopback

/*
 * Answers requests on a loopback port with whatever bytes were last set, well formed or not. The
 * constructor opens the socket, points the proxy variables at it and starts a thread that takes
 * connections one at a time. The caller and that thread share the answer, under a mutex, and a
 * pipe that wakes the thread's polls when the server is destroyed.
 */
#include "fuzz/support/raw_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace fuzz {
namespace {

// A client that does not send its request is given up on after this; once answered, one that
// does not leave (it may wait for more of a malformed answer) after the shorter time.
constexpr int kRequestPatienceMs = 2000;
constexpr int kLeavingPatienceMs = 100;
constexpr size_t kLargestRequestHead = 64 * 1024;

// False on a timeout, a poll error or a wake-up, so callers stop in all three cases. Hang-up and
// error count as readable because the next recv then reports them without waiting.
bool waitReadable(int fd, int wakeFd, int patienceMs) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  return ::poll(fds, 2, patienceMs) > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) &&
         !(fds[1].revents & POLLIN);
}

}  // namespace

RawHttpServer::RawHttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int pipeFds[2];
  if (listenFd_ < 0 || ::pipe(pipeFds) != 0) std::abort();
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];
  int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays zero, so the system picks a free one, which getsockname then reports.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 16) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::abort();
  }
  port_ = ntohs(address.sin_port);
  const std::string proxy = "http://127.0.0.1:" + std::to_string(port_);
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    ::setenv(name, proxy.c_str(), 1);
  ::unsetenv("no_proxy");
  ::unsetenv("NO_PROXY");
  thread_ = std::thread([this] { run(); });
}

RawHttpServer::~RawHttpServer() {
  // The flag is set before the byte is written, so the woken thread finds it set. The byte is
  // never read: the pipe stays readable and ends later waits too.
  stopping_ = true;
  (void)!::write(wakeWrite_, "x", 1);
  thread_.join();
  ::close(listenFd_);
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void RawHttpServer::setAnswer(std::string bytes) {
  std::lock_guard lock(answerMutex_);
  answer_ = std::move(bytes);
}

void RawHttpServer::run() {
  while (!stopping_) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) continue;
    int connection = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    serve(connection);
    ::close(connection);
  }
}

void RawHttpServer::serve(int connection) {
  std::string head;
  char buffer[4096];
  // The whole head is searched again after each read, since the blank line may be split between
  // two reads.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kLargestRequestHead) {
    if (!waitReadable(connection, wakeRead_, kRequestPatienceMs)) return;
    ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    head.append(buffer, size_t(n));
  }
  std::string answer;
  {
    // Copying the answer keeps the lock from being held during a slow send, which would hold up
    // setAnswer.
    std::lock_guard lock(answerMutex_);
    answer = answer_;
  }
  std::string_view rest = answer;
  while (!rest.empty()) {
    ssize_t n = ::send(connection, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (n <= 0) break;
    rest.remove_prefix(size_t(n));
  }
  ::shutdown(connection, SHUT_WR);
  // Closing before the client has read everything could reset the connection and lose the
  // answer's end; wait for the client to close instead.
  while (waitReadable(connection, wakeRead_, kLeavingPatienceMs) &&
         ::recv(connection, buffer, sizeof buffer, 0) > 0) {
  }
}

}  // namespace fuzz

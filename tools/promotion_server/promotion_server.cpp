#include "tools/promotion_server/promotion_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <system_error>
#include <vector>

#include "engine/render/picture_codec.h"

namespace promotion {
namespace {

// A request head larger than this is not from the game; the connection is dropped.
constexpr std::size_t kMaxRequestHead = 16 * 1024;
constexpr std::size_t kChunk = 64 * 1024;

enum class Phase { Reading, Writing, Stalled, Draining, Closed };

struct Connection {
  int fd = -1;
  Phase phase = Phase::Reading;
  std::string in;
  std::string out;
  std::size_t sent = 0;
  std::size_t zerosLeft = 0;
};

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

std::string httpHead(int status, const char* reason, std::size_t length, const char* type) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nConnection: close\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

void closeConnection(Connection& c) {
  close(c.fd);
  c.phase = Phase::Closed;
}

bool readSome(Connection& c) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      if (c.phase == Phase::Reading) c.in.append(buffer, std::size_t(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

// Sends what the socket takes now; false when the client has gone.
bool sendSome(Connection& c, const char* data, std::size_t size, std::size_t& sent) {
  while (sent < size) {
    const ssize_t n = send(c.fd, data + sent, size - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      sent += std::size_t(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
  return true;
}

void writeSome(Connection& c) {
  static const std::string zeros(kChunk, '\0');
  if (!sendSome(c, c.out.data(), c.out.size(), c.sent)) return closeConnection(c);
  if (c.sent < c.out.size()) return;
  while (c.zerosLeft > 0) {
    std::size_t sent = 0;
    const std::size_t size = std::min(c.zerosLeft, kChunk);
    if (!sendSome(c, zeros.data(), size, sent)) return closeConnection(c);
    c.zerosLeft -= sent;
    if (sent < size) return;  // the socket is full; more when it drains
  }
  // Half-close and wait for the client to hang up, so the answer is not cut by a reset.
  shutdown(c.fd, SHUT_WR);
  c.phase = Phase::Draining;
}

}  // namespace

std::optional<Answer> answerNamed(std::string_view name) {
  for (Answer a :
       {Answer::Ok, Answer::Fail, Answer::Stall, Answer::Garbage, Answer::Broken, Answer::Huge}) {
    if (name == nameOf(a)) return a;
  }
  return std::nullopt;
}

const char* nameOf(Answer answer) {
  switch (answer) {
    case Answer::Ok:
      return "ok";
    case Answer::Fail:
      return "fail";
    case Answer::Stall:
      return "stall";
    case Answer::Garbage:
      return "garbage";
    case Answer::Broken:
      return "broken";
    case Answer::Huge:
      return "huge";
  }
  return "ok";
}

PromotionServer::PromotionServer(PromotionServerOptions options) : options_(std::move(options)) {
  if (options_.imagePng.empty()) options_.imagePng = promotionPicture();
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) fail("promotion server socket");
  const int reuse = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // this device only, never a network
  address.sin_port = htons(options_.port);
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listenFd_, 16) != 0) {
    const int error = errno;
    close(listenFd_);
    errno = error;
    fail("promotion server listen");
  }
  socklen_t length = sizeof address;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    const int error = errno;
    close(listenFd_);
    errno = error;
    fail("promotion server wake pipe");
  }
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  thread_ = std::thread([this] { run(); });
}

PromotionServer::~PromotionServer() {
  const char stop = 1;
  [[maybe_unused]] const ssize_t written = write(wakeWrite_, &stop, 1);
  thread_.join();
  close(wakeRead_);
  close(wakeWrite_);
  close(listenFd_);
}

std::string PromotionServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void PromotionServer::setOptions(PromotionServerOptions options) {
  std::lock_guard lock(optionsMutex_);
  if (options.imagePng.empty()) options.imagePng = options_.imagePng;
  options_ = std::move(options);
}

std::vector<std::string> PromotionServer::requestHeads() const {
  std::lock_guard lock(headsMutex_);
  return heads_;
}

void PromotionServer::recordHead(std::string head) {
  std::lock_guard lock(headsMutex_);
  heads_.push_back(std::move(head));
}

PromotionServer::Reply PromotionServer::replyFor(std::string_view target) {
  requests_.fetch_add(1);
  std::lock_guard lock(optionsMutex_);
  Answer answer;
  std::string body;
  const char* type = "text/plain";
  std::string garbage;
  if (target == kImagePath) {
    answer = options_.image;
    body = options_.imagePng;
    type = "image/png";
    garbage = "GIF? no: \x01\x02\x03 this is not a picture at all \xff\xfe";
  } else if (target == kLinkPath) {
    answer = options_.link;
    body = options_.linkText;
    garbage = std::string("\x01\x1b[2Jnot a link\x7f\n\0after", 24);
  } else if (target == kSwitchPath) {
    answer = options_.toggle;
    body = options_.switchText;
    garbage = "yes please!\r\n";
  } else {
    const std::string missing = "no such promotion";
    return {httpHead(404, "Not Found", missing.size(), "text/plain"), missing};
  }
  switch (answer) {
    case Answer::Ok:
      return {httpHead(200, "OK", body.size(), type), body};
    case Answer::Fail: {
      const std::string text = "the promotion server failed on purpose";
      return {httpHead(500, "Internal Server Error", text.size(), "text/plain"), text};
    }
    case Answer::Stall:
      return {"", "", 0, true};
    case Answer::Garbage:
      return {httpHead(200, "OK", garbage.size(), type), garbage};
    case Answer::Broken:
      return {"SPEAKING NO HTTP TODAY \x01\x02\r\n\r\n", ""};
    case Answer::Huge:
      return {httpHead(200, "OK", kHugeBodyBytes, type), "", kHugeBodyBytes};
  }
  return {};
}

void PromotionServer::run() {
  std::vector<Connection> connections;
  std::vector<pollfd> fds;
  for (;;) {
    fds.clear();
    fds.push_back({wakeRead_, POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    for (const Connection& c : connections) {
      fds.push_back({c.fd, short(c.phase == Phase::Writing ? POLLIN | POLLOUT : POLLIN), 0});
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
          recordHead(c.in.substr(0, headEnd));
          // "GET /target HTTP/1.1"
          const std::string_view line = std::string_view(c.in).substr(0, c.in.find("\r\n"));
          const std::size_t start = line.find(' ');
          const std::size_t end =
              start == std::string_view::npos ? start : line.find(' ', start + 1);
          const std::string_view target = end == std::string_view::npos
                                              ? std::string_view{}
                                              : line.substr(start + 1, end - start - 1);
          Reply reply = replyFor(target);
          if (reply.stall) {
            c.phase = Phase::Stalled;
          } else {
            c.out = reply.head + reply.body;
            c.zerosLeft = reply.zeroBytes;
            c.phase = Phase::Writing;
          }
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

std::string promotionPicture() {
  constexpr int kWidth = 640;
  constexpr int kHeight = 400;
  engine::DecodedPicture p;
  p.width = kWidth;
  p.height = kHeight;
  p.rgba.resize(std::size_t(kWidth * kHeight * 4));
  struct Rgb {
    float r, g, b;
  };
  auto put = [&](int x, int y, Rgb c) {
    std::uint8_t* px = &p.rgba[std::size_t((y * kWidth + x) * 4)];
    px[0] = std::uint8_t(c.r * 255);
    px[1] = std::uint8_t(c.g * 255);
    px[2] = std::uint8_t(c.b * 255);
    px[3] = 255;
  };
  // The rainbow's bands, outside in.
  const Rgb bands[] = {{0.96f, 0.26f, 0.21f}, {1, 0.6f, 0},        {1, 0.86f, 0.2f},
                       {0.3f, 0.75f, 0.3f},   {0.2f, 0.55f, 0.9f}, {0.5f, 0.35f, 0.8f}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float fy = float(y) / kHeight;             // 0 at the top
      Rgb c{0.55f + 0.25f * fy, 0.8f + 0.1f * fy, 1};  // sky, lighter towards the hills
      const float rx = float(x - 320), ry = float(y - 380);
      const float r = std::sqrt(rx * rx + ry * ry);
      if (r > 190 && r < 310) c = bands[std::size_t((310 - r) / 20)];
      const float sx = float(x - 540), sy = float(y - 80);
      if (sx * sx + sy * sy < 48 * 48) c = {1, 0.84f, 0.15f};
      const float hill1 = 300 + 40 * std::sin(float(x) / 90.0f);
      const float hill2 = 330 + 30 * std::sin(float(x) / 60.0f + 2);
      if (float(y) > hill1) c = {0.35f, 0.75f, 0.3f};
      if (float(y) > hill2) c = {0.25f, 0.62f, 0.25f};
      put(x, y, c);
    }
  }
  return engine::encodePng(p);
}

}  // namespace promotion

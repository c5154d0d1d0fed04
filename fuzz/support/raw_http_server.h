#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace fuzz {

// A server on 127.0.0.1 that answers every connection with the same raw bytes, whatever they
// are: it reads the request head, writes the answer, closes its side and waits for the client
// to go. Also set up as the proxy for every web request of the process, so that redirects to
// other hosts come back here and nothing leaves the machine.
class RawHttpServer {
 public:
  RawHttpServer();  // aborts when it cannot listen: a fuzzer without its server tests nothing
  ~RawHttpServer();
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;

  void setAnswer(std::string bytes);
  uint16_t port() const { return port_; }

 private:
  void run();
  void serve(int connection);

  int listenFd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex answerMutex_;
  std::string answer_;
  std::thread thread_;
};

}  // namespace fuzz

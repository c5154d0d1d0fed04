#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/loopback_http/loopback_http_server.h"

namespace promotion {

// How the server answers one of its three addresses.
enum class Answer {
  Ok,       // the picture, the link or the switch text
  Fail,     // HTTP 500
  Stall,    // reads the request and never answers
  Garbage,  // HTTP 200 with bytes that are no picture, no link and no switch
  Broken,   // bytes that are not HTTP at all, then hangs up
  Huge,     // HTTP 200 with a body of kHugeBodyBytes, sent as fast as the client takes it
};

// "ok", "fail", "stall", "garbage", "broken", "huge".
std::optional<Answer> answerNamed(std::string_view name);
const char* nameOf(Answer answer);

struct PromotionServerOptions {
  Answer image = Answer::Ok;
  Answer link = Answer::Ok;
  Answer toggle = Answer::Ok;  // the switch
  std::string imagePng;        // empty: promotionPicture()
  std::string linkText = "market://details?id=town.play.puzzles";
  std::string switchText = "true";
  std::uint16_t port = 0;  // 0: the system picks a free one
};

// A tiny promotion server for development and tests: it listens on 127.0.0.1 only (never on a
// network) and serves the promotion picture, link and switch at the game's three addresses,
// each answering as its Answer says. Other addresses get a 404. It runs on its own thread;
// the destructor stops it within one wake-up, whatever clients are doing.
class PromotionServer {
 public:
  static constexpr std::string_view kImagePath = "/kolvi-ads/api/getAdImg?id=6";
  static constexpr std::string_view kLinkPath = "/kolvi-ads/api/getAdPs?id=6";
  static constexpr std::string_view kSwitchPath = "/kolvi-ads/api/getAdStatus?id=6";
  // Far past any size limit of the game's fetches.
  static constexpr std::size_t kHugeBodyBytes = 64 * 1024 * 1024;

  // Throws std::system_error when it cannot listen.
  explicit PromotionServer(PromotionServerOptions options = {});
  ~PromotionServer();
  PromotionServer(const PromotionServer&) = delete;
  PromotionServer& operator=(const PromotionServer&) = delete;

  std::uint16_t port() const { return server_->port(); }
  // "http://127.0.0.1:PORT": the promotion base address to give the game.
  std::string baseUrl() const;
  // Requests whose head arrived, answered or not.
  std::size_t requestCount() const { return requests_.load(); }
  // The heads (request line and headers) of those requests, in the order they arrived: what a
  // client told the server about itself.
  std::vector<std::string> requestHeads() const;
  // Changes how the addresses answer from the next request on.
  void setOptions(PromotionServerOptions options);

 private:
  loopback::HttpReply replyFor(std::string_view target);
  void recordHead(std::string head);

  std::atomic<std::size_t> requests_{0};
  std::mutex optionsMutex_;
  PromotionServerOptions options_;
  mutable std::mutex headsMutex_;
  std::vector<std::string> heads_;
  // Last: it answers from the options on its own thread, so it starts after them and stops
  // first.
  std::optional<loopback::HttpServer> server_;
};

// The built-in promotion picture: a bright 640 x 400 PNG (a sun over green hills under a
// rainbow).
std::string promotionPicture();

}  // namespace promotion

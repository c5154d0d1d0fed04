/*
 * Turns each request head into a reply chosen by the current options, and paints the built-in
 * picture. The callback given to the HTTP server runs on that server's thread: it records the
 * head, extracts the target and builds the reply. Options and recorded heads are shared with the
 * caller's threads, each under its own mutex, and the two locks are never held together.
 */
#include "tools/promotion_server/promotion_server.h"

#include <cmath>
#include <vector>

#include "engine/render/picture_codec.h"

namespace promotion {
namespace {

// The length has to match the body that follows, since the client uses it to tell where the body
// ends.
std::string httpHead(int status, const char* reason, std::size_t length, const char* type) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nConnection: close\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

}  // namespace

std::optional<Answer> answerNamed(std::string_view name) {
  // Compares against nameOf, so the spellings live in one place; a new Answer has to join this
  // list as well as that switch.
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
  // Filled in before the server exists, so no lock is needed yet; from emplace on, requests may
  // arrive.
  if (options_.imagePng.empty()) options_.imagePng = promotionPicture();
  server_.emplace("promotion server", options_.port, [this](std::string_view head) {
    // Copied because the view ends with the call. Recording comes before replyFor counts the
    // request, so whoever sees a count of n finds at least n heads.
    recordHead(std::string(head));
    return replyFor(loopback::requestTarget(head));
  });
}

PromotionServer::~PromotionServer() = default;

std::string PromotionServer::baseUrl() const {
  return server_->baseUrl();
}

void PromotionServer::setOptions(PromotionServerOptions options) {
  std::lock_guard lock(optionsMutex_);
  // An empty picture keeps the one being served instead of going back to the built-in one. A
  // changed port has no effect, as the socket is already bound.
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

loopback::HttpReply PromotionServer::replyFor(std::string_view target) {
  requests_.fetch_add(1);
  // Held until the reply is built, so its answer and body come from the same options even if
  // setOptions is called meanwhile.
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
    // The explicit length is needed because the text contains a zero byte, where a plain
    // conversion would stop.
    garbage = std::string("\x01\x1b[2Jnot a link\x7f\n\0after", 24);
  } else if (target == kSwitchPath) {
    answer = options_.toggle;
    body = options_.switchText;
    garbage = "yes please!\r\n";
  } else {
    const std::string missing = "no such promotion";
    // Only `bytes` is set; the reply's defaults add no zeros and no stall. Such requests are
    // counted and recorded too.
    return {httpHead(404, "Not Found", missing.size(), "text/plain") + missing};
  }
  switch (answer) {
    case Answer::Ok:
      return {httpHead(200, "OK", body.size(), type) + body};
    case Answer::Fail: {
      const std::string text = "the promotion server failed on purpose";
      return {httpHead(500, "Internal Server Error", text.size(), "text/plain") + text};
    }
    case Answer::Stall:
      return {.stall = true};
    case Answer::Garbage:
      return {httpHead(200, "OK", garbage.size(), type) + garbage};
    case Answer::Broken:
      return {"SPEAKING NO HTTP TODAY \x01\x02\r\n\r\n"};
    case Answer::Huge:
      // Only the head is built here; the body is a count of zeros that the HTTP server produces
      // while sending.
      return {httpHead(200, "OK", kHugeBodyBytes, type), kHugeBodyBytes};
  }
  return {};
}

// Paints each pixel back to front, a later shape replacing an earlier one: sky, rainbow, sun, far
// hill, near hill.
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
    // Rows run from the top, four bytes a pixel: x 2, y 1 starts at (640 + 2) * 4 = 2568.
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
      // The strict bounds keep the index within 0 to 5, one band per 20 pixels of radius: r 295
      // gives 0, the outermost, and r 200 gives 5.
      if (r > 190 && r < 310) c = bands[std::size_t((310 - r) / 20)];
      const float sx = float(x - 540), sy = float(y - 80);
      // Comparing squares avoids a root for the sun's disc of radius 48.
      if (sx * sx + sy * sy < 48 * 48) c = {1, 0.84f, 0.15f};
      const float hill1 = 300 + 40 * std::sin(float(x) / 90.0f);
      const float hill2 = 330 + 30 * std::sin(float(x) / 60.0f + 2);
      // y grows downwards, so a larger y lies below the ridge. The near ridge never drops below y
      // 360, so the hills cover the rainbow's centre line at 380 and hide its feet.
      if (float(y) > hill1) c = {0.35f, 0.75f, 0.3f};
      if (float(y) > hill2) c = {0.25f, 0.62f, 0.25f};
      put(x, y, c);
    }
  }
  return engine::encodePng(p);
}

}  // namespace promotion

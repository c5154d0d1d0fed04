#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/net/web_request.h"
#include "engine/render/texture.h"

namespace game {

// Fetches the cross-promotion picture, store link and on/off switch from the promotion server
// (its base address is a setting) when its scene starts, as three independent routines, and
// keeps them in the shared game values for any later scene. Each fetch first checks that the
// server can be reached at all. The server is outside the game and not trusted: every fetch
// gives up after a few seconds, takes in a bounded number of bytes, never holds a frame up,
// and stores nothing unless what arrived is sound.
class LoadImage : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LoadImage";
  static void describe(engine::TypeBuilder<LoadImage>& t);

  static constexpr std::string_view kImagePath = "/kolvi-ads/api/getAdImg?id=6";
  static constexpr std::string_view kLinkPath = "/kolvi-ads/api/getAdPs?id=6";
  static constexpr std::string_view kSwitchPath = "/kolvi-ads/api/getAdStatus?id=6";
  // Whole transfer, connect included: a phone link brings a small picture well within it, and
  // a dead server cannot keep the promotion waiting for long.
  static constexpr double kTimeoutSeconds = 5;
  // A promotion picture is a few hundred kilobytes; this leaves room and refuses the absurd.
  static constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;
  // Beyond this a side the picture is not one to show on a 1280 x 800 screen.
  static constexpr int kMaxPictureSide = 2048;
  // A store link or a switch is a line of text.
  static constexpr std::size_t kMaxTextBytes = 16 * 1024;

  // The time every fetch may take; tests shorten it to meet a stalling server sooner.
  static inline double timeoutSeconds = kTimeoutSeconds;

  // The address of one item: the base address (trailing slashes dropped) and the item's path.
  static std::string addressOf(std::string_view baseUrl, std::string_view path);

 protected:
  void start() override;

 private:
  engine::Routine fetchImage();
  engine::Routine fetchLink();
  engine::Routine fetchSwitch();
  // The request for the item, or none (with one line, once) when nothing can be reached.
  std::shared_ptr<engine::WebRequest> request(std::string_view path, std::size_t maxBytes);

  std::string WebUrl;
  engine::Ref<engine::Texture> tex;
  std::shared_ptr<engine::WebRequest> Link;
  bool saidUnreachable_ = false;
};

}  // namespace game

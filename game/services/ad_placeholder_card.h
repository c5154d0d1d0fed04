#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

// A clearly labelled full-screen card standing where an advert would be, put up by the local
// stand-ins of the advertising services. Nothing waits for it: it stays over the scenes (also
// across scene loads) until the child presses its large close button or the back key. While it
// is up the scene below takes no new touches.
class AdPlaceholderCard : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "AdPlaceholderCard";
  static void describe(engine::TypeBuilder<AdPlaceholderCard>& t);

  // Above every scene's own interface; the grown-ups' gate goes above this.
  static constexpr int kSortingOrder = 20000;
  // Large for a small hand, far beyond the 64 px every target needs.
  static constexpr float kCloseButtonSide = 160;  // canvas units of the 1280 x 800 screen

  // Puts a card up saying what kind of advert it stands for; a card already up goes first.
  static AdPlaceholderCard* show(engine::World& world, std::string kind);
  // The card that is up, if any.
  static AdPlaceholderCard* current(engine::World& world);

  const std::string& kind() const { return kind_; }
  void close();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  std::string kind_;
};

}  // namespace game

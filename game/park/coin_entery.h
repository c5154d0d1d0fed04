#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/physics/box_collider2d.h"

namespace game {

// A vending machine's coin slot and its goods. In the frame the finger lifts, a coin that the
// scene controller is carrying over the slot is swallowed; the goods then blink, and the first
// one tapped drops into the tray and may be carried away. It runs before the controller, so it
// still sees the coin as carried and raises its flag before the controller would drop it.
class CoinEntery : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "CoinEntery";
  static void describe(engine::TypeBuilder<CoinEntery>& t);

  static constexpr const char* kCoinTag = "coins";
  // The coin sinks into the slot this far, in this long, before it is gone.
  static constexpr float kSwallowRise = 0.001f;
  static constexpr float kSwallowSeconds = 0.2f;
  // The goods blink to grey and back, this long each way round, while one may be chosen.
  static constexpr float kBlinkSeconds = 0.8f;
  static constexpr engine::Color kBlinkGrey{0.5f, 0.5f, 0.5f, 1};
  // Where a bought item lands, in the scene's units: the machine's tray.
  static constexpr engine::Vec3 kTrayPosition{8.75f, -1.59f, 0};
  static constexpr int kInTrayOrder = 5;

  // From the capture of a coin until it has sunk in; shared by every slot.
  static inline bool touchedToCoinEntery = false;

  // The goods not yet bought; each has a sprite, a box collider and drag data that the scene
  // makes not pickable until it is bought.
  std::vector<engine::Ref<engine::GameObject>> items;
  // Optional sounds: the coin dropping in, a bought item thudding into the tray.
  engine::Ref<engine::AudioClip> coinSound;
  engine::Ref<engine::AudioClip> dropSound;

  // The goods start blinking and one may be chosen. Called once a coin has been swallowed.
  void SelectItem();
  bool choosing() const { return isTapable; }

 protected:
  void start() override;
  void update() override;

 private:
  bool swallowCarriedCoin();
  void chooseAt(const engine::Vec3& point);

  engine::Ref<engine::BoxCollider2D> mouthPlace;
  // Tested before a coin is taken; nothing sets it, so it never turns a coin away.
  bool isInsertered = false;
  bool isTapable = false;
};

}  // namespace game

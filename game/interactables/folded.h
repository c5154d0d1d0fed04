#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"

namespace game {

// A folded garment of the wardrobe screen. When the finger that pressed it lifts, it swaps its
// pair of pictures with a shirt it lies over, or hangs on an empty display slot it lies over.
// It reads the pointer itself; carrying it there is someone else's work.
class Folded : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Folded";
  static void describe(engine::TypeBuilder<Folded>& t);

  // Where a garment hung on a display slot waits, out of sight behind the screen.
  static constexpr engine::Vec3 kHungPosition{-14.75f, -0.32f, 0};
  static constexpr std::string_view kShirtTag = "shirt";

  engine::Ref<engine::Sprite> Foolded;
  engine::Ref<engine::Sprite> Open;
  // The shirts and display slots it can be released on.
  std::vector<engine::Ref<engine::GameObject>> obejctCanWear;

 protected:
  void start() override;
  void update() override;

 private:
  void release();

  engine::Ref<engine::Camera> myCamera;
  bool checkIn = false;  // the current touch began on the garment
};

}  // namespace game

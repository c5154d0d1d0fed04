#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"

namespace game {

// The won-dolls shelf and its sign to the claw machine: when the scene starts it shows one copy
// of `doll` for every doll won so far, in the order won, from the sign's first child on; a tap
// on the sign leads to the claw machine.
class ClawBtn : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ClawBtn";
  static void describe(engine::TypeBuilder<ClawBtn>& t);

  static constexpr int kClawMachineBuildIndex = 3;
  // The shelf's rows: this many dolls side by side, this far apart (units), rows this far
  // above each other; past the last row the next doll starts the first row again, in front.
  static constexpr int kDollsPerRow = 6;
  static constexpr int kRows = 2;
  static constexpr float kDollSpacing = 1.05f;
  static constexpr float kRowHeight = 1.5f;

  engine::Ref<engine::GameObject> doll;
  std::vector<engine::Ref<engine::Sprite>> dollList;

  // Where the copy of the i-th won doll stands, from the sign's first child.
  static engine::Vec3 shelfSpot(const engine::Vec3& first, int i);

  engine::GameObject* lastDollShown() const { return dollGenerated.get(); }

 protected:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::GameObject> dollGenerated;
  engine::Ref<engine::Camera> myCamera;
};

}  // namespace game

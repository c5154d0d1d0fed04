/*
 * Sets out copies of the doll once at start, one for each picture in GameManager's list, then
 * looks for a press on the sign at every update. shelfSpot turns a doll's number into a position,
 * and the same row sizes decide how far forward it is drawn. The camera found at start places the
 * pointer in the world; without it presses are ignored.
 */
#include "game/minigames/claw_btn.h"

#include <string>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/minigames/tap_targets.h"
#include "game/shell/game_manager.h"

namespace game {

void ClawBtn::describe(engine::TypeBuilder<ClawBtn>& t) {
  engine::fields(t).field("doll", &ClawBtn::doll).field("dollList", &ClawBtn::dollList);
}

// Doll 8 stands in column 2 of row 1, so 2.1 to the right and 1.5 up; doll 12 is back at the first
// spot.
engine::Vec3 ClawBtn::shelfSpot(const engine::Vec3& first, int i) {
  const int spot = i % (kDollsPerRow * kRows);
  return first + engine::Vec3{float(spot % kDollsPerRow) * kDollSpacing,
                              float(spot / kDollsPerRow) * kRowHeight, 0};
}

void ClawBtn::start() {
  myCamera = engine::Camera::main(world());
  const auto& won = GameManager::Instance().DollToBeGenerated;
  engine::logInfo("minigames", std::to_string(won.size()));
  if (!doll || won.empty()) return;
  if (transform().childCount() == 0) {
    engine::logWarning("minigames", "the won-dolls sign \"" + gameObject().name() +
                                        "\" has no first child to show the dolls at");
    return;
  }
  const engine::Vec3 first = transform().child(0)->position();
  for (size_t i = 0; i < won.size(); ++i) {
    engine::GameObject* copy =
        world().instantiate(*doll, shelfSpot(first, int(i)), engine::Quat::identity());
    // The position goes by i, so a copy that could not be made leaves its spot empty.
    if (!copy) continue;
    if (auto* picture = copy->getComponent<engine::SpriteRenderer>()) {
      picture->setSprite(won[i]);
      // A doll that starts the first row again stands in front of the one it covers.
      picture->setSortingOrder(picture->sortingOrder() + int(i) / (kDollsPerRow * kRows));
    }
    dollGenerated = copy;
  }
}

void ClawBtn::update() {
  if (!myCamera || !world().system<engine::Input>().pointerDown()) return;
  if (minigames::holds<engine::BoxCollider2D>(&gameObject(),
                                              minigames::pointerPoint(world(), *myCamera)))
    world().system<engine::SceneManager>().loadScene(kClawMachineBuildIndex);
}

}  // namespace game

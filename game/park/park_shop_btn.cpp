/*
 * Loads the ride selection or the shop when its sign is tapped. update leaves at once in frames
 * without a press; otherwise it tests both signs against the one point, and a tap that misses them
 * does nothing.
 */
#include "game/park/park_shop_btn.h"

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/park/park_signs.h"

namespace game {

void ParkShopBtn::describe(engine::TypeBuilder<ParkShopBtn>& t) {
  engine::fields(t).field("Park", &ParkShopBtn::Park).field("Shop", &ParkShopBtn::Shop);
}

void ParkShopBtn::update() {
  const std::optional<engine::Vec3> p = park::tapPoint(world());
  if (!p) return;
  auto& scenes = world().system<engine::SceneManager>();
  if (park::hit(Park.get(), *p)) {
    park::playClick();
    scenes.loadScene(kRidesScene);
  }
  if (park::hit(Shop.get(), *p)) {
    park::playClick();
    scenes.loadScene(kShopScene);
  }
}

}  // namespace game

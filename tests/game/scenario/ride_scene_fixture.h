#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/ui/button.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/character_manager.h"
#include "tests/game/scenario/building_scene_fixture.h"

namespace game::scenario_test {

// A ride scene played by a finger: characters taken from the bar and seated, the ride's own
// buttons tapped, the back button in the top-left corner.
class RideSceneTest : public BuildingSceneTest {
 protected:
  static constexpr Vec2 kBackButton{75, 725};

  static bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    return Vec3::distance(a, b) < tolerance;
  }
  // Takes the character by its torso and lets it go with its hips over the seat.
  void seat(const std::string& name, const std::string& seatPath) {
    const Vec3 s = at(seatPath);
    drag(torsoOf(name), {s.x, s.y + 0.35f});
  }
  std::string seatOf(const std::string& name) {
    engine::Transform* p = character(name).transform().parent();
    if (!p) return "";
    engine::Transform* area = p->parent();
    return (area ? area->gameObject().name() + "/" : "") + p->gameObject().name();
  }
  void tapWorld(Vec2 w) { tap(w); }
  void pressBack() {
    finger.down(kBackButton);
    finger.up();
    run(0.1f);
  }
  bool backLocked(const std::string& path = "backbtn") {
    return !component<engine::Button>(path).interactable;
  }
  bool playing(const std::string& soundObject) {
    return component<engine::AudioSource>(soundObject).isPlaying();
  }
  bool seatsOpen(const std::string& areaPath) {
    return component<engine::PolygonCollider2D>(areaPath).enabled();
  }
  int orderOf(const std::string& path) {
    return component<engine::SpriteRenderer>(path).sortingOrder();
  }
  std::string faceOf(const std::string& buttonPath) {
    return component<engine::SpriteRenderer>(buttonPath + "/Face").sprite()->name();
  }
  std::string lastSceneAskedFor() {
    const auto& requests = world.system<engine::SceneManager>().requests();
    return requests.empty() ? "" : requests.back().scene;
  }
};

}  // namespace game::scenario_test

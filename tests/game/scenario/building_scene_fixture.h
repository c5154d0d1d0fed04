#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/engine_setup.h"
#include "engine/setup/pointer_picking.h"
#include "engine/tween/tween_manager.h"
#include "game/characters/character_bar_controller.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/interactables/character_manager.h"
#include "game/register_types.h"
#include "tests/game/scenario/building_scene_opening.h"
#include "tests/support/finger.h"
#include "tests/support/real_content.h"

namespace game::scenario_test {

using engine::Vec2;
using engine::Vec3;

// A building scene loaded from its real file, played by a finger through the input service in
// simulated time, with presses reaching the colliders of devices as in the game. Positions are
// given in world units and turned into screen pixels through the camera as it stands.
class BuildingSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void load(const std::string& scene, int buildIndex) {
    testing_support::useRealContent(world);
    engine::installPointerPicking(world);
    openBuildingScene(world, scene, buildIndex, kFrame);
  }

  engine::GameObject& object(const std::string& path) {
    engine::GameObject* o = world.find(path);
    if (!o) ADD_FAILURE() << "no active object " << path;
    return o ? *o : *world.find("Main Camera");
  }
  // Found through its active parent, so also when it is switched off itself.
  engine::GameObject& child(const std::string& parent, const std::string& name) {
    engine::Transform* t = object(parent).transform().find(name);
    if (!t) ADD_FAILURE() << "no " << name << " under " << parent;
    return t ? t->gameObject() : object(parent);
  }
  Vec3 at(const std::string& path) { return object(path).transform().position(); }
  Vec2 at2(const std::string& path) {
    Vec3 p = at(path);
    return {p.x, p.y};
  }
  std::string parentOf(const std::string& path) {
    engine::Transform* p = object(path).transform().parent();
    return p ? p->gameObject().name() : "";
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) ADD_FAILURE() << path << " has no such component";
    return *c;
  }
  float cameraX() { return at("Main Camera").x; }

  Vec2 screen(Vec2 w) {
    Vec3 s = engine::Camera::main(world)->worldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
  }
  void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
  }
  // A tap, and the moment a child takes before the next touch (the item mover ignores touches
  // for 0.05 s after a lift).
  void tap(Vec2 w) {
    finger.down(screen(w));
    finger.up();
    run(0.1f);
  }
  // Down at `from`, along to `to`, up; then time for the drop to settle.
  void drag(Vec2 from, Vec2 to) {
    finger.drag(screen(from), screen(to), 6);
    run(1);
  }
  // Slides the room with drags on the empty wall high up until the camera stands at `x`, or as
  // near as the room allows.
  void panTo(float x) {
    constexpr float kWallY = 750;  // screen pixels: above everything that takes a touch
    constexpr float kPixelsPerUnit = 80;
    // The character bar closes as the scene starts, holding the pan still until it is shut.
    for (int i = 0; i < 60 && CameraController::stop; ++i) world.step(kFrame);
    for (int i = 0; i < 5 && std::abs(cameraX() - x) > 0.01f; ++i) {
      float px = std::clamp((x - cameraX()) * kPixelsPerUnit, -1180.0f, 1180.0f);
      float from = px > 0 ? 1220 : 60;
      finger.drag({from, kWallY}, {from - px, kWallY}, 8);
      run(0.2f);
    }
  }

  // The character bar's button, in screen pixels at the bottom centre while the bar is closed.
  static constexpr Vec2 kBarButton{640, 62};
  CharacterBarController& bar() { return *CharacterBarController::instance; }
  // The button rides on top of the bar: it stands higher while the bar is open.
  void pressBarButton() {
    const Vec2 at =
        kBarButton + Vec2{0, bar().isCharacterPanelOpen ? bar().ButtonYPositionWithShowingPanel
                                                        : bar().ButtonYPositionWithHiddenPanel};
    finger.down(at);
    finger.up();
    run(1);
  }
  // Opens the bar once it has closed, as it does when the scene starts.
  void openBar() {
    run(1);
    pressBarButton();
    ASSERT_TRUE(bar().isCharacterPanelOpen);
  }
  // Found by name wherever it is, on the bar or in the scene, shown or not.
  CharacterManager& character(const std::string& name) {
    for (auto* c : world.findObjectsOfType<CharacterManager>(true)) {
      if (c->gameObject().name() == name) return *c;
    }
    ADD_FAILURE() << "no character " << name;
    return *world.findObjectsOfType<CharacterManager>(true).front();
  }
  // A point of the character's torso: what a finger takes it by.
  Vec2 torsoOf(const std::string& name) {
    Vec3 p = character(name).transform().position();
    return {p.x, p.y + 0.35f};
  }

  size_t heard(const std::string& clip) {
    size_t n = 0;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if (r.clip == clip && r.kind != engine::AudioRecord::Kind::Stop) ++n;
    }
    return n;
  }

  // What a child sees once every touch has ended and every tween and wait has run out: nothing
  // carried, nothing left in the drag layer, the pan free, nothing still moving.
  void expectNothingStuck() {
    run(2);
    EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
    EXPECT_FALSE(CameraController::stop);
    EXPECT_EQ(world.system<engine::TweenManager>().activeCount(), 0u);
    for (auto* root : world.roots()) {
      for (auto* r : root->gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) {
        EXPECT_NE(r->sortingLayerName(), "Drag_Layer") << r->gameObject().name();
        EXPECT_NEAR(r->transform().position().z, 0, 1e-3) << r->gameObject().name();
      }
    }
  }

  engine::World world;
  testing_support::Finger finger{world};
};

}  // namespace game::scenario_test

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/pointer_picking.h"
#include "engine/tween/tween_manager.h"
#include "game/shell/game_manager.h"
#include "tests/game/interactables/interactables_fixture.h"
#include "tests/support/finger.h"
#include "tests/support/scratch_folder.h"

namespace game::minigames_test {

using engine::Vec2;
using engine::Vec3;

// A mini-game stage built in code: the "Main Camera" at (0, 0, -10) over a 1280 x 800 screen,
// pointer events on colliders, the scene's sound service (played() lists its effects), a finger
// driven through the input service, and the game's build list without its scenes, so a scene
// load is asked for and recorded (loadsAsked()) but leaves the stage standing. The won dolls and
// the advert counter of the shared values are put back as they were after each test.
class MinigamesTest : public interactables_test::InteractablesTest {
 protected:
  void SetUp() override {
    InteractablesTest::SetUp();
    SoundManager::instance->buttonClick = sound("click");
    SoundManager::instance->hitPSEffect = sound("hit");
    engine::Screen::of(world).setSize(1280, 800);
    engine::installPointerPicking(world);
    content_.write("build_list.json", readFile(PLAYTOWN_SOURCE_DIR "/content/build_list.json"));
    world.system<engine::SceneManager>().setContentRoot(content_.path());
    engine::GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    camera = cam->addComponent<engine::Camera>();
    savedDolls_ = GameManager::Instance().DollToBeGenerated;
    savedAddCounter_ = GameManager::Instance().AddCounter;
  }
  void TearDown() override {
    GameManager::Instance().DollToBeGenerated = savedDolls_;
    GameManager::Instance().AddCounter = savedAddCounter_;
    InteractablesTest::TearDown();
  }

  // The scenes asked for so far, by name, in order (a load by index gives the listed name).
  std::vector<std::string> loadsAsked() {
    std::vector<std::string> out;
    for (const auto& r : world.system<engine::SceneManager>().requests()) out.push_back(r.scene);
    return out;
  }

  engine::GameObject* box(const std::string& name, Vec3 at, Vec2 size = {1, 1}) {
    engine::World::BuildScope build(world);
    engine::GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    o->addComponent<engine::BoxCollider2D>()->setSize(size);
    return o;
  }

  Vec2 screen(Vec3 w) {
    Vec3 s = camera->worldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
  }
  void down(Vec3 w) { finger.down(screen(w)); }
  void moveTo(Vec3 w) { finger.moveTo(screen(w)); }
  void up() { finger.up(); }
  void tap(Vec3 w) {
    down(w);
    up();
  }
  void frame() { world.step(kFrame); }
  void runFor(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.step(kFrame);
  }
  size_t runningTweens() { return world.system<engine::TweenManager>().activeCount(); }

  static std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  engine::Camera* camera = nullptr;
  testing_support::Finger finger{world};

 private:
  ScratchFolder content_;
  std::vector<engine::Ref<engine::Sprite>> savedDolls_;
  int savedAddCounter_ = 0;
};

}  // namespace game::minigames_test

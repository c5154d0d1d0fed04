#pragma once

#include <memory>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "tests/game/interactables/interactables_fixture.h"
#include "tests/support/finger.h"

namespace game::input_test {

// A building scene rig: the camera object with the touch dispatcher (which brings the pan, the
// item mover and the saver) over a background, plus a finger driven through the engine's input
// service exactly as the window feeds it.
class DragSceneTest : public interactables_test::InteractablesTest {
 protected:
  void SetUp() override {
    InteractablesTest::SetUp();
    CameraController::stop = false;
    ItemMover::selectedItem = nullptr;
  }

  // Builds the rig; call after the scene's objects, so that start-up sees them.
  void buildRig(float backgroundWidth = 32, float backgroundHeight = 10, int screenW = 1280,
                int screenH = 800) {
    engine::Screen::of(world).setSize(screenW, screenH);
    engine::World::BuildScope build(world);
    background = world.createObject("Background");
    auto* bg = background->addComponent<engine::SpriteRenderer>();
    bg->setSprite(rectSprite(backgroundWidth, backgroundHeight));
    bg->setSortingOrder(-100);
    cameraObject = world.createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setPosition({0, 0, CameraController::kCameraDepth});
    camera = cameraObject->addComponent<engine::Camera>();
    dispatcher = cameraObject->addComponent<MainScript>();
    dispatcher->bgTransform = background;
  }

  engine::Ref<engine::Sprite> rectSprite(float w, float h) {
    engine::SpriteDef def;
    def.texturePath = "test/rect.png";
    def.textureWidth = w * 100;
    def.textureHeight = h * 100;
    def.rect = {0, 0, w * 100, h * 100};
    rects_.push_back(std::make_unique<engine::Sprite>(def));
    return rects_.back().get();
  }

  engine::Vec2 toScreen(engine::Vec2 worldPoint) const {
    engine::Vec3 s = camera->worldToScreenPoint({worldPoint.x, worldPoint.y, 0});
    return {s.x, s.y};
  }
  engine::Input& input() { return world.system<engine::Input>(); }

  // The first finger (or the second one) at world points, one frame per call.
  testing_support::Finger& finger(int id) { return id == 0 ? first_ : second_; }
  void down(engine::Vec2 worldPoint, int id = 0) { finger(id).down(toScreen(worldPoint)); }
  void moveTo(engine::Vec2 worldPoint, int id = 0) { finger(id).moveTo(toScreen(worldPoint)); }
  void moveToScreen(engine::Vec2 px, int id = 0) { finger(id).moveTo(px); }
  void up(int id = 0) { finger(id).up(); }
  // A whole drag: down at `from`, a few moves to `to`, up, then time for the drop to settle.
  void drag(engine::Vec2 from, engine::Vec2 to) {
    down(from);
    for (int i = 1; i <= 4; ++i) moveTo(from + (to - from) * (float(i) / 4));
    up();
    runFor(1.0f);
  }

  engine::GameObject* background = nullptr;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  MainScript* dispatcher = nullptr;

 private:
  testing_support::Finger first_{world, 0};
  testing_support::Finger second_{world, 1};
  std::vector<std::unique_ptr<engine::Sprite>> rects_;
};

}  // namespace game::input_test

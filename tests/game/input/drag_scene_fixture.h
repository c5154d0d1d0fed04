#pragma once

#include <memory>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "tests/game/interactables/interactables_fixture.h"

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

  // One finger (or the second one), one frame per call.
  void down(engine::Vec2 worldPoint, int finger = 0) {
    input().beginFrame();
    finger_ = toScreen(worldPoint);
    input().touchDown(finger, finger_);
    world.step(kFrame);
  }
  void moveTo(engine::Vec2 worldPoint, int finger = 0) {
    input().beginFrame();
    finger_ = toScreen(worldPoint);
    input().touchMove(finger, finger_);
    world.step(kFrame);
  }
  void moveToScreen(engine::Vec2 px, int finger = 0) {
    input().beginFrame();
    finger_ = px;
    input().touchMove(finger, px);
    world.step(kFrame);
  }
  void up(int finger = 0) {
    input().beginFrame();
    input().touchUp(finger, finger_);
    world.step(kFrame);
  }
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
  engine::Vec2 finger_;
  std::vector<std::unique_ptr<engine::Sprite>> rects_;
};

}  // namespace game::input_test

#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/input/key_code.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/ui_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/shell/splash_controller.h"
#include "tests/game/interactables/device_scene_fixture.h"
#include "tests/support/scratch_folder.h"

namespace game::interactables_test {

// A building scene rig with the ways out of it: a curtain, the "next" button of a door on the
// screen's right edge, and a content folder in which "Room" leads to "NextRoom", an empty
// scene. Loading any other name fails, as the selection screen does until it is made.
class DoorSceneTest : public DeviceSceneTest {
 protected:
  static constexpr float kCurtainSeconds = 1;
  // Where the "next" button stands on the screen, in pixels.
  static constexpr engine::Vec2 kNextButtonAt{1280 - 24 - 64, 400};

  void SetUp() override {
    DeviceSceneTest::SetUp();
    content.write("build_list.json", R"(["Room", "NextRoom"])");
    content.write("scenes/NextRoom.json", R"({"scene": "NextRoom", "objects": []})");
    world.system<engine::SceneManager>().setContentRoot(content.path());
    engine::installUiEnvironment(world);
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->buttonClick = sound("click");
  }

  // A curtain that opens as the scene starts, and its controller.
  SplashController* curtain() {
    engine::World::BuildScope build(world);
    engine::GameObject* object = world.createObject("Curtain");
    engine::Ref<engine::AnimationClip> open = clip("curtain_open");
    engine::Ref<engine::AnimationClip> close = clip("curtain_close");
    addAnimator(*object, {open, close});
    auto* splash = object->addComponent<SplashController>();
    splash->openingAnimation = open;
    splash->closingAnimation = close;
    return splash;
  }

  // A screen button 128 pixels across, centred at kNextButtonAt.
  engine::Button* nextButton() {
    engine::World::BuildScope build(world);
    engine::GameObject* canvas = world.createObject("DoorCanvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* object = world.createObject("NextButton", &canvas->transform());
    auto* rect = object->addComponent<engine::UiRect>();
    rect->anchorMin = rect->anchorMax = {1, 0.5f};
    rect->pivot = {1, 0.5f};
    rect->anchoredPosition = {-24, 0};
    rect->sizeDelta = {128, 128};
    object->addComponent<engine::Image>();
    return object->addComponent<engine::Button>();
  }

  void pressNext() {
    finger(0).down(kNextButtonAt);
    finger(0).up();
  }
  void pressBack() {
    input().beginFrame();
    input().key(engine::KeyCode::Escape, true);
    world.step(kFrame);
    input().beginFrame();
    input().key(engine::KeyCode::Escape, false);
    world.step(kFrame);
  }

  std::vector<engine::SceneLoadRequest> loads() {
    return world.system<engine::SceneManager>().requests();
  }
  std::string activeScene() { return world.system<engine::SceneManager>().activeSceneName(); }
  size_t logLinesStartingWith(const std::string& start) {
    size_t n = 0;
    for (const auto& r : engine::Log::instance().records()) {
      if (r.text.rfind(start, 0) == 0) ++n;
    }
    return n;
  }
  std::string animatorState(SplashController& splash) {
    return splash.getComponent<engine::Animator>()->currentStateName();
  }

  ScratchFolder content;

 private:
  engine::Ref<engine::AnimationClip> clip(const std::string& name) {
    engine::Ref<engine::AnimationClip> c = animation(name);
    c->setLength(kCurtainSeconds);
    c->setLooping(false);
    return c;
  }
};

}  // namespace game::interactables_test

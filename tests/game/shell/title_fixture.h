#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_rect.h"
#include "game/services/ads_manager.h"
#include "game/shell/loading_scene.h"
#include "tests/game/scenario/real_scene_rig.h"
#include "tests/game/services/services_fixture.h"

namespace game::shell_test {

using engine::Vec2;
using engine::Vec3;

// The title, selection and loading scenes of content/ run as the game runs them, with a fresh
// start of the app's statics and advertising services that write down what was asked of them.
class TitleTest : public scenario_test::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    AdsManager::ResetStatics();
    LoadingScene::ResetStatics();
  }
  void TearDown() override {
    AdsManager::ResetStatics();
    LoadingScene::ResetStatics();
  }

  engine::SceneManager& scenes() { return world.system<engine::SceneManager>(); }
  std::vector<std::string> loadsAsked() {
    std::vector<std::string> out;
    for (const auto& r : scenes().requests()) out.push_back(r.scene);
    return out;
  }
  // One-shot effects heard so far, by clip name.
  std::vector<std::string> effects() {
    std::vector<std::string> out;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if (r.kind == engine::AudioRecord::Kind::OneShot) out.push_back(r.clip);
    }
    return out;
  }
  size_t heard(const std::string& clip) {
    size_t n = 0;
    for (const std::string& c : effects()) n += c == clip;
    return n;
  }
  bool logged(const std::string& line) {
    for (const auto& r : engine::Log::instance().records()) {
      if (r.text == line) return true;
    }
    return false;
  }
  size_t loggedCount(const std::string& line) {
    size_t n = 0;
    for (const auto& r : engine::Log::instance().records()) n += r.text == line;
    return n;
  }
  // The centre of an interface object, in screen pixels.
  Vec2 centreOf(const std::string& path) {
    engine::GameObject* go = world.find(path);
    EXPECT_NE(go, nullptr) << path;
    if (!go) return {};
    const engine::Rect r = go->getComponent<engine::UiRect>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // A tap of one frame down and one frame up, nothing after.
  void tapNow(Vec2 px) {
    finger.down(px);
    finger.up();
  }
  void tapWorld(Vec3 w) { tapNow(screen(w)); }
  void back() {
    auto& input = world.system<engine::Input>();
    input.beginFrame();
    input.key(engine::KeyCode::Back, true);
    world.step(kFrame);
    input.beginFrame();
    input.key(engine::KeyCode::Back, false);
    world.step(kFrame);
  }
  void frame(float dt = kFrame) { world.step(dt); }

  services_test::FakeAds ads;
};

}  // namespace game::shell_test

// The promotion through a real window on SDL's dummy video driver: the sandbox scene that stands
// in for the title fetches from the development promotion server on 127.0.0.1, a mouse click on
// its arrow leads to the next scene, and the window shows the server's picture in the dialog;
// the rate-us star puts up the grown-ups' gate, passed with the mouse; without a server the
// window shows the video advert's stand-in card instead.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/render/runtime_pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "game/services/ad_placeholder_card.h"
#include "game/services/services_setup.h"
#include "game/services/stand_in_ads.h"
#include "platform/sdl/sdl_window.h"
#include "tests/game/services/services_fixture.h"
#include "tests/platform/sdl/sdl_test_support.h"
#include "tests/platform/sdl/window_mouse_support.h"
#include "tools/promotion_server/promotion_server.h"

namespace platform {
namespace {

using engine::Vec2;

// A safety net for a broken run, not a speed goal: the fetch ends far sooner.
constexpr auto kDeadline = std::chrono::seconds(10);

class SdlWindowPromotionTest : public game::services_test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    std::string error;
    window = sdl_test::openTestWindow(error);
    ASSERT_TRUE(window) << error;
    world.system<engine::SceneManager>().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
    engine::RuntimePictures::instance().clear();
  }
  void TearDown() override {
    game::GameManager::Instance().texture = nullptr;
    engine::RuntimePictures::instance().clear();
    world.setTimeScale(1);
    ServicesTest::TearDown();
  }
  // The game's services as the app starts them, with the promotion base address given.
  void startServices(const std::string& promotionBaseUrl) {
    engine::Settings settings;
    settings.promotionBaseUrl = promotionBaseUrl;
    engine::AppContext::of(world).setSettings(settings);
    game::startServices(world, {.window = false, .promotionServer = true});
    game::OutsideLinks::of(world).setHandOff([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  void openFetchScene() {
    world.system<engine::SceneManager>().loadScene("Sandbox.PromotionFetch");
    ASSERT_TRUE(window->runFrame(world));
    ASSERT_TRUE(window->runFrame(world));
  }
  bool framesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline || !window->runFrame(world)) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A mouse click on the screen point of a 1280 x 800 game screen.
  void click(Vec2 screenPx) { sdl_test::WindowMouse(*window, world).click(screenPx); }
  // A pixel of the window at a point of the game screen (pixels from its bottom-left).
  sdl_test::Rgba pixelAt(Vec2 screenPx) {
    sdl_test::TempFolder folder;
    std::string error;
    EXPECT_TRUE(window->saveScreenshot(world, folder / "window.png", error)) << error;
    auto shot = sdl_test::PngPixels::load(folder / "window.png");
    if (!shot) return {};
    const Vec2 w = window->layout().area.gameToWindow(screenPx);
    return shot->at(int(w.x), int(w.y));
  }
  std::string activeScene() { return world.system<engine::SceneManager>().activeSceneName(); }

  std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowPromotionTest, TheNextSceneShowsTheServersPictureInTheDialog) {
  promotion::PromotionServer server;
  startServices(server.baseUrl());
  openFetchScene();
  ASSERT_TRUE(framesUntil([] {
    const auto& v = game::GameManager::Instance();
    return v.texture && !v.link.empty() && v.boolyesno == "true";
  }));
  click(centreOf("Interface/Next"));  // the arrow, rather than waiting out its 3 s
  ASSERT_TRUE(window->runFrame(world));
  ASSERT_EQ(activeScene(), "Sandbox.PromotionDialog");
  runFor(1.0f);  // the slide of 0.2 + 0.7 s, in game time
  ASSERT_TRUE(window->runFrame(world));
  EXPECT_EQ(world.time().timeScale, 0) << "the game stands still behind the dialog";
  // The 640 x 400 picture fills the 800 x 500 dialog at the screen's centre: its sun (centre
  // 540, 80 from the picture's top-left) and the sky inside the rainbow (its centre).
  EXPECT_TRUE(
      sdl_test::colorNear({255, 214, 38, 255}, pixelAt({240 + 540 * 1.25f, 650 - 80 * 1.25f}), 8))
      << "the sun";
  EXPECT_TRUE(sdl_test::colorNear({172, 216, 255, 255}, pixelAt({640, 400}), 8)) << "the sky";

  click(centreOf("Interface/Dialog/Cross"));
  runFor(1.0f);
  ASSERT_TRUE(window->runFrame(world));
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(sdl_test::colorNear({172, 216, 255, 255}, pixelAt({640, 400}), 8))
      << "the dialog has gone";

  // The star tries the rate-us link: a grown-up passes the gate with the mouse.
  click(centreOf("Interface/RateUs"));
  game::ParentalGate* gate = game::ParentalGate::current(world);
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(sdl_test::colorNear({255, 247, 230, 255}, pixelAt({250, 500}), 6)) << "its panel";
  for (int n : std::vector<int>(gate->task())) {
    EXPECT_TRUE(opened.empty());
    click(centreOf(kGatePanel + "/Key" + std::to_string(n)));
  }
  ASSERT_TRUE(window->runFrame(world));
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=town.play.playtown"});
  EXPECT_EQ(game::ParentalGate::current(world), nullptr);
}

TEST_F(SdlWindowPromotionTest, WithoutTheServerTheVideoStandInAppearsInstead) {
  startServices("http://127.0.0.1:9");  // nothing listens there
  openFetchScene();
  ASSERT_TRUE(framesUntil([this] { return warnings() == 3; }));
  click(centreOf("Interface/Next"));
  ASSERT_TRUE(window->runFrame(world));
  ASSERT_EQ(activeScene(), "Sandbox.PromotionDialog");
  ASSERT_TRUE(window->runFrame(world));
  ASSERT_NE(game::AdPlaceholderCard::current(world), nullptr);
  EXPECT_EQ(game::AdPlaceholderCard::current(world)->kind(), "Video advert");
  EXPECT_TRUE(sdl_test::colorNear({38, 115, 191, 255}, pixelAt({640, 200}), 4)) << "the card";
  click(centreOf("AdPlaceholderCard/Backdrop/Close"));
  runFor(0.2f);
  EXPECT_EQ(game::AdPlaceholderCard::current(world), nullptr);
}

}  // namespace
}  // namespace platform

// The park's right half behind a real window on SDL's dummy video driver: mouse presses pushed
// into SDL's own queue, as a child's would come, buy a ticket that opens the turnstile (its light
// turning green in the window, then red again), take coins from the piggy bank to buy a treat and
// to fill a glass of juice, feed a child the treat and throw litter into the bin.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "game/park/coin_entery.h"
#include "game/park/dustbin.h"
#include "game/park/eat_object.h"
#include "game/park/ticket_holder.h"
#include "game/park/ticket_scene.h"
#include "game/scenes/main_controller.h"
#include "game/scenes/scene_state_saver.h"
#include "platform/sdl/sdl_window.h"
#include "tests/game/scenario/real_scene_rig.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace platform {
namespace {

using engine::Vec2;
using engine::Vec3;

class SdlWindowParkTest : public game::scenario_test::RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    std::string error;
    record = engine::AssetStore::instance().load<game::SceneStateSaver>(
        nlohmann::json(std::string(game::SceneStateSaver::kDefaultPath)), error);
    ASSERT_NE(record, nullptr) << error;
    record->clear();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.width = 1280;
    options.height = 800;
    options.contentRoot = PLAYTOWN_SOURCE_DIR "/content";
    window = SdlWindow::open(options, error);
    ASSERT_TRUE(window) << error;
    open("3.Park");
    ASSERT_TRUE(window->runFrame(world));
  }
  void TearDown() override {
    if (record) record->clear();
  }

  // A mouse event at a point of the game's screen, in pixels from its bottom-left.
  SDL_Event mouseAtScreen(Uint32 type, Vec2 px) {
    Vec2 w = window->layout().area.gameToWindow(px);
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
      e.motion = {.type = type, .x = int(w.x), .y = int(w.y)};
    } else {
      e.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = int(w.x), .y = int(w.y)};
    }
    return e;
  }
  SDL_Event mouse(Uint32 type, Vec3 worldPoint) { return mouseAtScreen(type, screen(worldPoint)); }
  void frameWith(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ASSERT_TRUE(window->runFrame(world));
  }
  void click(Vec3 at) {
    frameWith(mouse(SDL_MOUSEMOTION, at));
    frameWith(mouse(SDL_MOUSEBUTTONDOWN, at));
    frameWith(mouse(SDL_MOUSEBUTTONUP, at));
    runFor(0.3f);
  }
  // Pressed at `from`, six moves to `to`, released there; then time for what follows.
  void mouseDragScreen(Vec2 from, Vec2 to, float settleSeconds = 1.2f) {
    frameWith(mouseAtScreen(SDL_MOUSEMOTION, from));
    frameWith(mouseAtScreen(SDL_MOUSEBUTTONDOWN, from));
    for (int i = 1; i <= 6; ++i) {
      frameWith(mouseAtScreen(SDL_MOUSEMOTION, from + (to - from) * (float(i) / 6)));
    }
    frameWith(mouseAtScreen(SDL_MOUSEBUTTONUP, to));
    runFor(settleSeconds);
  }
  void mouseDrag(Vec3 from, Vec3 to, float settleSeconds = 1.2f) {
    mouseDragScreen(screen(from), screen(to), settleSeconds);
  }
  // Two strokes across the sky slide the park to its right end, where the gate and machines are.
  void goRight() {
    for (int i = 0; i < 2; ++i) mouseDragScreen({1200, 720}, {80, 720});
    ASSERT_EQ(at("Main Camera").x, 8);
  }
  sdl_test::Rgba pixelAt(Vec3 worldPoint) {
    sdl_test::TempFolder folder;
    std::string error;
    EXPECT_TRUE(window->saveScreenshot(world, folder / "window.png", error)) << error;
    auto shot = sdl_test::PngPixels::load(folder / "window.png");
    if (!shot) return {};
    Vec2 w = window->layout().area.gameToWindow(screen(worldPoint));
    return shot->at(int(w.x), int(w.y));
  }
  static bool reddish(sdl_test::Rgba c) { return c.r > 180 && c.g < 110; }
  static bool greenish(sdl_test::Rgba c) { return c.g > 150 && c.r < 140; }
  size_t alive(const std::string& name) {
    size_t n = 0;
    for (engine::Transform* r : world.roots()) {
      n += r->gameObject().name() == name && !r->gameObject().isBeingDestroyed();
    }
    return n;
  }
  // A tap on the bank, then the coin taken from its slot and carried to `to`.
  void coinFromTheBankTo(Vec3 to) {
    click(at("PiggyBank"));
    mouseDrag(at("CoinOut") + Vec3{0, 0.25f, 0}, to);
  }
  void expectNothingHeldOrStuck() {
    EXPECT_FALSE(game::EatObject::touchedToAMouth);
    EXPECT_FALSE(game::dustbin::touchedToTicketHolder);
    EXPECT_FALSE(game::CoinEntery::touchedToCoinEntery);
    EXPECT_FALSE(game::TicketHolder::touchedToTicketHolder);
    EXPECT_FALSE(game::MainController::instance->selectedItem);
    EXPECT_FALSE(game::MainController::instance->stop);
  }

  game::SceneStateSaver* record = nullptr;
  std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowParkTest, ATicketBoughtWithTheMouseOpensTheGateWhoseLightTurnsGreenAndBack) {
  goRight();
  const Vec3 light = at("GateLight");
  ASSERT_TRUE(window->runFrame(world));
  const sdl_test::Rgba closed = pixelAt(light);
  EXPECT_TRUE(reddish(closed)) << "a red light while closed: " << closed;

  click(at("TicketButton"));
  ASSERT_EQ(alive("Ticket"), 1u) << "the machine printed a ticket";
  mouseDrag(at("Ticket"), at("GateHolder"), 0.5f);
  EXPECT_EQ(alive("Ticket"), 0u) << "it went into the slot";
  runFor(0.8f);  // the arm swings up
  ASSERT_TRUE(window->runFrame(world));
  const sdl_test::Rgba open = pixelAt(light);
  EXPECT_TRUE(greenish(open)) << "green while open: " << open;
  EXPECT_NEAR(object("GateArm").transform().eulerAngles().z, 300, 0.01);

  runFor(game::TicketScene::kCloseAfterSeconds);
  ASSERT_TRUE(window->runFrame(world));
  EXPECT_TRUE(reddish(pixelAt(light))) << "red again once it closed";
  EXPECT_NEAR(object("GateArm").transform().eulerAngles().z, 0, 0.01);
  expectNothingHeldOrStuck();
}

TEST_F(SdlWindowParkTest, CoinsFromThePiggyBankBuyATreatAChildEatsAndJuiceWhileLitterGoesInTheBin) {
  goRight();
  coinFromTheBankTo(at("VendingCoinSlot"));
  EXPECT_EQ(record->coinsCounter, 1);
  EXPECT_EQ(alive("Coin"), 0u) << "the slot swallowed it";
  const Vec3 shelf = at("IceCream");
  click(shelf);
  EXPECT_EQ(at("IceCream"), game::CoinEntery::kTrayPosition) << "it dropped into the tray";

  mouseDrag(at("IceCream"), at("BenMouth"), 0.5f);
  EXPECT_LT(object("IceCream").transform().localScale().x, 1) << "being eaten";
  runFor(game::EatObject::kRegrowSeconds + 1);
  EXPECT_EQ(at("IceCream"), shelf) << "it grows back where it first stood";

  coinFromTheBankTo(at("JuiceCoinPoint"));
  EXPECT_EQ(parentOf("Coin"), "JuiceCoinPoint");
  mouseDrag(at("Glass1"), at("JuiceGlassPoint"));
  EXPECT_EQ(parentOf("Glass1"), "JuiceGlassPoint");
  runFor(2);
  EXPECT_GE(object("Glass1Juice").transform().localScale().y, 1) << "a full glass";

  mouseDrag(at("Newspaper"), at("dustbin") + Vec3{0, 0.3f, 0});
  EXPECT_EQ(alive("Newspaper"), 0u) << "thrown away";
  EXPECT_EQ(record->coinsCounter, 2);
  expectNothingHeldOrStuck();
}

}  // namespace
}  // namespace platform

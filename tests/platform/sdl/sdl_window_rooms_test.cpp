// The house behind a real window on SDL's dummy video driver, played with SDL's own mouse: a
// child walks from the living room to the bedroom and back through the doors, under the
// curtain, and finds each room as it was left; then closes the game, starts it again with the
// same data folder and finds both rooms still as they were left. Waits run in game time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "app/app_setup.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/input/camera_controller.h"
#include "game/input/item_mover.h"
#include "game/interactables/door_scripts.h"
#include "game/scenes/state_saver_and_loader.h"
#include "game/shell/splash_controller.h"
#include "platform/sdl/sdl_window.h"
#include "tests/support/scratch_folder.h"

namespace platform {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr const char* kLivingRoom = "6.1.BuildingScene";
constexpr const char* kBedroom = "6.2.BuildingScene";
// Bare floor in each room, away from every place something can be put.
constexpr Vec2 kLivingRoomFloor{-5.5f, -3.9f};
constexpr Vec2 kBedroomFloor{-1.6f, -3.9f};
constexpr Vec2 kBesideTheDoor{23.5f, -3.9f};  // living-room floor near its door

// One run of the game: its world and its window (closed first), as the app makes them.
struct GameRun {
  engine::World world;
  std::unique_ptr<SdlWindow> window;
};

class SdlWindowRoomsTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // Starts the game on the living room with this test's data folder.
  void start() {
    run_ = std::make_unique<GameRun>();
    RunOptions options;
    options.headless = true;  // for the outside services: no link leaves a test
    options.scene = kLivingRoom;
    options.dataDir = data.path();
    options.contentDir = PLAYTOWN_SOURCE_DIR "/content";
    std::string error;
    ASSERT_TRUE(app::startGame(world(), options, error)) << error;
    WindowOptions w;
    w.width = 1280;
    w.height = 800;
    w.contentRoot = PLAYTOWN_SOURCE_DIR "/content";
    run_->window = SdlWindow::open(w, error);
    ASSERT_TRUE(run_->window) << error;
    world().system<engine::SceneManager>().loadScene(app::firstSceneName(world(), options));
    frame();
    ASSERT_EQ(activeScene(), kLivingRoom);
    settle();
  }
  // The window's close button: the game saves and ends.
  void quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    run_->window->run(world());
    EXPECT_TRUE(run_->window->closing());
    run_.reset();
  }

  engine::World& world() { return run_->world; }
  std::string activeScene() { return world().system<engine::SceneManager>().activeSceneName(); }
  void frame() { ASSERT_TRUE(run_->window->runFrame(world())); }
  void wait(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world().step(kFrame);
  }
  // Until the curtain has drawn back and the saved room is back.
  void settle() {
    for (int i = 0; i < 3 * 60; ++i) {
      game::SplashController* curtain = game::SplashController::instance.get();
      game::StateSaverAndLoader* saver = game::StateSaverAndLoader::instance.get();
      if ((!curtain || curtain->isOpen()) && saver && !saver->restorePending()) break;
      world().step(kFrame);
    }
    wait(0.2f);
    ASSERT_TRUE(game::SplashController::instance->isOpen());
  }

  engine::GameObject& object(const std::string& path) {
    engine::GameObject* o = world().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : *world().find("Main Camera");
  }
  Vec3 at(const std::string& path) { return object(path).transform().position(); }
  Vec2 at2(const std::string& path) { return {at(path).x, at(path).y}; }
  std::string parentOf(const std::string& path) {
    engine::Transform* p = object(path).transform().parent();
    return p ? p->gameObject().name() : "";
  }
  float cameraX() { return at("Main Camera").x; }
  Vec2 screen(Vec2 w) {
    const Vec3 s = engine::Camera::main(world())->worldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
  }

  // A mouse event at a point of the game's screen, in pixels from its bottom-left.
  SDL_Event mouseAt(Uint32 type, Vec2 px) {
    const Vec2 w = run_->window->layout().area.gameToWindow(px);
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
      e.motion = {.type = type, .x = int(w.x), .y = int(w.y)};
    } else {
      e.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = int(w.x), .y = int(w.y)};
    }
    return e;
  }
  void frameWith(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    frame();
  }
  void mouseDrag(Vec2 fromPx, Vec2 toPx, int moves = 6) {
    frameWith(mouseAt(SDL_MOUSEMOTION, fromPx));
    frameWith(mouseAt(SDL_MOUSEBUTTONDOWN, fromPx));
    for (int i = 1; i <= moves; ++i) {
      frameWith(mouseAt(SDL_MOUSEMOTION, fromPx + (toPx - fromPx) * (float(i) / float(moves))));
    }
    frameWith(mouseAt(SDL_MOUSEBUTTONUP, toPx));
    wait(1);  // the drop settles
  }
  void click(Vec2 px) {
    frameWith(mouseAt(SDL_MOUSEMOTION, px));
    frameWith(mouseAt(SDL_MOUSEBUTTONDOWN, px));
    frameWith(mouseAt(SDL_MOUSEBUTTONUP, px));
    wait(0.1f);
  }
  // A prop carried by the mouse from where it stands to `to`, in world units.
  void carry(const std::string& prop, Vec2 to) { mouseDrag(screen(at2(prop)), screen(to)); }
  // Slides the room with the mouse on the empty wall high up until the camera stands at `x`,
  // or as near as the room allows.
  void slideTo(float x) {
    constexpr float kWallY = 750, kPixelsPerUnit = 80;
    for (int i = 0; i < 6 && std::abs(cameraX() - x) > 0.01f; ++i) {
      const float px = std::clamp((x - cameraX()) * kPixelsPerUnit, -1180.0f, 1180.0f);
      const float from = px > 0 ? 1220 : 60;
      mouseDrag({from, kWallY}, {from - px, kWallY}, 8);
    }
  }

  game::DoorScripts& door() { return *world().findObjectsOfType<game::DoorScripts>().at(0); }
  // Through the door of the room shown, as a child goes: slide to it, tap it open, press the
  // button beside it, and wait behind the curtain until the next room is back as it was left.
  void walkThroughTheDoor() {
    game::DoorScripts& d = door();
    const std::string next = d.nextSceneName;
    slideTo(d.transform().position().x);
    const Vec3 picture = d.closeDoor->getComponent<engine::SpriteRenderer>()->bounds().center;
    click(screen({picture.x, picture.y}));
    ASSERT_TRUE(d.isOpen()) << "a click on the door opens it";
    click(d.nextButton->getComponent<engine::UiRect>()->screenRect().center());
    ASSERT_TRUE(d.leaving()) << "the button beside it leads through";
    for (int i = 0; i < 5 * 60 && activeScene() != next; ++i) world().step(kFrame);
    ASSERT_EQ(activeScene(), next);
    frame();  // the next room in the window
    settle();
  }
  // On the floor at `spot`, to within one of the mouse's whole pixels (1/80 of a unit).
  void expectOnTheFloor(const std::string& prop, Vec2 spot) {
    SCOPED_TRACE(prop);
    EXPECT_EQ(parentOf(prop), "");
    EXPECT_NEAR(at(prop).x, spot.x, 0.02);
    EXPECT_NEAR(at(prop).y, spot.y, 0.02);
  }
  // Exactly where it was left.
  void expectAt(const std::string& prop, Vec3 left) {
    SCOPED_TRACE(prop);
    EXPECT_EQ(parentOf(prop), "");
    EXPECT_LT(Vec3::distance(at(prop), left), 1e-4) << at(prop);
  }
  void expectNothingStuck() {
    wait(2);
    EXPECT_EQ(game::ItemMover::selectedItem.get(), nullptr);
    EXPECT_FALSE(game::CameraController::stop);
    EXPECT_FALSE(door().leaving());
  }

  ScratchFolder data;
  std::unique_ptr<GameRun> run_;
};

TEST_F(SdlWindowRoomsTest, BothRoomsStayAsLeftThroughTheDoorsAndAcrossARestart) {
  start();
  carry("Teddy", kLivingRoomFloor);
  expectOnTheFloor("Teddy", kLivingRoomFloor);
  const Vec3 teddy = at("Teddy");
  walkThroughTheDoor();
  ASSERT_EQ(activeScene(), kBedroom);
  EXPECT_EQ(parentOf("Dino"), "Point3") << "the bedroom as it was made";
  carry("Dino", kBedroomFloor);
  expectOnTheFloor("Dino", kBedroomFloor);
  const Vec3 dino = at("Dino");

  walkThroughTheDoor();
  ASSERT_EQ(activeScene(), kLivingRoom);
  expectAt("Teddy", teddy);
  const float camera = cameraX();
  EXPECT_GT(camera, 15) << "still slid to its door, as it was left";
  // Moved after the last time through a door: only the closing of the window keeps it.
  carry("Plant", kBesideTheDoor);
  expectOnTheFloor("Plant", kBesideTheDoor);
  const Vec3 plant = at("Plant");
  expectNothingStuck();
  quit();

  start();
  expectAt("Teddy", teddy);
  expectAt("Plant", plant);
  EXPECT_NEAR(cameraX(), camera, 0.01);
  walkThroughTheDoor();
  ASSERT_EQ(activeScene(), kBedroom);
  expectAt("Dino", dino);
  expectNothingStuck();
  quit();
}

}  // namespace
}  // namespace platform

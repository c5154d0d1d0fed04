#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "engine/render/render_asset_loaders.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace platform {
namespace {

using sdl_test::colorNear;
using sdl_test::PngPixels;
using sdl_test::Rgba;

constexpr engine::Color kSky{0.2f, 0.6f, 1.0f, 1};
constexpr Rgba kSkyPixel{51, 153, 255, 255};
constexpr Rgba kWallPaper{0xff, 0xe9, 0xa8, 255};  // the living-room wall's base colour
constexpr Rgba kRugMiddle{0xd4, 0xbc, 0xff, 255};  // the rug's innermost ring

// Darkens the whole screen by half, as the fader does mid-way.
class HalfShade : public engine::Component {
 public:
  void onOverlay() override {
    engine::Overlay::of(world()).drawRect({0, 0, 1280, 800}, {0, 0, 0, 0.5f}, 0);
  }

 protected:
  void onEnable() override { engine::Overlay::of(world()).add(this); }
  void onDisable() override { engine::Overlay::of(world()).remove(this); }
};

// A tiny living room at the reference screen, saved at half size (640 x 400, 40 pixels a
// unit, origin at pixel (320, 200)): the wall over the top half of the view, a rug at (3, -3)
// and a sprite whose picture does not exist at (-4, -3); the sky colour shows elsewhere.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::instance().clear();
    engine::AssetStore::instance().setContentRoot(sdl_test::contentFolder());
    engine::Screen::of(world).setSize(1280, 800);
    engine::GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<engine::Camera>()->setBackgroundColor(kSky);

    // 2560 x 800 pixels at 160 a unit: 16 x 5 units, covering y 0..5.
    wall = addSprite({{"path", "art/wall_living_room.svg"}, {"pixelsPerUnit", 160}}, {0, 2.5f});
    rug = addSprite({{"path", "art/rug.svg"}, {"pixelsPerUnit", 100}}, {3, -3});
    missing = addSprite("art/no_such_picture.svg", {-4, -3});  // 100 x 100 stand-in, 1 unit
    world.step(1.0f / 60);
  }

  engine::Sprite* addSprite(const nlohmann::json& description, engine::Vec2 at) {
    sprites.push_back(engine::loadSprite(description, sdl_test::contentFolder()));
    engine::GameObject* go = world.createObject(sprites.back()->name());
    go->transform().setPosition({at.x, at.y, 0});
    go->addComponent<engine::SpriteRenderer>()->setSprite(sprites.back().get());
    return sprites.back().get();
  }

  // None (after a failure) when the picture cannot be made or read back.
  std::optional<PngPixels> shoot() {
    std::string error;
    const auto png = folder / "shot.png";
    EXPECT_TRUE(renderWorldToPng(world, png, 640, 400, error)) << error;
    return PngPixels::load(png);
  }

  sdl_test::TempFolder folder;
  engine::World world;
  std::vector<std::unique_ptr<engine::Sprite>> sprites;
  engine::Sprite* wall = nullptr;
  engine::Sprite* rug = nullptr;
  engine::Sprite* missing = nullptr;
};

TEST_F(ScreenshotTest, DrawsTheWorldIntoAPngWithoutADisplay) {
  auto shot = shoot();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 640);
  ASSERT_EQ(shot->height(), 400);
  // Wall picture pixel (20, 365): world (-7.875, 2.72), saved pixel (5, 91).
  EXPECT_TRUE(colorNear(kWallPaper, shot->at(5, 91), 4)) << "the wall's paper";
  EXPECT_TRUE(colorNear(kRugMiddle, shot->at(440, 320), 4)) << "the rug's middle at (3, -3)";
  EXPECT_TRUE(colorNear(kSkyPixel, shot->at(320, 240))) << "background at (0, -1)";
  EXPECT_TRUE(colorNear(kSkyPixel, shot->at(620, 390))) << "background at the bottom-right";

  // The missing picture is a magenta and white checker over its unit square (x 140..180,
  // y 300..340 in the picture).
  int magenta = 0, white = 0, other = 0;
  for (int y = 302; y < 338; y += 2) {
    for (int x = 142; x < 178; x += 2) {
      Rgba c = shot->at(x, y);
      if (sdl_test::isNear({255, 0, 255, 255}, c, 8)) {
        ++magenta;
      } else if (sdl_test::isNear({255, 255, 255, 255}, c, 8)) {
        ++white;
      } else {
        ++other;
      }
    }
  }
  EXPECT_GT(magenta, 100);
  EXPECT_GT(white, 100);
  EXPECT_LT(other, 40) << "only cell edges blend";
  EXPECT_EQ(engine::Log::instance().count("assets: missing picture art/no_such_picture.svg"), 1u)
      << "said once, by the loader; drawing does not repeat it";
}

TEST_F(ScreenshotTest, OverlaysDrawOverTheWorld) {
  world.createObject("fader")->addComponent<HalfShade>();
  world.step(1.0f / 60);
  auto shot = shoot();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(colorNear({26, 77, 128, 255}, shot->at(320, 240), 4)) << "the sky, half shaded";
  EXPECT_TRUE(colorNear({106, 94, 128, 255}, shot->at(440, 320), 4)) << "the rug, half shaded";
}

TEST_F(ScreenshotTest, DrawsTheUserInterfaceOverTheWorld) {
  engine::GameObject* canvasObject = world.createObject("canvas");
  canvasObject->addComponent<engine::Canvas>();
  engine::GameObject* panel = world.createObject("panel", &canvasObject->transform());
  auto* rect = panel->addComponent<engine::UiRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  rect->sizeDelta = {320, 200};  // the bottom-left of the screen, a quarter each way
  panel->addComponent<engine::Image>()->color = {1, 0, 0, 1};
  world.step(1.0f / 60);
  auto shot = shoot();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(colorNear({255, 0, 0, 255}, shot->at(80, 350))) << "the panel";
  EXPECT_TRUE(colorNear(kSkyPixel, shot->at(320, 240))) << "beside it";
}

TEST_F(ScreenshotTest, DrawsEmojiFromTheArtPackage) {
  if (!std::filesystem::exists(sdl_test::contentFolder() / "emoji/1f34e.svg")) {
    GTEST_SKIP() << "the emoji pictures are not installed (tools/install_art.sh)";
  }
  addSprite({{"path", "emoji/1f34e.svg"}, {"pixelsPerUnit", 18}}, {0, -2});  // a red apple, 2 units
  world.step(1.0f / 60);
  auto shot = shoot();
  ASSERT_TRUE(shot);
  const Rgba apple = shot->at(320, 285);  // just below its middle, (0, -2.1)
  EXPECT_GT(apple.r, 180) << apple;
  EXPECT_LT(apple.g, 90) << apple;
  EXPECT_EQ(engine::Log::instance().count("assets: missing picture emoji/1f34e.svg"), 0u);
}

TEST_F(ScreenshotTest, LetterboxesToTheScreenAspectAndReportsBadSizes) {
  std::string error;
  const auto png = folder / "deep" / "square.png";
  ASSERT_TRUE(renderWorldToPng(world, png, 400, 400, error)) << error;
  auto shot = PngPixels::load(png);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(colorNear({0, 0, 0, 255}, shot->at(200, 20))) << "top bar";
  EXPECT_TRUE(colorNear(kSkyPixel, shot->at(200, 250))) << "inside";

  EXPECT_FALSE(renderWorldToPng(world, folder / "none.png", 0, 400, error));
  EXPECT_NE(error.find("0x400"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
}

}  // namespace
}  // namespace platform

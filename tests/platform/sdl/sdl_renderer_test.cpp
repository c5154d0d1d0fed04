#include "platform/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "platform/sdl/screenshot.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace platform {
namespace {

using sdl_test::colorNear;
using sdl_test::Rgba;
using sdl_test::TempFolder;

// A 100 x 100 picture: left half red, right half blue.
constexpr const char* kHalvesSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
    "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
    "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000ff\"/></svg>";
// A 64 x 64 picture for slicing: 16 px red corners, green edges, blue middle.
constexpr const char* kNineSliceSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
    "<rect width=\"64\" height=\"64\" fill=\"#00ff00\"/>"
    "<rect x=\"16\" y=\"16\" width=\"32\" height=\"32\" fill=\"#0000ff\"/>"
    "<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/><rect x=\"48\" width=\"16\" height=\"16\" "
    "fill=\"#ff0000\"/>"
    "<rect y=\"48\" width=\"16\" height=\"16\" fill=\"#ff0000\"/>"
    "<rect x=\"48\" y=\"48\" width=\"16\" height=\"16\" fill=\"#ff0000\"/></svg>";

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kGrey{128, 128, 128, 255};

std::unique_ptr<engine::Sprite> pictureSprite(const std::string& path, float w, float h, float ppu,
                                              engine::SpriteBorder border = {}) {
  engine::SpriteDef def;
  def.texturePath = path;
  def.textureWidth = w;
  def.textureHeight = h;
  def.rect = {0, 0, w, h};
  def.pixelsPerUnit = ppu;
  def.border = border;
  return std::make_unique<engine::Sprite>(def);
}

// The reference screen drawn into a 320 x 200 picture: one world unit is 20 pixels, the world
// origin is pixel (160, 100).
class SdlRendererTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 200;

  void SetUp() override {
    folder.write("halves.svg", kHalvesSvg);
    folder.write("nine.svg", kNineSliceSvg);
    std::string error;
    canvas = SurfaceCanvas::create(kWidth, kHeight, folder.path(), error);
    ASSERT_TRUE(canvas) << error;
    list.camera = engine::CameraView{{0, 0, -10}, 5, 1.6f, {0.5f, 0.5f, 0.5f, 1}};
  }

  // A quad of `size` units centred on `at`, turned by `degrees`, through the engine's own
  // quad builder.
  void addItem(const engine::Sprite* sprite, engine::Vec2 at, engine::Vec2 size,
               engine::Color color, float degrees = 0, bool flipX = false) {
    engine::DrawItem item;
    item.sprite = sprite;
    item.firstQuad = uint32_t(list.quads.size());
    item.world =
        engine::Affine::trs({at.x, at.y, 0}, engine::Quat::euler({0, 0, degrees}), {1, 1, 1});
    list.addQuad(item.world, {-size.x / 2, -size.y / 2, size.x, size.y}, {0, 0, 1, 1}, color,
                 flipX);
    item.quadCount = 1;
    list.items.push_back(item);
  }
  Rgba pixel(int x, int y) { return sdl_test::surfacePixel(canvas->surface(), x, y); }
  void draw() { canvas->draw(list, 1280, 800); }

  TempFolder folder;
  std::unique_ptr<SurfaceCanvas> canvas;
  engine::DrawList list;
};

TEST_F(SdlRendererTest, FillsWithTheCameraBackgroundAndNothingElseWithoutItems) {
  draw();
  EXPECT_TRUE(colorNear(kGrey, pixel(0, 0)));
  EXPECT_TRUE(colorNear(kGrey, pixel(kWidth - 1, kHeight - 1)));
  list.camera.reset();  // no camera: the world is not drawn at all
  draw();
  EXPECT_TRUE(colorNear(kBlack, pixel(160, 100)));
}

TEST_F(SdlRendererTest, DrawsSolidQuadsTurnedAndTranslucent) {
  addItem(nullptr, {0, 0}, {4, 4}, {1, 0, 0, 1}, 45);  // a diamond around the origin
  addItem(nullptr, {5, 2}, {2, 2}, {0, 0, 1, 0.5f});   // half-transparent blue
  draw();
  EXPECT_TRUE(colorNear(kRed, pixel(160, 100)));
  // The turned square's bounding corner stays background, its tip (2.83 units) is red.
  EXPECT_TRUE(colorNear(kGrey, pixel(160 - 38, 100 - 38)));
  EXPECT_TRUE(colorNear(kRed, pixel(160 + 52, 100)));
  EXPECT_TRUE(colorNear({64, 64, 191, 255}, pixel(260, 60), 4));
}

TEST_F(SdlRendererTest, DrawsPicturesTintedAndMirrored) {
  auto halves = pictureSprite("halves.svg", 100, 100, 25);  // 4 x 4 units
  addItem(halves.get(), {-4, 0}, {4, 4}, engine::Color::white());
  addItem(halves.get(), {4, 0}, {4, 4}, engine::Color::white(), 0, /*flipX=*/true);
  addItem(halves.get(), {0, -3.5f}, {2, 2}, {0, 1, 0, 1});  // green tint: red turns black
  draw();
  // Unflipped: red on the left, blue on the right (x = -4 is pixel 80).
  EXPECT_TRUE(colorNear(kRed, pixel(80 - 20, 100)));
  EXPECT_TRUE(colorNear(kBlue, pixel(80 + 20, 100)));
  // Mirrored about its pivot: blue on the left (x = 4 is pixel 240).
  EXPECT_TRUE(colorNear(kBlue, pixel(240 - 20, 100)));
  EXPECT_TRUE(colorNear(kRed, pixel(240 + 20, 100)));
  // The tint multiplies: red * green = black, blue * green = black.
  EXPECT_TRUE(colorNear(kBlack, pixel(160 - 10, 170)));
}

TEST_F(SdlRendererTest, SlicedSpritesKeepTheirCornersAtBorderSize) {
  engine::World world;
  engine::GameObject* cam = world.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<engine::Camera>()->setBackgroundColor({0.5f, 0.5f, 0.5f, 1});
  auto nine = pictureSprite("nine.svg", 64, 64, 32, {16, 16, 16, 16});  // 0.5-unit borders
  auto* sr = world.createObject("panel")->addComponent<engine::SpriteRenderer>();
  sr->setSprite(nine.get());
  sr->setDrawMode(engine::SpriteDrawMode::Sliced);
  sr->setSize({10, 6});  // pixels 60..260 across, 40..160 down; borders 10 pixels
  engine::buildDrawList(world, list);
  draw();
  struct Probe {
    int x, y;
    Rgba expected;
    const char* what;
  } probes[] = {
      {64, 44, kRed, "top-left corner"},
      {256, 156, kRed, "bottom-right corner"},
      {76, 44, kGreen, "top edge past the corner"},
      {160, 44, kGreen, "top edge"},
      {64, 100, kGreen, "left edge"},
      {160, 100, kBlue, "middle"},
      {75, 57, kBlue, "middle, just inside the borders"},
      {50, 100, kGrey, "outside"},
  };
  for (const Probe& p : probes) EXPECT_TRUE(colorNear(p.expected, pixel(p.x, p.y), 8)) << p.what;
}

// A long bar whose corners are out of view (the character bar closed below the screen, a
// wide panel) is rasterised for its corners, as when they show: its stretched edges alone would
// ask for a raster a hundred times too large (megabytes of memory, and its rasterising time).
TEST_F(SdlRendererTest, ASlicedSpriteIsRasterisedForItsCornersWhenOnlyItsMiddleShows) {
  engine::World world;
  engine::GameObject* cam = world.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<engine::Camera>()->setBackgroundColor({0.5f, 0.5f, 0.5f, 1});
  auto nine = pictureSprite("nine.svg", 64, 64, 32, {16, 16, 16, 16});  // 0.5-unit borders
  auto* sr = world.createObject("bar")->addComponent<engine::SpriteRenderer>();
  sr->setSprite(nine.get());
  sr->setDrawMode(engine::SpriteDrawMode::Sliced);
  sr->setSize({200, 6});  // the corners are 100 units away, the screen shows 16
  engine::buildDrawList(world, list);
  draw();
  EXPECT_TRUE(colorNear(kGreen, pixel(160, 44), 8)) << "top edge";
  EXPECT_TRUE(colorNear(kBlue, pixel(160, 100), 8)) << "middle";
  ASSERT_EQ(canvas->textures().texturesMade(), 1u);
  // Corners of 16 picture pixels drawn 10 pixels across: the raster at whole-border scale 1.
  PictureTexture raster =
      canvas->textures().picture("nine.svg", 0.625f, TextureCache::Raster::WholeBorders);
  EXPECT_EQ(canvas->textures().texturesMade(), 1u) << "the one already drawn";
  int w = 0, h = 0;
  SDL_QueryTexture(raster.texture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 64);
}

TEST_F(SdlRendererTest, SlicedPiecesLeaveNoGapsAtFractionalSizes) {
  engine::World world;
  auto nine = pictureSprite("nine.svg", 64, 64, 32, {16, 16, 16, 16});
  engine::GameObject* go = world.createObject("panel");
  go->transform().setPosition({0.013f, -0.027f, 0});
  auto* sr = go->addComponent<engine::SpriteRenderer>();
  sr->setSprite(nine.get());
  sr->setDrawMode(engine::SpriteDrawMode::Sliced);
  sr->setSize({10.37f, 6.13f});
  engine::buildDrawList(world, list);
  draw();
  for (int y = 44; y <= 156; ++y) {
    EXPECT_FALSE(sdl_test::isNear(kGrey, pixel(160, y), 30))
        << "background shows through at row " << y;
  }
  for (int x = 60; x <= 260; ++x) {
    EXPECT_FALSE(sdl_test::isNear(kGrey, pixel(x, 100), 30))
        << "background shows through at column " << x;
  }
}

TEST_F(SdlRendererTest, TurnsAndMirrorsPicturesWithTheirObject) {
  auto halves = pictureSprite("halves.svg", 100, 100, 25);  // 4 x 4 units
  // A quarter turn anticlockwise takes the red left half to the bottom.
  addItem(halves.get(), {-4, 0}, {4, 4}, engine::Color::white(), 90);
  // Mirrored by a negative scale rather than the renderer's flip: blue on the left.
  engine::DrawItem mirrored;
  mirrored.sprite = halves.get();
  mirrored.firstQuad = uint32_t(list.quads.size());
  mirrored.quadCount = 1;
  mirrored.world = engine::Affine::trs({4, 0, 0}, engine::Quat::euler({0, 0, 0}), {-1, 1, 1});
  list.addQuad(mirrored.world, {-2, -2, 4, 4}, {0, 0, 1, 1}, engine::Color::white());
  list.items.push_back(mirrored);
  draw();
  EXPECT_TRUE(colorNear(kRed, pixel(80, 100 + 20))) << "below the turned picture's centre";
  EXPECT_TRUE(colorNear(kBlue, pixel(80, 100 - 20))) << "above it";
  EXPECT_TRUE(colorNear(kBlue, pixel(240 - 20, 100))) << "mirrored: left";
  EXPECT_TRUE(colorNear(kRed, pixel(240 + 20, 100))) << "mirrored: right";
}

TEST_F(SdlRendererTest, DrawsSkewedPicturesAndLines) {
  auto halves = pictureSprite("halves.svg", 100, 100, 25);
  // A turned parent with uneven scale skews its child: no longer a rectangle.
  engine::Affine parent =
      engine::Affine::trs({0, 0, 0}, engine::Quat::euler({0, 0, 30}), {2, 0.5f, 1});
  engine::Affine child =
      parent * engine::Affine::trs({}, engine::Quat::euler({0, 0, 30}), {1, 1, 1});
  engine::DrawItem skewed;
  skewed.sprite = halves.get();
  skewed.firstQuad = 0;
  skewed.quadCount = 1;
  skewed.world = child;
  list.addQuad(child, {-1, -1, 2, 2}, {0, 0, 1, 1}, engine::Color::white());
  list.items.push_back(skewed);
  // A thin solid strip across the view, like a cord drawn by a line renderer.
  addItem(nullptr, {0, -4}, {14, 0.1f}, {0, 0, 0, 1}, 5);
  draw();
  const Rgba middle = pixel(160, 100);
  EXPECT_TRUE(colorNear(kRed, middle, 60) || colorNear(kBlue, middle, 60)) << middle;
  int stripRows = 0;  // two pixels thick, give or take the rasteriser's rounding
  for (int y = 176; y <= 184; ++y) stripRows += sdl_test::isNear(kBlack, pixel(160, y), 20) ? 1 : 0;
  EXPECT_GE(stripRows, 1) << "the strip";
  EXPECT_LE(stripRows, 3) << "the strip";
  EXPECT_EQ(canvas->sdlRenderer().drawnCount(), 2u);
}

TEST_F(SdlRendererTest, DrawsASkinnedMeshBentAtItsJoint) {
  // A red arm 4 units long and 1 thick on two bones 2 units apart, its pivot at its left end.
  folder.write("arm.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"25\">"
               "<rect width=\"100\" height=\"25\" fill=\"#ff0000\"/></svg>");
  engine::SpriteDef def;
  def.texturePath = "arm.svg";
  def.textureWidth = 100;
  def.textureHeight = 25;
  def.rect = {0, 0, 100, 25};
  def.pixelsPerUnit = 25;
  def.pivot = {0, 0.5f};
  engine::Sprite arm(def);
  engine::World world;
  engine::GameObject* shoulder = world.createObject("shoulder");
  shoulder->transform().setPosition({-2, -2, 0});
  engine::GameObject* elbow = world.createObject("elbow", &shoulder->transform());
  elbow->transform().setLocalPosition({2, 0, 0});
  auto* mesh = world.createObject("arm")->addComponent<engine::SkinnedSpriteMesh>();
  mesh->transform().setPosition({-2, -2, 0});
  mesh->setSprite(&arm);
  mesh->setBones({&shoulder->transform(), &elbow->transform()});
  auto drawWorld = [&] {
    const engine::DrawList built = engine::buildDrawList(world);
    list.items = built.items;
    list.quads = built.quads;
    draw();
  };
  // World (x, y) is pixel (160 + 20 x, 100 - 20 y).
  drawWorld();
  EXPECT_TRUE(colorNear(kRed, pixel(160 + 30, 100 + 40))) << "straight: the forearm at (1.5, -2)";
  EXPECT_TRUE(colorNear(kGrey, pixel(160, 100 + 20))) << "nothing above the elbow at (0, -1)";

  elbow->transform().setLocalEulerAngles({0, 0, 90});  // mid-wave: the forearm points up
  drawWorld();
  EXPECT_TRUE(colorNear(kRed, pixel(160 - 20, 100 + 40))) << "the upper arm stays";
  EXPECT_TRUE(colorNear(kRed, pixel(160, 100 + 20))) << "the forearm is up at (0, -1)";
  EXPECT_TRUE(colorNear(kGrey, pixel(160 + 30, 100 + 40))) << "and no longer along the x axis";
  EXPECT_TRUE(colorNear(kRed, pixel(160 + 5, 100 + 35))) << "the joint is filled";
}

TEST_F(SdlRendererTest, SkipsQuadsOutsideTheView) {
  addItem(nullptr, {0, 0}, {1, 1}, {1, 0, 0, 1});
  addItem(nullptr, {30, 0}, {1, 1}, {1, 0, 0, 1});  // far right of the view
  draw();
  EXPECT_EQ(canvas->sdlRenderer().drawnCount(), 1u);
}

TEST_F(SdlRendererTest, LetterboxesIntoAPictureOfAnotherShape) {
  std::string error;
  canvas = SurfaceCanvas::create(200, 200, folder.path(), error);  // square: bars of 37 and 38
  ASSERT_TRUE(canvas) << error;
  draw();
  EXPECT_TRUE(colorNear(kBlack, pixel(100, 10)));
  EXPECT_TRUE(colorNear(kGrey, pixel(100, 100)));
  EXPECT_TRUE(colorNear(kBlack, pixel(100, 190)));
}

// Screen items: rects in pixels of the 1280 x 800 screen, from its bottom-left.
engine::ScreenItem solidRect(engine::Rect r, engine::Color c) {
  engine::ScreenItem item;
  item.rect = r;
  item.color = c;
  return item;
}

TEST_F(SdlRendererTest, DrawsUserInterfaceOverTheWorldAndOverlaysOverEverything) {
  addItem(nullptr, {0, 0}, {16, 10}, {0, 1, 0, 1});              // world: all green
  list.ui.push_back(solidRect({0, 0, 640, 400}, {1, 0, 0, 1}));  // bottom-left quarter red
  engine::ScreenItem picture;
  picture.kind = engine::ScreenItem::Kind::Picture;
  picture.rect = {640, 400, 640, 400};  // top-right quarter
  picture.texturePath = "halves.svg";
  picture.uv = {0.5f, 0, 0.5f, 1};  // its blue half only
  list.ui.push_back(picture);
  list.overlay.push_back(solidRect({0, 0, 1280, 800}, {0, 0, 0, 0.5f}));  // a half-closed fader
  draw();
  EXPECT_TRUE(colorNear({128, 0, 0, 255}, pixel(80, 150), 4)) << "red rect under the fader";
  EXPECT_TRUE(colorNear({0, 0, 128, 255}, pixel(200, 20), 4)) << "picture's blue half";
  EXPECT_TRUE(colorNear({0, 0, 128, 255}, pixel(318, 2), 4)) << "blue half stretched to the rect";
  EXPECT_TRUE(colorNear({0, 128, 0, 255}, pixel(80, 20), 4)) << "world under the fader";
}

TEST_F(SdlRendererTest, DrawsTextTintedInsideItsRect) {
  if (!findGameFont().empty()) {
    engine::ScreenItem text;
    text.kind = engine::ScreenItem::Kind::Text;
    text.rect = {0, 0, 1280, 400};  // the bottom half
    text.text = "Hello";
    text.fontSize = 120;
    text.align = engine::ScreenItem::TextAlign::Center;
    text.color = {1, 1, 0, 1};
    list.ui.push_back(text);
  } else {
    GTEST_SKIP() << "no font installed";
  }
  draw();
  int yellow = 0, yellowInTopHalf = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgba c = pixel(x, y);
      if (c.r > 200 && c.g > 200 && c.b < 60) (y < kHeight / 2 ? yellowInTopHalf : yellow)++;
    }
  }
  EXPECT_GT(yellow, 200) << "letters drawn in yellow";
  EXPECT_EQ(yellowInTopHalf, 0) << "centred in the bottom half";
  // Nothing at the far left and right: centred, not left-aligned.
  EXPECT_TRUE(colorNear(kGrey, pixel(10, 150)));
  EXPECT_TRUE(colorNear(kGrey, pixel(310, 150)));
}

TEST_F(SdlRendererTest, MissingPicturesDrawTheChecker) {
  auto missing = pictureSprite("gone.svg", 100, 100, 25);
  addItem(missing.get(), {0, 0}, {4, 4}, engine::Color::white());
  draw();
  int magenta = 0, white = 0;
  for (int y = 62; y < 138; y += 3) {
    for (int x = 122; x < 198; x += 3) {
      Rgba c = pixel(x, y);
      if (sdl_test::isNear({255, 0, 255, 255}, c)) ++magenta;
      if (sdl_test::isNear({255, 255, 255, 255}, c)) ++white;
    }
  }
  EXPECT_GT(magenta, 100);
  EXPECT_GT(white, 100);
}

engine::UiDrawItem uiImage(engine::Rect r, engine::Sprite* sprite,
                           engine::Color c = engine::Color::white()) {
  engine::UiDrawItem item;
  item.kind = engine::UiDrawItem::Kind::Image;
  item.rect = r;
  item.sprite = sprite;
  item.color = c;
  return item;
}

TEST_F(SdlRendererTest, DrawsSlicedInterfaceImagesWithBordersAtCanvasScale) {
  // 100 pixels a unit: one sprite pixel is one canvas unit, a quarter of a pixel here.
  auto nine = pictureSprite("nine.svg", 64, 64, 100, {16, 16, 16, 16});
  engine::UiDrawList ui;
  ui.items.push_back(uiImage({0, 0, 1280, 800}, nine.get()));
  ui.items.back().imageType = engine::ImageType::Sliced;
  canvas->draw(list, ui, 1280, 800);
  EXPECT_TRUE(colorNear(kRed, pixel(1, 1), 8)) << "top-left corner, 4 pixels";
  EXPECT_TRUE(colorNear(kRed, pixel(318, 198), 8)) << "bottom-right corner";
  EXPECT_TRUE(colorNear(kGreen, pixel(1, 100), 8)) << "left edge";
  EXPECT_TRUE(colorNear(kGreen, pixel(160, 1), 8)) << "top edge";
  EXPECT_TRUE(colorNear(kBlue, pixel(160, 100), 8)) << "middle";
}

TEST_F(SdlRendererTest, InterfaceImagesShowTheirPartOfTheSpriteAndStayInsideTheirMask) {
  // The sprite is the right (blue) half of the picture; the item shows the left half of that.
  engine::SpriteDef def;
  def.texturePath = "halves.svg";
  def.textureWidth = 100;
  def.textureHeight = 100;
  def.rect = {50, 0, 50, 100};
  auto blueHalf = std::make_unique<engine::Sprite>(def);
  engine::UiDrawList ui;
  ui.items.push_back(uiImage({0, 0, 640, 800}, blueHalf.get()));
  ui.items.back().uv = {0, 0, 0.5f, 1};
  // A plain red panel over the whole screen, masked to the right half's top half.
  ui.items.push_back(uiImage({0, 0, 1280, 800}, nullptr, {1, 0, 0, 1}));
  ui.items.back().clip = engine::Rect{640, 400, 640, 400};
  ui.items.push_back(uiImage({0, 0, 1280, 800}, nullptr, {0, 1, 0, 1}));
  ui.items.back().clip = engine::Rect{2000, 0, 10, 10};  // masked away entirely
  canvas->draw(list, ui, 1280, 800);
  EXPECT_TRUE(colorNear(kBlue, pixel(80, 100))) << "left half: the sprite's part";
  EXPECT_TRUE(colorNear(kRed, pixel(240, 50))) << "inside the mask";
  EXPECT_TRUE(colorNear(kGrey, pixel(240, 150))) << "outside the mask";
}

TEST_F(SdlRendererTest, PlacesInterfaceTextByItsAnchor) {
  if (findGameFont().empty()) GTEST_SKIP() << "no font installed";
  struct Case {
    engine::TextAnchor anchor;
    bool top, left;
  } cases[] = {{engine::TextAnchor::UpperLeft, true, true},
               {engine::TextAnchor::UpperRight, true, false},
               {engine::TextAnchor::LowerLeft, false, true},
               {engine::TextAnchor::LowerRight, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.anchor));
    engine::UiDrawList ui;
    engine::UiDrawItem text;
    text.kind = engine::UiDrawItem::Kind::Text;
    text.rect = {0, 0, 1280, 800};
    text.text = "Hi";
    text.fontSize = 80;
    text.alignment = c.anchor;
    text.color = {1, 1, 1, 1};
    ui.items.push_back(text);
    canvas->draw(list, ui, 1280, 800);
    int quadrant[2][2] = {};  // [top][left]
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (sdl_test::isNear({255, 255, 255, 255}, pixel(x, y), 40))
          ++quadrant[y < kHeight / 2][x < kWidth / 2];
      }
    }
    EXPECT_GT(quadrant[c.top][c.left], 20);
    EXPECT_EQ(quadrant[!c.top][c.left] + quadrant[c.top][!c.left] + quadrant[!c.top][!c.left], 0);
  }
}

}  // namespace
}  // namespace platform

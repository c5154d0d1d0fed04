/*
 * Writes small pictures into a scratch content folder and loads them as sprites and textures,
 * mostly through the shared asset store. The log is part of what is checked: a missing picture or
 * a bad option still gives a usable asset and leaves a line there. Store and log are shared by the
 * whole process, so the fixture clears the log before each test, and empties the store and
 * restores its content root after it.
 */
#include "engine/render/render_asset_loaders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

using nlohmann::json;

class RenderAssetLoadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::instance().clear();
    // Needed before the writes, since an ofstream does not create folders.
    std::filesystem::create_directories(content / "art");
    write("art/sofa.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"></svg>)");
    write("art/sheet.svg", R"(<svg viewBox="0 0 256 128"></svg>)");
    registerRenderAssetLoaders();
    AssetStore::instance().setContentRoot(content.path());
  }
  void TearDown() override {
    // Emptied so that later tests are not handed assets loaded from this scratch folder under the
    // same path.
    AssetStore::instance().clear();
    AssetStore::instance().setContentRoot(previousRoot);
  }
  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded at once.
    std::ofstream(content / name) << text;
  }
  // Expects no error even for a missing picture: that case is reported through the log and a
  // placeholder, not through the error string.
  Sprite* load(const json& description) {
    std::string error;
    Sprite* s = AssetStore::instance().load<Sprite>(description, error);
    EXPECT_TRUE(error.empty()) << error;
    return s;
  }

  ScratchFolder content;
  // Read while the fixture is constructed, before SetUp() points the store at the scratch folder.
  std::filesystem::path previousRoot = AssetStore::instance().contentRoot();
};

TEST_F(RenderAssetLoadersTest, APathGivesTheWholePictureCentredAtAHundredPixelsAUnit) {
  Sprite* s = load("art/sofa.svg");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->isPlaceholder());
  EXPECT_EQ(s->texturePath(), "art/sofa.svg");
  EXPECT_EQ(s->name(), "sofa");
  EXPECT_EQ(s->rect(), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(s->pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
  // 200 x 100 pixels at 100 pixels a unit.
  EXPECT_EQ(s->size(), (Vec2{2, 1}));
  EXPECT_TRUE(Log::instance().lines().empty());
  EXPECT_EQ(load("art/sofa.svg"), s) << "loaded once, kept for the run";
}

TEST_F(RenderAssetLoadersTest, OptionsSetRectPivotScaleBorderAndName) {
  Sprite* s = load(json{{"path", "art/sheet.svg"},
                        {"pixelsPerUnit", 64},
                        {"pivot", {0.5, 0}},
                        {"rect", {128, 0, 128, 64}},
                        {"border", {8, 4, 8, 4}},
                        {"name", "bar frame"}});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rect(), (Rect{128, 0, 128, 64}));
  // The size comes from the rect, not the whole sheet: 128 / 64 by 64 / 64.
  EXPECT_EQ(s->size(), (Vec2{2, 1}));
  EXPECT_EQ(s->pivot(), (Vec2{0.5f, 0}));
  EXPECT_EQ(s->border(), (SpriteBorder{8, 4, 8, 4}));
  EXPECT_EQ(s->name(), "bar frame");
  // The rect as fractions of the 256 x 128 sheet: 128 / 256 across for both start and width, 64 /
  // 128 for the height.
  EXPECT_EQ(s->uvRect(), (Rect{0.5f, 0, 0.5f, 0.5f}));
}

TEST_F(RenderAssetLoadersTest, AMissingPictureGivesAPlaceholderAndOneLogLine) {
  Sprite* s = load("art/lost.svg");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaceholder());
  EXPECT_EQ(s->rect(), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(s->size(), (Vec2{1, 1}));
  // A second request for the same lost picture must not log again; the comparison below allows
  // exactly one line.
  load("art/lost.svg");
  EXPECT_EQ(Log::instance().lines(),
            (std::vector<std::string>{"assets: missing picture art/lost.svg"}));

  // An unreadable file is treated the same; a given rect keeps the scene's layout.
  write("art/broken.png", "not a picture");
  Sprite* broken = load(json{{"path", "art/broken.png"}, {"rect", {0, 0, 50, 20}}});
  EXPECT_TRUE(broken->isPlaceholder());
  // 50 x 20 pixels at the default 100 a unit, so the placeholder takes the room the real picture
  // would have had.
  EXPECT_EQ(broken->size(), (Vec2{0.5f, 0.2f}));
  EXPECT_TRUE(Log::instance().contains("assets: missing picture art/broken.png"));
}

TEST_F(RenderAssetLoadersTest, BadOptionsLogAndTakeTheirDefaults) {
  // Both the rect and the borders add up to 250 pixels across (150 + 100) on a picture 200 wide. A
  // bad option falls back alone: the sprite is still the real picture, with one log line.
  struct Case {
    const char* label;
    json options;
    Rect rect;
    float pixelsPerUnit;
    SpriteBorder border;
  } cases[] = {
      {"zero pixels per unit", {{"pixelsPerUnit", 0}}, {0, 0, 200, 100}, 100, {}},
      {"rect outside the picture", {{"rect", {150, 0, 100, 100}}}, {0, 0, 200, 100}, 100, {}},
      {"pivot not a pair", {{"pivot", {0.5}}}, {0, 0, 200, 100}, 100, {}},
      {"borders wider than the sprite", {{"border", {150, 0, 100, 0}}}, {0, 0, 200, 100}, 100, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.label);
    Log::instance().clear();
    c.options["path"] = "art/sofa.svg";
    // Goes past the store, which keeps what it has loaded, so each case is built afresh from its
    // own options.
    auto s = loadSprite(c.options, content.path());
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(s->rect(), c.rect);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), c.pixelsPerUnit);
    EXPECT_EQ(s->border(), c.border);
    EXPECT_EQ(s->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(Log::instance().lines().size(), 1u);
  }
}

TEST_F(RenderAssetLoadersTest, TexturesLoadThroughTheStoreToo) {
  std::string error;
  auto* t = AssetStore::instance().load<Texture>(json("art/sheet.svg"), error);
  ASSERT_NE(t, nullptr);
  // The sheet has no width or height, so its pixel size comes from the viewBox.
  EXPECT_EQ(t->pixelSize(), (Vec2{256, 128}));
  EXPECT_FALSE(t->isPlaceholder());
  auto* lost = AssetStore::instance().load<Texture>(json("art/fade.png"), error);
  ASSERT_NE(lost, nullptr);
  EXPECT_TRUE(lost->isPlaceholder());
  EXPECT_TRUE(Log::instance().contains("assets: missing picture art/fade.png"));
}

}  // namespace
}  // namespace engine

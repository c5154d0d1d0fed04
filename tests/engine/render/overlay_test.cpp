/*
 * Checks how screen overlay commands are recorded, ordered and handed on. Components register with
 * the world's Overlay, and a world step calls their onOverlay, where they draw rectangles or
 * pictures. The commands of one call replace those of the call before, and drawing goes from high
 * depth to low. The test component counts its calls and lowers its alpha on each one, which shows
 * how often it ran and which call's commands were kept. With a RenderSystem in the world, the
 * commands also reach its draw list.
 */
#include "engine/render/overlay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

// Covers the whole screen at a depth, fading out a little on every overlay call, the way a
// screen fader does.
class FullScreenCover : public Component {
 public:
  void onOverlay() override {
    ++calls;
    // Lowered before drawing, so the first call records 0.75 and the second 0.5. It stops at 0.
    alpha = std::max(0.0f, alpha - 0.25f);
    const Screen& screen = Screen::of(world());
    Overlay::of(world()).drawRect({0, 0, float(screen.width()), float(screen.height())},
                                  {0, 0, 0, alpha}, depth);
  }
  int depth = 0;
  float alpha = 1;
  int calls = 0;

 protected:
  // Registration follows the enabled state, which is how a disabled, inactive or destroyed cover
  // drops out of the calls.
  void onEnable() override { Overlay::of(world()).add(this); }
  void onDisable() override { Overlay::of(world()).remove(this); }
};

class OverlayTest : public ::testing::Test {
 protected:
  FullScreenCover* cover(const char* name, int depth) {
    auto* c = world.createObject(name)->addComponent<FullScreenCover>();
    // The depth is read in onOverlay, so it can still be set after the component has been added.
    c->depth = depth;
    return c;
  }
  World world;
};

TEST_F(OverlayTest, EachFrameRecordsFreshCommandsWithTheirDepth) {
  FullScreenCover* fader = cover("fader", -1000);
  world.step(0.1f);
  ASSERT_EQ(Overlay::of(world).commands().size(), 1u);
  // This reference is good up to the next step, which replaces the commands; the checks after it
  // fetch them again.
  const ScreenItem& cmd = Overlay::of(world).commands()[0];
  EXPECT_EQ(cmd.kind, ScreenItem::Kind::SolidRect);
  EXPECT_EQ(cmd.depth, -1000);
  EXPECT_EQ(cmd.rect, (Rect{0, 0, 1280, 800}));
  EXPECT_FLOAT_EQ(cmd.color.a, 0.75f);

  world.step(0.1f);
  ASSERT_EQ(Overlay::of(world).commands().size(), 1u) << "the last frame's commands are gone";
  EXPECT_FLOAT_EQ(Overlay::of(world).commands()[0].color.a, 0.5f);
  EXPECT_EQ(fader->calls, 2);
}

TEST_F(OverlayTest, LowerDepthDrawsOnTop) {
  cover("panel", 0);
  cover("fader", -1000);
  cover("backdrop", 10);
  world.step(0.1f);
  std::vector<int> depths;
  // The covers were added as 0, -1000, 10, so the order has to come from sorting and not from
  // registration.
  for (const ScreenItem& c : Overlay::of(world).commandsInDrawOrder()) depths.push_back(c.depth);
  EXPECT_EQ(depths, (std::vector<int>{10, 0, -1000}));
}

TEST_F(OverlayTest, OnlyActiveEnabledComponentsDrawAndTheBackendNeverMakesASecondPass) {
  FullScreenCover* shown = cover("shown", 0);
  FullScreenCover* disabled = cover("disabled", 0);
  FullScreenCover* inactive = cover("inactive", 0);
  disabled->setEnabled(false);
  inactive->gameObject().setActive(false);
  RenderSystem::of(world);  // a frame that is drawn runs the pass once, with the list
  world.step(0.1f);
  EXPECT_EQ(shown->calls, 1);
  EXPECT_EQ(disabled->calls, 0);
  EXPECT_EQ(inactive->calls, 0);
  EXPECT_EQ(RenderSystem::of(world).drawList().overlay.size(), 1u);

  // The destroyed cover has to leave the registered components, and its command from the frame
  // before must not linger.
  world.destroy(&shown->gameObject());
  world.step(0.1f);
  EXPECT_TRUE(Overlay::of(world).commands().empty());
}

TEST_F(OverlayTest, PicturesCarryTheirTextureAndNothingIsDrawnForNone) {
  Overlay& overlay = Overlay::of(world);
  auto sprite = render_test::makeSprite(64, 64);
  Texture texture("art/fade.png", "fade", {4, 4}, false);
  // Drawn outside a frame: the commands are recorded at once, with no step needed.
  overlay.drawTexture({0, 0, 10, 10}, Ref<Sprite>(sprite.get()), Color::white(), 5);
  overlay.drawTexture({0, 0, 10, 10}, Ref<Texture>(&texture), Color::white(), -5);
  // An empty Ref records nothing at all, not an item without a picture, so two commands remain
  // from three calls.
  overlay.drawTexture({0, 0, 10, 10}, Ref<Texture>(), Color::white(), 0);
  ASSERT_EQ(overlay.commands().size(), 2u);
  EXPECT_EQ(overlay.commands()[0].texturePath, "test/picture.png");
  EXPECT_EQ(overlay.commands()[1].texturePath, "art/fade.png");
  EXPECT_EQ(overlay.commands()[1].kind, ScreenItem::Kind::Picture);
}

TEST_F(OverlayTest, SeveralCallsPerFrameEachReachEveryComponentAndTheLastOneIsDrawn) {
  FullScreenCover* fader = cover("fader", -1000);
  RenderSystem::of(world);
  // Two calls take alpha from 1 to 0.5. The first call's command with 0.75 must be gone from both
  // the overlay and the draw list.
  Overlay::of(world).setCallsPerFrame(2);
  world.step(0.1f);
  EXPECT_EQ(fader->calls, 2);
  ASSERT_EQ(Overlay::of(world).commands().size(), 1u) << "one call's commands, not both";
  EXPECT_FLOAT_EQ(Overlay::of(world).commands()[0].color.a, 0.5f);
  EXPECT_EQ(RenderSystem::of(world).drawList().overlay.size(), 1u);

  Overlay::of(world).setCallsPerFrame(0);
  EXPECT_EQ(Overlay::of(world).callsPerFrame(), 1) << "never fewer than one";
}

}  // namespace
}  // namespace engine

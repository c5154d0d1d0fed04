/*
 * Checks the fading overlay by stepping a small world and watching the fader's alpha and the
 * overlay's draw commands. A new fader starts opaque and loses 0.8 of alpha a second for each
 * overlay call in a frame; sceneLoaded(1) turns it back towards opaque at the same rate. The tests
 * build their fader with addFader and time a fade with runUntil, which also records the range of
 * alpha passed through.
 */
#include "game/shell/screen_fader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/overlay.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// A fader over a 1280 x 800 screen whose overlay is called `callsPerFrame` times a frame.
ScreenFader* addFader(engine::World& world, engine::Texture& texture, int callsPerFrame = 1) {
  engine::Screen::of(world).setSize(1280, 800);
  engine::RenderSystem::of(world);
  // The fader moves its alpha in every overlay call, so this number multiplies the speed of the
  // fade.
  engine::Overlay::of(world).setCallsPerFrame(callsPerFrame);
  auto* f = world.createObject("Fader")->addComponent<ScreenFader>();
  f->FadingTexture = &texture;
  return f;
}

// Runs frames until the alpha reaches `target`; returns how many, and the alpha's range seen.
struct FadeRun {
  // Stays at -1 when the target is not reached within the limit, which then fails the comparison
  // with the expected time.
  int frames = -1;
  // Starts as an inverted range, so the first frame measured sets both ends.
  float lowest = 1, highest = 0;
};
FadeRun runUntil(engine::World& world, const ScreenFader& f, float target, int limit = 400) {
  FadeRun run;
  for (int n = 1; n <= limit; ++n) {
    world.step(kFrame);
    run.lowest = std::min(run.lowest, f.alpha());
    run.highest = std::max(run.highest, f.alpha());
    // Exact comparison works because a fade stops at precisely 0 or 1. A target between the ends
    // could be stepped over and not be found.
    if (f.alpha() == target) {
      run.frames = n;
      break;
    }
  }
  return run;
}

class ScreenFaderTest : public ::testing::Test {
 protected:
  ScreenFader* fader() { return addFader(world, texture); }

  // Declared before the world and so destroyed after it, because the fader inside the world refers
  // to this texture.
  engine::Texture texture{"art/fade.svg", "fade", {64, 64}, false};
  engine::World world;
};

TEST_F(ScreenFaderTest, ANewFaderClearsInTheTimeItsSpeedGivesPerOverlayCall) {
  struct Case {
    int callsPerFrame;
    float seconds;  // 1 / 0.8 shared out over the calls
  };
  // With one call a frame the alpha drops by 0.8 / 60, about 0.0133, so clearing takes 75 frames
  // or 1.25 seconds. Three calls a frame cut that to 25 frames.
  for (const Case& c : {Case{1, 1.25f}, Case{2, 0.625f}, Case{3, 1.25f / 3}}) {
    // A world of its own for each case, so that one fader and one call rate are in play at a time.
    engine::World w;
    ScreenFader* f = addFader(w, texture, c.callsPerFrame);
    const FadeRun run = runUntil(w, *f, 0);
    EXPECT_NEAR(run.frames * kFrame, c.seconds, 1.5f * kFrame) << c.callsPerFrame << " a frame";
    EXPECT_GE(run.lowest, 0) << c.callsPerFrame << " a frame";
    EXPECT_LE(run.highest, 1) << c.callsPerFrame << " a frame";
    for (int i = 0; i < 120; ++i) w.step(kFrame);
    EXPECT_EQ(f->alpha(), 0) << "it stays clear";
  }
}

TEST_F(ScreenFaderTest, EachFrameDrawsTheTextureOverTheWholeScreenInFrontAtItsAlpha) {
  ScreenFader* f = fader();
  world.step(kFrame);
  const auto& commands = engine::Overlay::of(world).commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].kind, engine::ScreenItem::Kind::Picture);
  EXPECT_EQ(commands[0].texturePath, "art/fade.svg");
  EXPECT_EQ(commands[0].rect, (engine::Rect{0, 0, 1280, 800}));
  EXPECT_EQ(commands[0].depth, -1000);
  // The step lowers the alpha before drawing: the first picture already carries 1 - 0.8 / 60,
  // about 0.987, and not 1.
  EXPECT_FLOAT_EQ(commands[0].color.a, f->alpha());
  EXPECT_FLOAT_EQ(commands[0].color.r, 1);
  EXPECT_NEAR(f->alpha(), 1 - 0.8f * kFrame, 1e-6);
}

TEST_F(ScreenFaderTest, SceneLoadedCoversTheScreenAgainAtTheSameRateAndStaysCovered) {
  ScreenFader* f = fader();
  // Thirty frames take the alpha from 1 to about 0.6. Covering the remaining 0.4 at 0.8 a second
  // should then take about half a second, showing that the fade resumes from where it is and does
  // not jump.
  for (int i = 0; i < 30; ++i) world.step(kFrame);  // part way clear
  const float from = f->alpha();
  f->sceneLoaded(1);
  EXPECT_EQ(f->fadingDirection(), 1);
  const FadeRun run = runUntil(world, *f, 1);
  EXPECT_NEAR(run.frames * kFrame, (1 - from) / 0.8f, 1.5f * kFrame);
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  EXPECT_EQ(f->alpha(), 1);
  EXPECT_GE(run.lowest, 0);
  EXPECT_LE(run.highest, 1);
}

TEST_F(ScreenFaderTest, AnInactiveFaderNeitherDrawsNorFades) {
  ScreenFader* f = fader();
  world.step(kFrame);
  const float a = f->alpha();
  f->gameObject().setActive(false);
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  EXPECT_EQ(f->alpha(), a);
  // The picture drawn in the first frame must be gone too, so commands do not carry over from
  // frame to frame.
  EXPECT_TRUE(engine::Overlay::of(world).commands().empty());
  // Switching the object off does not clear the shared instance; other code can still reach the
  // fader through it.
  EXPECT_EQ(ScreenFader::instance.get(), f);
}

}  // namespace
}  // namespace game

// The loading scene: its bar, label and icon frame by frame, where it leads, and the advert
// rotation's counter.
#include "game/shell/loading_scene.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/shell/screen_fader.h"
#include "tests/game/shell/title_fixture.h"

namespace game::shell_test {
namespace {

// Reads the bar, label and icon through the scene component's own fields. The helpers dereference
// loading, which stays null until arrive() sets it or a test looks the component up itself.
class LoadingSceneTest : public TitleTest {
 protected:
  // Opens the loading scene as a load by name does, and stops at the frame it appears in.
  void arrive() {
    scenes().loadScene(LoadingScene::kSceneName);
    // The load asked for above is carried out in this frame, and the bar has not moved yet: the
    // first test expects the label still to read 0% after it.
    frame(0);
    ASSERT_EQ(scenes().activeSceneName(), LoadingScene::kSceneName);
    loading = world.findObjectOfType<LoadingScene>();
    ASSERT_NE(loading, nullptr);
  }
  float fill() { return loading->LoadingBar->fillAmount(); }
  std::string label() { return loading->percentageText->text; }
  float iconX() { return loading->iconToMove->localPosition().x; }

  LoadingScene* loading = nullptr;
};

TEST_F(LoadingSceneTest, TheBarFillsInAboutOneAndTwoThirdSecondsThenTheTitleLoads) {
  arrive();
  EXPECT_EQ(label(), "Loading: 0%") << "the frame the scene appears in";
  frame();
  // One frame adds 0.6 / 60 = 0.01 to the fill, which the label shows as 1%.
  EXPECT_NEAR(fill(), LoadingScene::kFillPerSecond * kFrame, 1e-6f);
  EXPECT_EQ(label(), "Loading: 1%");
  EXPECT_FALSE(loading->isInterstitialLoaded());
  int frames = 1;
  // Counted after arrival, so the request that brought up the loading scene itself is left out of
  // the comparison.
  const size_t asked = scenes().requests().size();
  while (fill() < 1) {
    frame();
    ++frames;
    // The expected flag is worked out from the fill in every frame, so the switch is checked on
    // both sides of the threshold and must hold until the bar is full.
    if (fill() * 100 >= LoadingScene::kInterstitialPercent) {
      EXPECT_TRUE(loading->isInterstitialLoaded()) << "at " << fill();
    } else {
      EXPECT_FALSE(loading->isInterstitialLoaded()) << "at " << fill();
    }
    ASSERT_LE(fill(), 1.0f);
    ASSERT_EQ(scenes().requests().size(), asked) << "nothing asked while the bar fills";
  }
  // A hundred float steps of about 0.01 may add up to a hair under or over 1, hence the leeway of
  // one frame.
  EXPECT_NEAR(frames, 100, 1) << "1 / 0.6 s at 60 frames a second";
  EXPECT_EQ(label(), "Loading: 100%") << "before the next scene is asked for";
  EXPECT_FLOAT_EQ(iconX(), loading->endingPosition) << "the icon reaches the end with the bar";
  // Reaching a full bar and acting on it are one frame apart. In this frame the fill is 1 and the
  // label reads 100%, while the flag, the log line and the request for the next scene come with
  // the next frame.
  EXPECT_FALSE(loading->isBarFilled());
  EXPECT_FALSE(logged(std::string(LoadingScene::kLoadingLine)));

  ASSERT_NE(ScreenFader::instance.get(), nullptr);
  EXPECT_EQ(ScreenFader::instance->fadingDirection(), -1) << "clearing while the bar fills";
  frame();
  EXPECT_TRUE(loading->isBarFilled());
  EXPECT_EQ(ScreenFader::instance->fadingDirection(), 1) << "covering once the bar is full";
  EXPECT_TRUE(logged(std::string(LoadingScene::kLoadingLine)));
  ASSERT_EQ(scenes().requests().size(), asked + 1);
  EXPECT_EQ(scenes().requests().back().scene, "1.MainScene") << "SceneNumber starts at 0";
  EXPECT_TRUE(scenes().requests().back().async);
  // The request is asynchronous, so the new scene is given half a second to become active. The log
  // count afterwards shows that the full bar was acted on once, not again in every frame of the
  // wait.
  runFor(0.5f);
  EXPECT_EQ(scenes().activeSceneName(), "1.MainScene");
  EXPECT_EQ(loggedCount(std::string(LoadingScene::kLoadingLine)), 1u);
}

TEST_F(LoadingSceneTest, TheIconTravelsWithTheBar) {
  arrive();
  const float from = loading->startingPosition;
  const float to = loading->endingPosition;
  const float y = loading->iconToMove->localPosition().y;
  // Fifty frames of 0.01 bring the fill to 0.5, so the icon should stand halfway between its two
  // ends; its height and depth must not change on the way.
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_NEAR(iconX(), from + fill() * (to - from), 1e-3f);
  EXPECT_NEAR(fill(), 0.5f, 1e-4f);
  EXPECT_EQ(label(), "Loading: 50%");
  EXPECT_FLOAT_EQ(loading->iconToMove->localPosition().y, y);
  EXPECT_EQ(loading->iconToMove->localPosition().z, 0);
}

TEST_F(LoadingSceneTest, TheLabelRoundsHalvesAwayFromZero) {
  // The percentage is rounded to the nearest whole number with halves going up: 0.125 gives 12.5
  // and so 13, where rounding halves to even would give 12. Likewise 0.005 gives 0.5 and so 1,
  // while 0.004 stays at 0.
  struct Case {
    float fill;
    const char* text;
  } cases[] = {{0, "Loading: 0%"},       {0.004f, "Loading: 0%"},   {0.005f, "Loading: 1%"},
               {0.125f, "Loading: 13%"}, {0.995f, "Loading: 100%"}, {1, "Loading: 100%"}};
  for (const Case& c : cases) {
    EXPECT_EQ(LoadingScene::labelFor(c.fill), c.text) << "fill " << c.fill;
  }
}

TEST_F(LoadingSceneTest, ASceneNumberOutsideTheTableLeavesTheAppOnTheFullBar) {
  for (int number : {8, -1, 42}) {
    SCOPED_TRACE(number);
    // Stores the number and asks for the loading scene asynchronously; the number is looked up
    // only when the bar is full, so one without a scene is accepted here.
    LoadingScene::LoadScene(world, number);
    EXPECT_EQ(LoadingScene::sceneNumber(), number);
    EXPECT_TRUE(scenes().requests().back().async);
    EXPECT_EQ(scenes().requests().back().scene, LoadingScene::kSceneName);
    runFor(0.2f);
    ASSERT_EQ(scenes().activeSceneName(), LoadingScene::kSceneName);
    const size_t asked = scenes().requests().size();
    // The log is not cleared between rounds, so the line is compared with its count from just
    // before the wait. After 0.2 seconds the bar is still filling and this round's line has not
    // been written.
    const size_t lines = loggedCount(std::string(LoadingScene::kLoadingLine));
    // Well past the 1.67 seconds the bar needs, so a request for a next scene would have shown up
    // by now.
    runFor(3);
    // Each round brings up the loading scene afresh, so the component is looked up again before
    // fill() reads through the pointer.
    loading = world.findObjectOfType<LoadingScene>();
    EXPECT_TRUE(loading->isBarFilled());
    EXPECT_EQ(fill(), 1);
    EXPECT_EQ(loggedCount(std::string(LoadingScene::kLoadingLine)), lines + 1);
    EXPECT_EQ(scenes().requests().size(), asked) << "no scene loads";
    EXPECT_EQ(scenes().activeSceneName(), LoadingScene::kSceneName);
  }
}

TEST_F(LoadingSceneTest, SceneNumberOneLeadsToTheSelection) {
  LoadingScene::LoadScene(world, 1);
  // Covers the load of the loading scene, about 1.67 seconds of filling and the load that follows.
  runFor(2.2f);
  EXPECT_EQ(scenes().activeSceneName(), "2.SelectionScene");
}

TEST_F(LoadingSceneTest, TheAdvertRotationTakesTurnsAndOnlyCounts) {
  const std::string dots(21, '.');
  // Fifth and tenth turns go to the second network; of the others, odd turns go to the
  // interstitial one and even turns to the video one. Turn 10 is both even and a multiple of five,
  // and the five wins.
  const char* expected[] = {"Interstitial Network", "Video Ad Service",     "Interstitial Network",
                            "Video Ad Service",     "Second Video Network", "Video Ad Service",
                            "Interstitial Network", "Video Ad Service",     "Interstitial Network",
                            "Second Video Network"};
  for (int n = 1; n <= 10; ++n) {
    // Set again before each call, so that finding it false afterwards shows this very call cleared
    // it.
    LoadingScene::showVideoAd = true;
    engine::Log::instance().clear();
    LoadingScene::showRandomAd();
    // The count must stand at zero when the test begins, because the expected names are tied to
    // the turn number.
    EXPECT_EQ(LoadingScene::adCount(), n);
    EXPECT_FALSE(LoadingScene::showVideoAd);
    const auto records = engine::Log::instance().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, dots + expected[n - 1] + " Interstitial Showed" + dots)
        << "AdCount " << n;
  }
  EXPECT_TRUE(ads.journal.empty()) << "the rotation shows no advert itself";
}

TEST_F(LoadingSceneTest, AButtonLoadsTheSceneItNames) {
  engine::GameObject* go = nullptr;
  {
    engine::World::BuildScope build(world);
    go = world.createObject("Loader");
  }
  auto* loader = go->addComponent<LoadingNextScene>();
  auto* button = go->addComponent<engine::Button>();
  // A click runs both entries in order. This one carries a scene name as its string argument; the
  // next has none, which has to end in a log line and not in a load of an empty name.
  button->onClickCalls.push_back({loader, "LoadingScene", {}, std::string("2.SelectionScene")});
  button->onClickCalls.push_back({loader, "LoadingScene", {}, std::nullopt});
  button->click();
  EXPECT_EQ(loadsAsked(), (std::vector<std::string>{"2.SelectionScene"}));
  // Unlike LoadScene, this path loads synchronously, so a single frame is enough for the new scene
  // to be active.
  EXPECT_FALSE(scenes().requests().back().async);
  EXPECT_TRUE(logged("ui: LoadingNextScene.LoadingScene needs a string (click of Loader)"))
      << "the call without a name says so and loads nothing";
  frame();
  EXPECT_EQ(scenes().activeSceneName(), "2.SelectionScene");
}

}  // namespace
}  // namespace game::shell_test

// The ride selection as a child uses it: the five ride pictures, the way back to the park, and
// the rate-us prompt that comes up on every third visit while the child has not rated, in the
// real scene file, touched through the input service over simulated time.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/net/web_access.h"
#include "engine/setup/app_context.h"
#include "engine/ui/ui_rect.h"
#include "game/invariants.h"
#include "game/park/swing_selection.h"
#include "game/services/outside_links.h"
#include "game/services/parental_gate.h"
#include "game/shell/game_manager.h"
#include "tests/game/scenario/real_scene_rig.h"
#include "tests/support/scratch_folder.h"

namespace game::scenario_test {
namespace {

class RideSelectionTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    // The shared values outlive the test's world: start from a fresh launch, put back after.
    saved = {GameManager::Instance().forRateUsCount, GameManager::Instance().AddCounter};
    GameManager::Instance().forRateUsCount = 0;
    engine::WebAccess::of(world).setReachability(engine::NetworkReachability::Some);
    OutsideLinks::of(world).setHandOff([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  void TearDown() override {
    GameManager::Instance().forRateUsCount = saved.first;
    GameManager::Instance().AddCounter = saved.second;
  }

  // One visit of the ride selection; true when the prompt is up.
  bool visit() {
    open("5.Swings");
    return promptShown();
  }
  bool promptShown() {
    engine::Transform* p = object("RateUsCanvas").transform().find("RateusPopup");
    return p && p->gameObject().activeSelf();
  }
  SwingSelection& selection() { return *object("Main Camera").getComponent<SwingSelection>(); }
  std::string activeScene() { return world.system<engine::SceneManager>().activeSceneName(); }
  std::string lastLoadAsked() {
    const auto& requests = world.system<engine::SceneManager>().requests();
    return requests.empty() ? "" : requests.back().scene + " " + requests.back().outcome;
  }
  int clicks() {
    int n = 0;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if (r.clip == "click" && r.kind == engine::AudioRecord::Kind::OneShot) ++n;
    }
    return n;
  }
  // The prompt's buttons are interface buttons: pressed where they are drawn.
  void press(const std::string& button) {
    const engine::Transform* t = object("RateUsCanvas").transform().find("RateusPopup/" + button);
    ASSERT_NE(t, nullptr) << button;
    tap(t->gameObject().getComponent<engine::UiRect>()->screenRect().center());
  }

  std::pair<int, int> saved;
  std::vector<std::string> opened;
};

// Every picture asks for its ride with a click; a ride whose scene is not in the game yet is
// logged and leaves the child where they are.
TEST_F(RideSelectionTest, EachPictureLeadsToItsRide) {
  const struct {
    const char* picture;
    const char* scene;
  } cases[] = {{"BoatRide", "6.Boat"},
               {"DropTowerRide", "7.RollerVerticle"},
               {"CoasterRide", "8.RollerCoaster"},
               {"FerrisWheelRide", "9.FerrisWheel"},
               {"HorseRide", "9.HorseRide"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    visit();
    const int before = clicks();
    tap(screen(at(c.picture)));
    const auto& last = world.system<engine::SceneManager>().requests().back();
    EXPECT_EQ(last.scene, c.scene);
    EXPECT_EQ(clicks(), before + 1);
    if (last.outcome == "loaded") {
      EXPECT_EQ(activeScene(), c.scene);
    } else {
      EXPECT_EQ(activeScene(), "5.Swings") << "a ride not yet built leaves the child here";
    }
  }
}

TEST_F(RideSelectionTest, BackLeadsToTheParkAndCountsAnAdvertChance) {
  visit();
  const int adverts = GameManager::Instance().AddCounter;
  tap(screen(at("BackSign")));
  EXPECT_EQ(activeScene(), "3.Park");
  EXPECT_EQ(GameManager::Instance().AddCounter, adverts + 1);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(RideSelectionTest, ThePromptComesUpOnTheThirdVisitOnly) {
  EXPECT_FALSE(visit());
  EXPECT_FALSE(visit());
  EXPECT_TRUE(visit());
  EXPECT_FALSE(visit());
  EXPECT_FALSE(visit());
  EXPECT_TRUE(visit()) << "and again three visits on while the child has not rated";
  EXPECT_EQ(GameManager::Instance().forRateUsCount, 6);
}

TEST_F(RideSelectionTest, WithoutANetworkThereIsNoPrompt) {
  engine::WebAccess::of(world).setReachability(engine::NetworkReachability::None);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(visit()) << "visit " << i + 1;
}

TEST_F(RideSelectionTest, LaterHidesThePromptForThisVisitAndItComesBackThreeVisitsOn) {
  visit();
  visit();
  ASSERT_TRUE(visit());
  press("LaterButton");
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(activeScene(), "5.Swings") << "the prompt's buttons lie clear of the pictures";
  EXPECT_EQ(world.system<engine::SceneManager>().requests().size(), 3u) << "no ride asked for";
  EXPECT_EQ(engine::AppContext::of(world).preferences().getInt("RateUs", 0), 0);
  EXPECT_FALSE(visit());
  EXPECT_FALSE(visit());
  EXPECT_TRUE(visit());
}

// Rating opens the store page only behind the grown-ups' gate, and the prompt never comes back,
// whether the grown-up passed the gate or not.
TEST_F(RideSelectionTest, AfterRatingThePromptNeverComesBack) {
  visit();
  visit();
  ASSERT_TRUE(visit());
  press("RateButton");
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(engine::AppContext::of(world).preferences().getInt("RateUs", 0), 1);
  EXPECT_NE(ParentalGate::current(world), nullptr) << "a grown-up is asked first";
  EXPECT_TRUE(opened.empty()) << "nothing leaves the game without the gate";
  EXPECT_EQ(activeScene(), "5.Swings");
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(visit()) << "visit " << i + 4;
}

TEST_F(RideSelectionTest, TheChoiceToRateOutlivesTheApp) {
  ScratchFolder data;
  engine::AppContext::of(world).open(data.path());
  visit();
  visit();
  ASSERT_TRUE(visit());
  press("RateButton");
  // The next launch reads the stored preferences afresh.
  engine::Preferences nextLaunch(engine::AppContext::of(world).dataFolder(), {});
  EXPECT_EQ(nextLaunch.getInt("RateUs", 0), 1);
}

TEST_F(RideSelectionTest, TheRidesStillTakeTapsWhileThePromptIsUp) {
  visit();
  visit();
  ASSERT_TRUE(visit());
  tap(screen(at("HorseRide")));
  EXPECT_EQ(activeScene(), "9.HorseRide");
}

// A building-style room followed into from the rides keeps the characters' rule from the very
// frame it opens in, before its bar has gathered its standing points.
TEST_F(RideSelectionTest, ARoomFollowedIntoKeepsItsCharactersOnTheBarFromItsFirstFrame) {
  registerAllInvariants();
  visit();
  world.system<engine::SceneManager>().loadScene("6.2.BuildingScene");
  world.step(kFrame);  // the room opens at the end of this frame
  ASSERT_EQ(activeScene(), "6.2.BuildingScene");
  for (const auto& f : checkInvariants({world, false})) {
    ADD_FAILURE() << f.object << ": " << f.rule << ": " << f.detail;
  }
}

}  // namespace
}  // namespace game::scenario_test

// The selection as a child meets it: three pages turned by the arrows or a swipe, each with its
// big button, and the back arrow that goes through the loading scene to the title.
#include "game/shell/selection_scene.h"

#include <gtest/gtest.h>

#include "game/shell/scroll_snap_rect.h"
#include "tests/game/shell/title_fixture.h"

namespace game::shell_test {
namespace {

// Each test starts on the first page of a freshly opened selection scene. A test that moves to
// another scene must look the page view up again before using it.
class SelectionSceneTest : public TitleTest {
 protected:
  // The base set-up comes first because it prepares the world that the scene opens in. If an
  // assertion here fails, GoogleTest skips the test body, so the tests can use the page view
  // without checking it for null.
  void SetUp() override {
    TitleTest::SetUp();
    open("2.SelectionScene");
    snap = world.findObjectOfType<ScrollSnapRect>();
    ASSERT_NE(snap, nullptr);
    ASSERT_NE(world.findObjectOfType<SelectionScene>(), nullptr);
  }
  // The tap itself takes only a frame down and a frame up. The second that follows gives the page
  // slide time to finish, so the page number and button positions are read at rest.
  void tapAndSettle(const std::string& path) {
    tapNow(centreOf(path));
    runFor(1);
  }
  // Writes one digit per picture, in list order, with 1 for a picture that is active. With two
  // pictures to a page, page 1 owns entries 2 and 3 and reads as "001100".
  std::string shownDummies() {
    std::string out;
    for (auto& d : snap->dummies) out += d->activeSelf() ? '1' : '0';
    return out;
  }

  // Belongs to the scene that is open, so it has to be fetched again each time a scene is
  // reopened.
  ScrollSnapRect* snap = nullptr;
};

TEST_F(SelectionSceneTest, TheArrowsTurnThePagesAndEachPageShowsItsOwnTwoPictures) {
  EXPECT_EQ(snap->pageCount(), 3);
  EXPECT_EQ(snap->currentPage(), 0);
  EXPECT_EQ(shownDummies(), "110000");
  const char* page[] = {"Chooser/ScrollView/Content/HousePage/HouseButton",
                        "Chooser/ScrollView/Content/ParkPage/ParkButton",
                        "Chooser/ScrollView/Content/ShopPage/ShopButton"};
  // The page shown has its button in the middle of the screen.
  EXPECT_NEAR(centreOf(page[0]).x, 640, 1);
  tapAndSettle("Chooser/NextButton");
  EXPECT_EQ(snap->currentPage(), 1);
  EXPECT_EQ(shownDummies(), "001100");
  EXPECT_NEAR(centreOf(page[1]).x, 640, 1);
  // From page 1 the first tap reaches page 2 and the second finds no further page. The view must
  // stay on page 2 and not wrap round to page 0.
  tapAndSettle("Chooser/NextButton");
  tapAndSettle("Chooser/NextButton");
  EXPECT_EQ(snap->currentPage(), 2);
  EXPECT_EQ(shownDummies(), "000011");
  EXPECT_NEAR(centreOf(page[2]).x, 640, 1);
  tapAndSettle("Chooser/PreviousButton");
  EXPECT_EQ(snap->currentPage(), 1);
  EXPECT_EQ(snap->markedIndicator(), 1);
  // A page change must leave nothing running: no tween and no snap once the second has passed.
  EXPECT_EQ(runningTweens(), 0u);
  EXPECT_FALSE(snap->isSnapping());
}

TEST_F(SelectionSceneTest, ASwipeTurnsToTheParkAndItsButtonOpensThePark) {
  finger.drag({900, 400}, {600, 400}, 6);
  runFor(1);
  EXPECT_EQ(snap->currentPage(), 1);
  // A press would have added a second scene request to this list.
  EXPECT_EQ(loadsAsked().size(), 1u) << "a swipe that starts on a button does not press it";
  tapNow(centreOf("Chooser/ScrollView/Content/ParkPage/ParkButton"));
  EXPECT_EQ(loadsAsked().back(), "3.Park");
  frame();
  EXPECT_EQ(scenes().activeSceneName(), "3.Park");
}

TEST_F(SelectionSceneTest, EveryPageLeadsWhereItsPictureSays) {
  struct Case {
    int page;
    const char* button;
    const char* scene;
  } cases[] = {{0, "HousePage/HouseButton", "6.1.BuildingScene"},
               {1, "ParkPage/ParkButton", "3.Park"},
               {2, "ShopPage/ShopButton", "4.ShopFront"}};
  for (const Case& c : cases) {
    // The previous case ended in another scene, so the selection is opened anew and its page view
    // looked up again.
    open("2.SelectionScene");
    snap = world.findObjectOfType<ScrollSnapRect>();
    // Goes to the page directly, so this test depends on the buttons and not on the arrows or the
    // swipe.
    snap->LerpToPage(c.page);
    runFor(1);
    tapNow(centreOf(std::string("Chooser/ScrollView/Content/") + c.button));
    EXPECT_EQ(loadsAsked().back(), c.scene);
    EXPECT_EQ(scenes().activeSceneName(), c.scene);
  }
}

TEST_F(SelectionSceneTest, TheBackArrowGoesThroughTheLoadingSceneToTheTitle) {
  tapNow(centreOf("Chooser/HomeButton"));
  frame();
  EXPECT_EQ(scenes().activeSceneName(), "LoadingScene");
  // Long enough for the loading scene to finish its wait and hand over to the title.
  runFor(2.2f);
  EXPECT_EQ(scenes().activeSceneName(), "1.MainScene");
}

TEST_F(SelectionSceneTest, WithNothingToPromoteTheVideoAdvertIsAskedFor) {
  EXPECT_TRUE(logged("inside the function"));
  // Compares the whole journal, so a single readiness query is allowed and an attempt to show an
  // advert would fail the test.
  EXPECT_EQ(ads.journal, (std::vector<std::string>{"video.isReady(video)"}))
      << "the ads manager never started in this run, so nothing is ready";
}

}  // namespace
}  // namespace game::shell_test

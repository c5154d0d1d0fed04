// The title screen as a child meets it: the real scene, touches and the back key through the
// input service, simulated time.
#include "game/shell/main_menu.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/setup/app_context.h"
#include "tests/game/shell/title_fixture.h"

namespace game::shell_test {
namespace {

// Opens the real title scene for each test and keeps its menu component. Taps and keys go in as a
// player's would, and results are read from the menu's fields, the request list, the advert
// journal and the sounds heard.
class MainMenuTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    open("1.MainScene");
    menu = object("MainMenu").getComponent<MainMenu>();
    ASSERT_NE(menu, nullptr);
  }
  // Lets the logo and the play button spring in.
  void settle() { runFor(MainMenu::kEntrySeconds + 0.2f); }
  // The loading bar grows by its sprite's width, in world units, and not by the scale of its
  // object.
  float barWidth() { return menu->fill->getComponent<engine::SpriteRenderer>()->size().x; }
  // Hidden objects are not found by name: reach them from the menu's own fields.
  static bool shown(const engine::Ref<engine::GameObject>& o) { return o->activeInHierarchy(); }
  // Searches from the panel's own transform, so it also reaches objects inside the panel while it
  // is closed.
  engine::GameObject& policy(std::string_view path) {
    engine::Transform* t = menu->policyPanal->transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  void tapPlay() { tapWorld(MainMenu::kPlayPlace); }
  void tapPolicyButton() { tapNow(centreOf("Buttons/PolicyButton")); }
  void tapPolicyOk() { tapNow(centreOf("PolicyPanel/PolicyPage/PolicyOk")); }
  // Yes and No are tapped where they stand at that moment, read from their transforms, whereas
  // play is tapped at its fixed resting place and so needs settle() first.
  void tapYes() { tapWorld(menu->YesBtn->transform().position()); }
  void tapNo() { tapWorld(menu->NoBtn->transform().position()); }
  bool quitAsked() { return engine::AppContext::of(world).quitRequested(); }

  MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, TheLogoAndThePlayButtonSpringInAndOnlyThenComeAlive) {
  auto* logoAnimator = object("Logo").getComponent<engine::Animator>();
  auto* playAnimator = object("PlayButton").getComponent<engine::Animator>();
  EXPECT_FLOAT_EQ(engine::Camera::main(world)->aspect(), MainMenu::kCameraAspect);
  // Out-elastic overshoots far past its place early on, then settles.
  runFor(0.1f);
  // The logo drops in from above, so overshooting takes it below its place; the play button rises
  // from below and overshoots upwards.
  EXPECT_LT(at("Logo").y, MainMenu::kLogoPlace.y - 2) << "comes down and springs past its place";
  EXPECT_GT(at("PlayButton").y, MainMenu::kPlayPlace.y + 2) << "comes up and springs past";
  EXPECT_FALSE(logoAnimator->enabled());
  EXPECT_FALSE(playAnimator->enabled());
  // Now 0.85 seconds in, with the entry still running. The 0.3 seconds added below make 1.15, by
  // when both tweens must have ended and handed over to the animators.
  runFor(0.75f);
  EXPECT_FALSE(logoAnimator->enabled()) << "still springing";
  runFor(0.3f);
  EXPECT_TRUE(near(at("Logo"), MainMenu::kLogoPlace));
  EXPECT_TRUE(near(at("PlayButton"), MainMenu::kPlayPlace));
  EXPECT_TRUE(logoAnimator->enabled());
  EXPECT_TRUE(playAnimator->enabled());
  EXPECT_EQ(runningTweens(), 0u);
  runFor(2);
  EXPECT_TRUE(near(at("Logo"), MainMenu::kLogoPlace)) << "the animator sways it in place";
  // That one request was made by open() in SetUp.
  EXPECT_EQ(scenes().requests().size(), 1u) << "only the title's own load";
}

TEST_F(MainMenuTest, PlayStartsTheBarInItsOwnFrameAndFurtherTapsDoNothing) {
  settle();
  EXPECT_FALSE(shown(menu->Loading));
  EXPECT_FLOAT_EQ(barWidth(), 0);
  // The finger is put down without being lifted, so the checks see the very frame in which the
  // touch begins. One frame of growth at one unit a second is kFrame.
  finger.down(screen(MainMenu::kPlayPlace));
  EXPECT_TRUE(menu->isLoading());
  EXPECT_TRUE(shown(menu->Loading));
  EXPECT_NEAR(barWidth(), kFrame, 1e-6f) << "the bar grows in the tap's frame";
  EXPECT_EQ(heard("lets_play"), 1u);
  finger.up();
  // Five waits of 0.3 seconds make the 1.5 in the expected width. The 12 extra frames are the
  // first touch down and up, plus two for each of the five further taps.
  for (int i = 0; i < 5; ++i) {
    runFor(0.3f);
    tapPlay();
  }
  EXPECT_EQ(heard("lets_play"), 1u) << "play is said once";
  EXPECT_FALSE(object("PlayButton").getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_NEAR(barWidth(), 12 * kFrame + 1.5f, 0.02f) << "one unit a second";
  EXPECT_EQ(scenes().activeSceneName(), "1.MainScene");
}

TEST_F(MainMenuTest, AFullBarShowsTheAdvertAndOpensBuildIndexOneInTheSameFrame) {
  settle();
  tapPlay();
  while (barWidth() < MainMenu::kFullBarWidth) frame();
  // The loop stops in the frame in which the bar becomes full, and the advert has not been shown
  // by then. It belongs to the next frame, together with the scene load.
  EXPECT_TRUE(ads.journal.empty() || ads.journal.back() != "show(default)");
  const size_t asked = scenes().requests().size();
  // Emptied so that the journal holds just what the next frame adds, in order.
  ads.journal.clear();
  frame();
  ASSERT_EQ(scenes().requests().size(), asked + 1);
  const auto& request = scenes().requests().back();
  // The menu asks by build index and not by scene name. The load is synchronous, which is why the
  // selection scene is already active after this one frame.
  EXPECT_TRUE(request.byIndex);
  EXPECT_EQ(request.buildIndex, 1);
  EXPECT_FALSE(request.async);
  EXPECT_EQ(ads.journal, (std::vector<std::string>{"show(default)", "interstitial.load(default)"}))
      << "the interstitial just before the load, and the next one asked for";
  EXPECT_EQ(scenes().activeSceneName(), "2.SelectionScene");
}

TEST_F(MainMenuTest, TheBackKeyOpensTheExitDialogOnceAndNoClosesItAndFreesPlay) {
  settle();
  back();
  EXPECT_TRUE(menu->isExitOpen());
  EXPECT_TRUE(shown(menu->Exit));
  EXPECT_EQ(heard("click"), 1u);
  // Held down for a while, and pressed again: nothing more.
  auto& input = world.system<engine::Input>();
  input.beginFrame();
  // Pressed here and released only after half a second, so the menu meets a held key. Neither the
  // hold nor the full press after it may add to the one click sounded when the dialog opened.
  input.key(engine::KeyCode::Back, true);
  runFor(0.5f);
  input.beginFrame();
  input.key(engine::KeyCode::Back, false);
  frame();
  back();
  EXPECT_EQ(heard("click"), 1u);
  tapPlay();
  EXPECT_FALSE(menu->isLoading()) << "play sleeps under the dialog";
  EXPECT_EQ(heard("lets_play"), 0u);
  tapPolicyButton();
  EXPECT_FALSE(menu->isPolicyOpen()) << "no policy over the exit dialog";

  tapNo();
  EXPECT_FALSE(menu->isExitOpen());
  EXPECT_FALSE(shown(menu->Exit));
  EXPECT_EQ(heard("click"), 2u);
  EXPECT_FALSE(quitAsked());
  // Closing the dialog must switch the button's collider back on, or the tap below could not reach
  // it.
  EXPECT_TRUE(object("PlayButton").getComponent<engine::BoxCollider2D>()->enabled());
  tapPlay();
  EXPECT_TRUE(menu->isLoading());
}

TEST_F(MainMenuTest, YesQuitsTheGame) {
  settle();
  back();
  EXPECT_FALSE(quitAsked());
  tapYes();
  EXPECT_TRUE(quitAsked());
  // One click for opening the dialog with the back key and one for Yes.
  EXPECT_EQ(heard("click"), 2u);
}

TEST_F(MainMenuTest, PlayIsIgnoredWhileThePolicyPanelIsOpenAndWorksAfterOk) {
  settle();
  tapPolicyButton();
  EXPECT_TRUE(menu->isPolicyOpen());
  EXPECT_TRUE(shown(menu->policyPanal));
  tapPlay();
  back();
  runFor(0.5f);
  EXPECT_FALSE(menu->isLoading());
  EXPECT_FALSE(menu->isExitOpen()) << "no exit dialog over the policy";
  // Opening the policy, the tap on play and the back key must all have been silent up to here.
  EXPECT_TRUE(effects().empty());
  tapPolicyOk();
  EXPECT_FALSE(menu->isPolicyOpen());
  EXPECT_FALSE(shown(menu->policyPanal));
  tapPlay();
  EXPECT_TRUE(menu->isLoading());
  // Loading: the policy stays shut.
  tapPolicyButton();
  EXPECT_FALSE(menu->isPolicyOpen());
  EXPECT_FALSE(shown(menu->policyPanal));
}

TEST_F(MainMenuTest, ThePolicyTextSaysWhatIsKeptAndWhatIsFetched) {
  // The panel is closed at this point; its text can be read all the same, because policy() goes
  // through the menu's reference.
  const std::string words = policy("PolicyPage/PolicyText").getComponent<engine::Text>()->text;
  // Just these phrases are required, so the rest of the wording can change without touching the
  // test.
  for (const char* part : {"advertising identifier", "arranged", "30 days", "never sent",
                           "our own server", "Adverts", "grown-up"}) {
    EXPECT_NE(words.find(part), std::string::npos) << part;
  }
}

TEST_F(MainMenuTest, EveryTapTargetIsLargeEnoughForASmallFinger) {
  settle();
  // Opens the exit dialog so that Yes and No are measured while they are on show.
  back();
  constexpr float kSmallestPixels = 64;
  for (engine::GameObject* o : {&object("PlayButton"), menu->YesBtn.get(), menu->NoBtn.get()}) {
    const std::string& path = o->name();
    // These targets are colliders in world units, so both corners are converted to screen pixels
    // before measuring. The policy buttons further down are UI rectangles whose size is already in
    // pixels.
    const engine::Bounds b = o->getComponent<engine::BoxCollider2D>()->bounds();
    const Vec2 low = screen(b.min());
    const Vec2 high = screen(b.max());
    EXPECT_GE(high.x - low.x, kSmallestPixels) << path;
    EXPECT_GE(high.y - low.y, kSmallestPixels) << path;
  }
  // The exit dialog has to go first, because the policy button does nothing while it is open.
  tapNo();
  tapPolicyButton();
  for (const char* path : {"Buttons/PolicyButton", "PolicyPanel/PolicyPage/PolicyOk"}) {
    const engine::Rect r = object(path).getComponent<engine::UiRect>()->screenRect();
    EXPECT_GE(std::min(r.width, r.height), kSmallestPixels) << path;
  }
}

}  // namespace
}  // namespace game::shell_test

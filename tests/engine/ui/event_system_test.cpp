/*
 * Checks how pointer input becomes clicks, selection, press events and button tints. The fixture
 * puts one button into a UiScene and hooks a ClickCounter to its onClick; tests then press, move
 * and release through the scene, which steps the world, and read the counter, the button or the
 * EventSystem. Input is handled before component updates, so a component's update already sees the
 * click or selection of its own frame. Some tests call raycast directly, without stepping, to see
 * which object a point hits.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mask.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using ui_test::UiScene;

// The centre of the button, which spans x 540 to 740 and y 360 to 440; the other point lies well
// outside it.
const Vec2 kOnButton{640, 400};
const Vec2 kOffButton{100, 100};

// Counts clicks of a button and records what game code reads in its update.
struct ClickCounter : Component {
  // Scene-bound calls find their method by the names registered in describe, and the log lines
  // expected below contain this type name, so renaming either breaks those tests.
  static constexpr std::string_view kTypeName = "ClickCounter";
  static void describe(TypeBuilder<ClickCounter>& t) {
    t.method("Count", &ClickCounter::Count).method("Grow", &ClickCounter::Grow);
  }
  int clicks = 0;
  std::vector<std::string> selectedSeen;
  void Count() { ++clicks; }
  void Grow(Transform& target) { target.setLocalScale(target.localScale() * 2); }
  void update() override {
    GameObject* s = world().system<EventSystem>().currentSelectedGameObject();
    // Adds one entry per update, so back() tells what was selected in the latest frame.
    selectedSeen.push_back(s ? s->name() : "none");
  }
};

struct PressProbe : Component {
  std::vector<std::string> heard;
  void onPointerDown() override { heard.push_back("down"); }
  void onPointerUp() override { heard.push_back("up"); }
};

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is one shared instance; lines left by an earlier test would upset the checks that
    // search or count messages.
    Log::instance().clear();
    buttonObject = scene.place<Image, Button>("button", kOnButton, {200, 80});
    button = buttonObject->getComponent<Button>();
    counter = scene.world.createObject("counter")->addComponent<ClickCounter>();
    // Registered as a code listener, in contrast to the scene-bound calls that some tests put into
    // onClickCalls.
    button->onClick.add(counter, &ClickCounter::Count);
  }
  EventSystem& events() { return scene.world.system<EventSystem>(); }

  UiScene scene;
  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
  ClickCounter* counter = nullptr;
};

TEST_F(EventSystemTest, TapOnButtonClicksOnceOnRelease) {
  scene.press(kOnButton);
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_TRUE(button->isPressed());
  scene.moveTo(kOnButton + Vec2{5, 0});  // a wobble, still a tap
  scene.release(kOnButton + Vec2{5, 0});
  EXPECT_EQ(counter->clicks, 1);
  // Further frames without input must not repeat the click.
  scene.frame();
  scene.frame();
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_FALSE(button->isPressed());
}

TEST_F(EventSystemTest, ClickRunsBeforeTheUpdatesOfTheReleaseFrame) {
  struct Watcher : Component {
    ClickCounter* counter = nullptr;
    std::vector<int> clicksSeen;
    void update() override { clicksSeen.push_back(counter->clicks); }
  };
  auto* watcher = scene.world.createObject("watcher")->addComponent<Watcher>();
  watcher->counter = counter;
  scene.tap(kOnButton);
  // A tap takes two frames, press and release. The watcher sees 0 in the first and already 1 in
  // the second, so the click came before its update.
  EXPECT_EQ(watcher->clicksSeen, (std::vector<int>{0, 1}));
}

TEST_F(EventSystemTest, PressesThatDoNotStartAndEndOnTheButtonDoNotClick) {
  struct Gesture {
    std::string what;
    Vec2 down, up;
  };
  // The cases share one scene and the count is never reset, so it has to stay 0 through the whole
  // list.
  for (const Gesture& g : std::vector<Gesture>{{"released outside", kOnButton, kOffButton},
                                               {"pressed outside", kOffButton, kOnButton},
                                               {"both outside", kOffButton, kOffButton}}) {
    scene.press(g.down);
    scene.moveTo(g.up);
    scene.release(g.up);
    EXPECT_EQ(counter->clicks, 0) << g.what;
  }
}

TEST_F(EventSystemTest, NonInteractableOrDisabledButtonDoesNotClick) {
  button->interactable = false;
  scene.tap(kOnButton);
  EXPECT_EQ(counter->clicks, 0);
  button->interactable = true;
  button->setEnabled(false);
  scene.tap(kOnButton);
  EXPECT_EQ(counter->clicks, 0);
  button->setEnabled(true);
  // With both switches back on the same tap does click, which shows that the two zeros above came
  // from the switches.
  scene.tap(kOnButton);
  EXPECT_EQ(counter->clicks, 1);
}

// The state at release counts as well: a press that began on an interactable button is not enough.
TEST_F(EventSystemTest, ButtonTurnedNonInteractableMidPressDoesNotClick) {
  scene.press(kOnButton);
  button->interactable = false;
  scene.release(kOnButton);
  EXPECT_EQ(counter->clicks, 0);
}

TEST_F(EventSystemTest, ClickOnALabelInsideTheButtonClicksIt) {
  // The label is a child lying over the button's centre, so a click there has to reach the button
  // through its parent.
  GameObject* label = scene.place<Text>("label", kOnButton, {100, 30}, buttonObject);
  label->getComponent<Text>()->text = "Play";
  scene.tap(kOnButton);
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventSystemTest, SceneBoundCallsRunBeforeCodeListenersAndUnknownMethodsLog) {
  auto* bound = scene.world.createObject("bound")->addComponent<ClickCounter>();
  button->onClickCalls = {{bound, "Count"}, {bound, "Missing"}};
  scene.tap(kOnButton);
  EXPECT_EQ(bound->clicks, 1);
  // The missing method sits in the same list, yet the code listener still runs: a failed lookup
  // logs a line and does not end the click.
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_TRUE(Log::instance().contains("ui: ClickCounter has no method Missing (click of button)"));
}

TEST_F(EventSystemTest, SceneBoundCallHandsItsObjectToAMethodThatTakesOne) {
  auto* bound = scene.world.createObject("bound")->addComponent<ClickCounter>();
  GameObject* toy = scene.world.createObject("toy");
  GameObject* gone = scene.world.createObject("gone");
  UiCall withToy{bound, "Grow", &toy->transform()};
  UiCall withGone{bound, "Grow", &gone->transform()};
  // Three calls to one method: with a live object, with none, and with one destroyed before the
  // tap. The last two must log and skip the call.
  button->onClickCalls = {withToy, {bound, "Grow"}, withGone};
  scene.world.destroy(gone);
  // Steps once after destroy, so the object is gone by the time of the tap.
  scene.world.step(1.0f / 60);
  scene.tap(kOnButton);
  // Scale 1 doubled exactly once; a second call reaching the toy would make it 4.
  EXPECT_FLOAT_EQ(toy->transform().localScale().x, 2);
  EXPECT_EQ(Log::instance().count("ui: ClickCounter.Grow needs an object (click of button)"), 2u)
      << "none given, and one destroyed since";
}

TEST_F(EventSystemTest, PointerIsOverUiOnlyAboveARaycastTarget) {
  GameObject* decoration = scene.place<Image>("decoration", {200, 600}, {100, 100});
  decoration->getComponent<Image>()->raycastTarget = false;
  GameObject* invisible = scene.place<Image>("invisible", {1000, 600}, {100, 100});
  invisible->getComponent<Image>()->color = Color::clear();  // still catches the pointer
  GameObject* hidden = scene.place<Image>("hidden", {1000, 200}, {100, 100});
  hidden->setActive(false);

  struct Probe {
    std::string what;
    Vec2 at;
    bool over;
  };
  // The button's right edge is 640 + 100 = 740 and that point already counts as outside.
  for (const Probe& p : std::vector<Probe>{{"button", kOnButton, true},
                                           {"button's right edge is outside", {740, 400}, false},
                                           {"empty space", kOffButton, false},
                                           {"not a raycast target", {200, 600}, false},
                                           {"transparent target", {1000, 600}, true},
                                           {"inactive target", {1000, 200}, false}}) {
    scene.frame([&](Input& in) { in.mouseMove(p.at); });
    EXPECT_EQ(events().isPointerOverGameObject(), p.over) << p.what;
  }
}

TEST_F(EventSystemTest, TopmostTargetWinsByCanvasOrderThenHierarchy) {
  GameObject* cover = scene.place<Image>("cover", kOnButton, {50, 50});
  EXPECT_EQ(events().raycast(kOnButton), cover);  // later sibling draws over the button

  GameObject* overlayObject = scene.world.createObject("overlay");
  // Puts the overlay ahead of the other roots, so at equal sorting order its image lies below the
  // cover.
  overlayObject->transform().setAsFirstSibling();
  auto* overlay = overlayObject->addComponent<Canvas>();
  auto* top = scene.world.createObject("top", &overlayObject->transform())->addComponent<Image>();
  top->uiRect()->sizeDelta = {10, 10};            // centred on the screen, over the button
  EXPECT_EQ(events().raycast(kOnButton), cover);  // same order: hierarchy decides
  // Sorting order is compared before hierarchy, so 1 lifts the overlay above the cover although it
  // comes first among the siblings.
  overlay->sortingOrder = 1;
  EXPECT_EQ(events().raycast(kOnButton), &top->gameObject());
  // A disabled canvas takes its images out of the raycast, and the cover is on top again.
  overlay->setEnabled(false);
  EXPECT_EQ(events().raycast(kOnButton), cover);
}

TEST_F(EventSystemTest, PressingAButtonSelectsItAndPressingEmptySpaceClearsIt) {
  scene.press(kOnButton);
  // Game code reading in the press frame already sees the press applied.
  EXPECT_EQ(counter->selectedSeen.back(), "button");
  scene.release(kOnButton);
  scene.frame();
  EXPECT_EQ(counter->selectedSeen.back(), "button");  // stays selected after the click
  scene.press(kOffButton);
  EXPECT_EQ(counter->selectedSeen.back(), "none");
  scene.release(kOffButton);

  button->interactable = false;
  scene.tap(kOnButton);
  // The press on empty space had cleared the selection, so null here means that the
  // non-interactable button did not take it.
  EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, MaskedContentNeitherCatchesNorIsCaught) {
  GameObject* window = scene.place<UiMask>("window", {300, 300}, {100, 100});
  GameObject* inside = scene.place<Image>("inside", {300, 300}, {400, 40}, window);
  EXPECT_EQ(events().raycast({300, 300}), inside);
  // The image spans x 100 to 500 but the mask only 250 to 350, so at 420 the image is cut off and
  // nothing is hit.
  EXPECT_EQ(events().raycast({420, 300}), nullptr);  // on the image, outside the mask
}

// The up event belongs to the object that was pressed, not to the one under the pointer at
// release, so a component never stays stuck in its pressed state.
TEST_F(EventSystemTest, PressedImageHearsDownAndUpWhereverTheRelease) {
  auto* probe = buttonObject->addComponent<PressProbe>();
  scene.press(kOnButton);
  scene.moveTo(kOffButton);
  scene.release(kOffButton);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"down", "up"}));
}

TEST_F(EventSystemTest, PressReadBeforeTheStepIsHandledOnce) {
  auto* probe = buttonObject->addComponent<PressProbe>();
  // Feeds the input by hand instead of through scene.press, which leaves a moment between the
  // touch and the step.
  scene.input.beginFrame();
  scene.input.touchDown(0, kOnButton);
  // Asking for the selection already handles the waiting press. The step that follows must not
  // handle it again, or the probe would hear "down" twice.
  EXPECT_EQ(events().currentSelectedGameObject(), buttonObject);  // read between steps
  scene.world.step(ui_test::kFrame);
  scene.release(kOnButton);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventSystemTest, ButtonDestroyedMidPressIsForgotten) {
  scene.press(kOnButton);
  scene.world.destroy(buttonObject);
  // Runs a frame between destroy and release, so the release comes when the pressed object no
  // longer exists. It must neither click nor leave a selection behind.
  scene.frame();
  scene.release(kOnButton);
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, ButtonTintFollowsItsState) {
  struct TintCase {
    std::string what;
    bool interactable, pressed;
    Color expected;
  };
  // The expected colours are read from the button itself, so changing its defaults does not break
  // the test.
  for (const TintCase& k : std::vector<TintCase>{
           {"normal", true, false, button->normalColor},
           {"pressed", true, true, button->pressedColor},
           {"disabled", false, false, button->disabledColor},
       }) {
    button->interactable = k.interactable;
    if (k.pressed) scene.press(kOnButton);
    EXPECT_EQ(button->tint(), k.expected) << k.what;
    // Ends the press, so that the next case starts from an unpressed button.
    if (k.pressed) scene.release(kOnButton);
  }
  // The test never sets the target graphic; the button picks the Image on its own object.
  EXPECT_EQ(button->targetGraphic.get(), buttonObject->getComponent<Image>());
}

}  // namespace
}  // namespace engine

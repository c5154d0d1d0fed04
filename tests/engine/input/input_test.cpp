/*
 * Feeds raw touch, mouse and key events to the Input system and checks what a component reads from
 * it during its update. Most tests are tables: each row is one frame, with the events to feed and
 * a text of the touches and the primary pointer expected in it. Rows build on one another, because
 * fingers and buttons stay down from frame to frame. Events that would hide each other within one
 * frame are spread over later ones, so a quick tap still shows a down and then an up. The later
 * tests cover presses that belong to a modal layer and are hidden from ordinary readers.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The question mark is reached only by a value outside the listed phases.
std::string phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

// "finger:phase@x,y+dx,dy" for every touch, so a failing frame prints what it saw.
std::string describeTouches(const Input& in) {
  std::string out;
  for (int i = 0; i < in.touchCount(); ++i) {
    const Touch& t = in.touch(i);
    if (!out.empty()) out += " ";
    // The casts cut off fractions, so the tables use whole coordinates. Touches are listed by
    // index, which means the text also checks which finger is touch 0 and which is touch 1.
    out += std::to_string(t.fingerId) + ":" + phaseName(t.phase) + "@" +
           std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y)) + "+" +
           std::to_string(int(t.deltaPosition.x)) + "," + std::to_string(int(t.deltaPosition.y));
  }
  return out.empty() ? "none" : out;
}

// Each flag is printed on its own, so a press frame reads "down held" and a release frame just
// "up". The position is shown even with nothing pressed, as the pointer keeps its last place.
std::string describePointer(const Input& in) {
  return std::string(in.pointerDown() ? "down " : "") + (in.pointerHeld() ? "held " : "") +
         (in.pointerUp() ? "up " : "") + "@" + std::to_string(int(in.pointerPosition().x)) + "," +
         std::to_string(int(in.pointerPosition().y));
}

// Reads the input during its update, the way game code does.
struct Reader : Component {
  std::vector<std::string> seen;
  void update() override {
    const Input& in = world().system<Input>();
    seen.push_back(describeTouches(in) + " | " + describePointer(in));
  }
};

struct FrameCase {
  std::string what;
  // Left empty, it stands for a frame in which the platform reports nothing.
  std::function<void(Input&)> feed;
  std::string expected;  // touches | pointer, as read inside the frame
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { reader = world.createObject("reader")->addComponent<Reader>(); }

  // Plays the platform's part: open the frame, feed its events, then step, so that the update
  // inside the step sees them.
  void frame(const std::function<void(Input&)>& feed = {}) {
    input.beginFrame();
    // Calling an empty std::function throws, so a frame without events has to be skipped here.
    if (feed) feed(input);
    world.step(kFrame);
  }

  // Runs one frame per case and checks what game code read in it.
  void runFrames(const std::vector<FrameCase>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
      frame(cases[i].feed);
      // back() on an empty vector is undefined, so a reader that did not run has to end the table
      // here.
      ASSERT_FALSE(reader->seen.empty());
      EXPECT_EQ(reader->seen.back(), cases[i].expected)
          << "frame " << i << " (" << cases[i].what << ")";
    }
  }

  // Declared ahead of input, whose initializer asks this World for the system; members are
  // initialized in the order of declaration.
  World world;
  Input& input = world.system<Input>();
  Reader* reader = nullptr;
};

TEST_F(InputTest, OneFingerGoesThroughEveryPhaseThenDisappears) {
  runFrames({
      {"down",
       [](Input& in) {
         in.touchDown(3, {10, 10});
       },
       "3:Began@10,10+0,0 | down held @10,10"},
      {"move",
       [](Input& in) {
         in.touchMove(3, {15, 12});
       },
       "3:Moved@15,12+5,2 | held @15,12"},
      {"two moves add up",
       [](Input& in) {
         // Both moves fall into one frame and their deltas add up: from (15,12) to (18,13) is 3,1.
         in.touchMove(3, {16, 12});
         in.touchMove(3, {18, 13});
       },
       "3:Moved@18,13+3,1 | held @18,13"},
      {"still", {}, "3:Stationary@18,13+0,0 | held @18,13"},
      {"move to same spot",
       [](Input& in) {
         // The phase follows the net movement and not the presence of an event, so a move with no
         // distance reads as Stationary.
         in.touchMove(3, {18, 13});
       },
       "3:Stationary@18,13+0,0 | held @18,13"},
      {"lift",
       [](Input& in) {
         // A lift can carry a new position. The last stretch, 20 - 18 = 2, is reported with the
         // Ended phase, and the touch stays listed for that one frame.
         in.touchUp(3, {20, 13});
       },
       "3:Ended@20,13+2,0 | up @20,13"},
      {"gone", {}, "none | @20,13"},
  });
}

TEST_F(InputTest, SecondFingerIsTouchOneAndNeverTakesThePrimaryPointer) {
  runFrames({
      {"first down",
       [](Input& in) {
         in.touchDown(0, {10, 10});
       },
       "0:Began@10,10+0,0 | down held @10,10"},
      {"second down",
       [](Input& in) {
         in.touchDown(1, {500, 300});
       },
       "0:Stationary@10,10+0,0 1:Began@500,300+0,0 | held @10,10"},
      {"second moves",
       [](Input& in) {
         in.touchMove(1, {520, 300});
       },
       "0:Stationary@10,10+0,0 1:Moved@520,300+20,0 | held @10,10"},
      {"first lifts",
       [](Input& in) {
         // The ended finger keeps index 0 during this frame, so the second one is still touch 1.
         // It moves down to index 0 in the next.
         in.touchUp(0, {10, 10});
       },
       "0:Ended@10,10+0,0 1:Stationary@520,300+0,0 | up @10,10"},
      // The second finger is now touch 0, but the pointer stays up until a fresh press.
      {"second alone",
       [](Input& in) {
         in.touchMove(1, {530, 300});
       },
       "1:Moved@530,300+10,0 | @10,10"},
      {"second lifts",
       [](Input& in) {
         in.touchUp(1, {530, 300});
       },
       "1:Ended@530,300+0,0 | @10,10"},
      {"fresh press",
       [](Input& in) {
         // With no other finger down, this press becomes the primary pointer, whatever its finger
         // id.
         in.touchDown(2, {40, 40});
       },
       "2:Began@40,40+0,0 | down held @40,40"},
  });
}

TEST_F(InputTest, MousePlaysAsTouchZeroByDefault) {
  // The expected texts are built from the constant, so they hold whatever id the mouse uses.
  const std::string m = std::to_string(Input::kMouseFingerId);
  runFrames({
      {"hover",
       [](Input& in) {
         // Hovering moves the pointer without making a touch, since no button is down.
         in.mouseMove({5, 5});
       },
       "none | @5,5"},
      {"press",
       [](Input& in) {
         in.mouseButton(0, true, {100, 50});
       },
       m + ":Began@100,50+0,0 | down held @100,50"},
      {"drag",
       [](Input& in) {
         in.mouseMove({110, 40});
       },
       m + ":Moved@110,40+10,-10 | held @110,40"},
      {"release",
       [](Input& in) {
         in.mouseButton(0, false, {110, 40});
       },
       m + ":Ended@110,40+0,0 | up @110,40"},
      {"right button is no touch",
       [](Input& in) {
         in.mouseButton(1, true, {110, 40});
       },
       "none | @110,40"},
  });
  // The right button leaves touches and pointer alone but is still tracked as a mouse button.
  EXPECT_TRUE(input.mouseButtonHeld(1));
}

// With simulation off, the left button still drives down, held and up of the pointer, while the
// touch list stays empty throughout.
TEST_F(InputTest, WithoutSimulationTheMouseIsThePrimaryPointerButNoTouch) {
  input.setMouseSimulatesTouch(false);
  runFrames({
      {"press",
       [](Input& in) {
         in.mouseButton(0, true, {100, 50});
       },
       "none | down held @100,50"},
      {"drag",
       [](Input& in) {
         in.mouseMove({120, 50});
       },
       "none | held @120,50"},
      {"release",
       [](Input& in) {
         in.mouseButton(0, false, {120, 50});
       },
       "none | up @120,50"},
      {"after", {}, "none | @120,50"},
  });
}

// The press gets a proper end in the frame of the switch: its touch turns Canceled and the pointer
// goes up at the last position, though the button itself was not released.
TEST_F(InputTest, TurningSimulationOffMidPressCancelsTheMouseTouch) {
  const std::string m = std::to_string(Input::kMouseFingerId);
  runFrames({
      {"press",
       [](Input& in) {
         in.mouseButton(0, true, {100, 50});
       },
       m + ":Began@100,50+0,0 | down held @100,50"},
      {"off", [](Input& in) { in.setMouseSimulatesTouch(false); },
       m + ":Canceled@100,50+0,0 | up @100,50"},
      {"after", {}, "none | @100,50"},
  });
}

// Down and up of one finger cannot both show in one frame. The up is held back, so a reader that
// looks once per frame still sees the press.
TEST_F(InputTest, TapFedWithinOneFrameIsSeenAsDownThenUp) {
  runFrames({
      {"down and up at once",
       [](Input& in) {
         in.touchDown(0, {30, 30});
         in.touchUp(0, {30, 30});
       },
       "0:Began@30,30+0,0 | down held @30,30"},
      {"the up, a frame later", {}, "0:Ended@30,30+0,0 | up @30,30"},
      {"gone", {}, "none | @30,30"},
  });
}

// Four events for the same finger take four frames. The second down also waits until the first up
// has been seen, so the taps do not merge.
TEST_F(InputTest, TwoTapsFedAtOnceSpreadOverFramesInOrder) {
  runFrames({
      {"tap tap",
       [](Input& in) {
         in.touchDown(0, {1, 1});
         in.touchUp(0, {1, 1});
         in.touchDown(0, {2, 2});
         in.touchUp(0, {2, 2});
       },
       "0:Began@1,1+0,0 | down held @1,1"},
      {"", {}, "0:Ended@1,1+0,0 | up @1,1"},
      {"", {}, "0:Began@2,2+0,0 | down held @2,2"},
      {"", {}, "0:Ended@2,2+0,0 | up @2,2"},
      {"", {}, "none | @2,2"},
  });
}

// The waiting applies across fingers too: one frame shows the pointer going up, and the next shows
// it going down for the other finger.
TEST_F(InputTest, PressRightAfterAReleaseWaitsOneFrame) {
  runFrames({
      {"first finger",
       [](Input& in) {
         in.touchDown(0, {1, 1});
       },
       "0:Began@1,1+0,0 | down held @1,1"},
      {"first lifts, second lands",
       [](Input& in) {
         in.touchUp(0, {1, 1});
         in.touchDown(1, {9, 9});
       },
       "0:Ended@1,1+0,0 | up @1,1"},
      {"second seen", {}, "1:Began@9,9+0,0 | down held @9,9"},
  });
}

// The same spreading holds for a mouse button that makes no touch.
TEST_F(InputTest, MouseClickWithinOneFrameIsNotLost) {
  input.setMouseSimulatesTouch(false);
  runFrames({
      {"click",
       [](Input& in) {
         in.mouseButton(0, true, {7, 7});
         in.mouseButton(0, false, {7, 7});
       },
       "none | down held @7,7"},
      {"", {}, "none | up @7,7"},
  });
}

// A cancel carries no position, so the touch ends where it last was, with a delta of zero. The
// pointer sees it as an ordinary up.
TEST_F(InputTest, CancelledTouchEndsThePressWithoutMoving) {
  runFrames({
      {"down",
       [](Input& in) {
         in.touchDown(4, {50, 60});
       },
       "4:Began@50,60+0,0 | down held @50,60"},
      {"cancel", [](Input& in) { in.touchCancel(4); }, "4:Canceled@50,60+0,0 | up @50,60"},
      {"gone", {}, "none | @50,60"},
  });
}

TEST_F(InputTest, EdgesLastOneFrameEvenWithoutBeginFrame) {
  input.touchDown(0, {1, 1});
  input.key(KeyCode::Back, true);
  // The first step delivers the down edges. The second has to age them by itself, turning Began
  // into Stationary and backDown() into false while the held state stays.
  world.step(kFrame);
  world.step(kFrame);  // the platform fed nothing and did not call beginFrame
  EXPECT_EQ(reader->seen.back(), "0:Stationary@1,1+0,0 | held @1,1");
  EXPECT_FALSE(input.backDown());
  EXPECT_TRUE(input.backHeld());
}

// The result of a step stays readable after it returns, so code outside the updates sees the same
// edges as code inside them.
TEST_F(InputTest, ReadsBetweenStepsSeeTheLastStep) {
  frame([](Input& in) { in.touchDown(0, {1, 1}); });
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
}

// Back and Escape answer to the same backDown() and backHeld(). A repeated down while the key is
// held makes no new edge, and a down and up fed together are split over two frames as with
// touches.
TEST_F(InputTest, BackKeyAndEscapeHaveOneFrameDownEdges) {
  struct KeyCase {
    std::string what;
    std::function<void(Input&)> feed;
    bool down, held;
  };
  std::vector<KeyCase> cases = {
      {"back down", [](Input& in) { in.key(KeyCode::Back, true); }, true, true},
      {"held", {}, false, true},
      {"repeat while held", [](Input& in) { in.key(KeyCode::Back, true); }, false, true},
      {"back up", [](Input& in) { in.key(KeyCode::Back, false); }, false, false},
      {"escape down and up at once",
       [](Input& in) {
         in.key(KeyCode::Escape, true);
         in.key(KeyCode::Escape, false);
       },
       true, true},
      {"escape up a frame later", {}, false, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    frame(cases[i].feed);
    EXPECT_EQ(input.backDown(), cases[i].down) << "frame " << i << " (" << cases[i].what << ")";
    EXPECT_EQ(input.backHeld(), cases[i].held) << "frame " << i << " (" << cases[i].what << ")";
  }
}

// Finger 9 was not put down before. Its events leave no touch, and the pointer stays at 0,0, so
// not even their positions are taken over.
TEST_F(InputTest, UnknownFingersAndButtonsAreIgnored) {
  frame([](Input& in) {
    in.touchMove(9, {1, 1});
    in.touchUp(9, {1, 1});
    in.mouseButton(7, true, {1, 1});
  });
  EXPECT_EQ(reader->seen.back(), "none | @0,0");
}

// Reads as a modal layer (or the user interface) does: every press, whoever holds it.
struct ModalReader : Component {
  std::vector<std::string> seen;
  void update() override {
    const Input& in = world().system<Input>();
    // Lifts the hiding for as long as the object lives, so it needs a name: an unnamed temporary
    // would be gone before the reads below.
    const Input::ModalRead all(in);
    seen.push_back(describeTouches(in) + " | " + describePointer(in));
  }
};

// Ownership is settled when a press begins and kept until it ends. Both readers look at the same
// Input in the same step, so each row compares the view with hidden presses left out against the
// full one.
TEST_F(InputTest, PressesBegunUnderAModalLayerAreTheLayersForTheirWholeLife) {
  auto* modal = world.createObject("modal reader")->addComponent<ModalReader>();
  // Serves just as the holder passed to capture() and release(); it needs no component.
  GameObject* gate = world.createObject("gate");
  struct Case {
    const char* what;
    std::function<void(Input&)> feed;
    const char* game;   // what the scene under the layer reads
    const char* layer;  // what the layer reads
  };
  const std::vector<Case> cases = {
      {"finger 0 down before the layer",
       [](Input& in) {
         in.touchDown(0, {10, 10});
       },
       "0:Began@10,10+0,0 | down held @10,10", "0:Began@10,10+0,0 | down held @10,10"},
      {"layer up; finger 1 down on it",
       [&](Input& in) {
         // Captured before finger 1 is fed, so that press begins under the layer. Finger 0 was
         // down already and stays with the scene.
         in.capture(*gate);
         in.touchDown(1, {50, 50});
       },
       "0:Stationary@10,10+0,0 | held @10,10",
       "0:Stationary@10,10+0,0 1:Began@50,50+0,0 | held @10,10"},
      {"finger 0, begun before, still ends for the scene",
       [](Input& in) {
         // The scene must get this end, or it would be left with a finger that seems to be held
         // for good.
         in.touchUp(0, {12, 10});
       },
       "0:Ended@12,10+2,0 | up @12,10", "0:Ended@12,10+2,0 1:Stationary@50,50+0,0 | up @12,10"},
      {"finger 2 down while the layer is up: the pointer is the layer's",
       [](Input& in) {
         // With finger 0 gone, finger 2 becomes the primary pointer. The scene still reads the
         // pointer's position, but neither down nor held.
         in.touchDown(2, {70, 70});
       },
       "none | @70,70", "1:Stationary@50,50+0,0 2:Began@70,70+0,0 | down held @70,70"},
      {"layer gone; its fingers stay hidden until they lift",
       [&](Input& in) {
         // Releasing the layer does not hand over its presses. The scene goes on seeing no
         // touches, while the full view shows finger 1 move by 55 - 50 = 5.
         in.release(*gate);
         in.touchMove(1, {55, 50});
       },
       "none | @70,70", "1:Moved@55,50+5,0 2:Stationary@70,70+0,0 | held @70,70"},
      {"they lift",
       [](Input& in) {
         // Two different fingers can lift in the same frame; neither end hides the other.
         in.touchUp(1, {55, 50});
         in.touchUp(2, {70, 70});
       },
       "none | @70,70", "1:Ended@55,50+0,0 2:Ended@70,70+0,0 | up @70,70"},
      {"a new press is the scene's again",
       [](Input& in) {
         in.touchDown(3, {90, 90});
       },
       "3:Began@90,90+0,0 | down held @90,90", "3:Began@90,90+0,0 | down held @90,90"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    frame(cases[i].feed);
    EXPECT_EQ(reader->seen.back(), cases[i].game) << "frame " << i << " (" << cases[i].what << ")";
    EXPECT_EQ(modal->seen.back(), cases[i].layer) << "frame " << i << " (" << cases[i].what << ")";
  }
}

TEST_F(InputTest, KeysAndMouseButtonsPressedUnderAModalLayerAreHiddenAndADestroyedHolderLetsGo) {
  GameObject* card = world.createObject("card");
  frame([&](Input& in) {
    // The capture comes first in the frame, so the key and the button below count as pressed under
    // it.
    in.capture(*card);
    in.key(KeyCode::Escape, true);
    in.mouseButton(1, true, {5, 5});
  });
  EXPECT_TRUE(input.captured());
  EXPECT_FALSE(input.backDown());
  EXPECT_FALSE(input.mouseButtonDown(1));
  {
    // The braces limit how long the full view lasts. After them, reads on the same Input leave out
    // the card's presses again.
    const Input::ModalRead all(input);
    EXPECT_TRUE(input.backDown());
    EXPECT_TRUE(input.mouseButtonDown(1));
  }
  // The card is destroyed without a release() call, so the capture has to end through the
  // destruction alone.
  world.destroy(card);
  frame();
  EXPECT_FALSE(input.captured()) << "a destroyed holder holds nothing";
  EXPECT_FALSE(input.backHeld()) << "held since the card: still the card's";
  frame([](Input& in) {
    in.key(KeyCode::Escape, false);
    in.mouseButton(1, false, {5, 5});
  });
  // The release edge is hidden as well. Otherwise the scene would get an up for a press it had not
  // seen go down.
  EXPECT_FALSE(input.keyUp(KeyCode::Escape));
  EXPECT_FALSE(input.mouseButtonUp(1));
  // Key and button went up in the frame before, so these are new presses, begun with no holder,
  // and they belong to the scene.
  frame([](Input& in) {
    in.key(KeyCode::Escape, true);
    in.mouseButton(1, true, {5, 5});
  });
  EXPECT_TRUE(input.backDown());
  EXPECT_TRUE(input.mouseButtonDown(1));
}

// The flag starts out true and can be read back at once, without a step.
TEST_F(InputTest, CursorVisibilityIsAFlagForTheWindow) {
  EXPECT_TRUE(input.cursorVisible());
  input.setCursorVisible(false);
  EXPECT_FALSE(input.cursorVisible());
}

}  // namespace
}  // namespace engine

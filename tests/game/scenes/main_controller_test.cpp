/*
 * Plays finger gestures into a small park world and checks what MainController makes of them:
 * which object is picked, where it ends up when let go, and how the camera, the panel and the
 * saved record follow. The tests build a controller, place objects, areas and seats around it,
 * settle the world and only then touch it. Results are read back from transforms, parents, sprites
 * and sorting orders, and the played sounds and counted log lines tell which branch a drop took.
 * Receiver flags are registered with the controller statically, so they outlast a single world and
 * have to be taken back after a test.
 */
#include "game/scenes/main_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/asset_store.h"
#include "engine/input/input.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "game/interactables/interactable.h"
#include "game/interactables/interactable_event_handler.h"
#include "tests/game/scenes/park_scene_fixture.h"

namespace game::scenes_test {
namespace {

// These texts are counted in the log to tell the branches of a drop apart: finger inside an area,
// ray cast downwards, area with points, area without. Their wording has to stay in step with what
// the controller writes, odd spelling included.
constexpr std::string_view kInsideLine = "Object is dragged inside an area";
constexpr std::string_view kRayLine = "We raycasted and get an area with points or nor..";
constexpr std::string_view kWithPointsLine = "-------------Collided with childs";
constexpr std::string_view kNoPointsLine = "-------------Collided with no childs";

// A drop receiver of the default execution order (a mouth, a bin) made after the controller: in
// the frame the finger lifts it reads what the controller still holds and takes it.
class FakeMouth : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FakeMouth";
  // Static because the controller is given its address and reads it from there. The value
  // therefore survives the component and the test, and has to be reset between tests.
  static inline bool touchedToAMouth = false;
  std::string sawCarried;

 protected:
  void update() override {
    // Acts only in the lifting frame, and only while a controller exists. If nothing is carried,
    // both the flag and the name stay untouched.
    if (!world().system<engine::Input>().pointerUp() || !MainController::instance) return;
    if (engine::GameObject* carried = MainController::instance->selectedItem.get()) {
      sawCarried = carried->name();
      touchedToAMouth = true;
    }
  }
};

class MainControllerTest : public ParkSceneTest {
 protected:
  // Runs after every test of the fixture, so removing a flag that was never added has to be
  // harmless. A flag left true and registered would stop the falls of later tests.
  void TearDown() override {
    MainController::removeDropReceiverFlag(&FakeMouth::touchedToAMouth);
    FakeMouth::touchedToAMouth = false;
    ParkSceneTest::TearDown();
  }
  std::vector<std::string> layersOf(const engine::GameObject* o) { return layers(*o); }
  std::vector<int> ordersOf(const engine::GameObject* o) { return orders(*o); }
};

struct PickCase {
  const char* what;
  bool firstAllowed;
  const char* expected;
};

TEST_F(MainControllerTest, ListOrderDecidesThePickWhateverTheSortingOrder) {
  // The touch at x -9.7 lies on both props. Orders 5 and 50 would favour InFront, so the first
  // case can only pass if the list order decides; the second shows that isAllow is checked before
  // an object is accepted.
  const PickCase cases[] = {
      {"the first listed wins though it draws behind", true, "Behind"},
      {"one that may not be picked is passed over", false, "InFront"},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    buildController();
    engine::GameObject* behind = prop("Behind", {-10, 0, 0}, 2, 5);
    prop("InFront", {-9.5f, 0, 0}, 2, 50);
    behind->getComponent<DraggableObjectData>()->isAllow = c.firstAllowed;
    settle();
    down({-9.7f, 0});
    ASSERT_TRUE(controller->selectedItem);
    EXPECT_EQ(controller->selectedItem->name(), c.expected);
    up();
    runFor(0.1f);
    EXPECT_FALSE(controller->selectedItem);
    // Both cases share one fixture and one world. The old roots are destroyed and a frame is
    // stepped, so that the next buildController() does not start among the objects of the case
    // before.
    for (auto* r : world.roots()) world.destroy(&r->gameObject());
    world.step(kFrame);
  }
}

TEST_F(MainControllerTest, PickLiftsTheObjectAboveEverythingDraggedBefore) {
  buildController();
  engine::GameObject* kite = prop("Kite", {-10, 1, 0}, 1, 10);
  spritePart(*kite, 11);
  spritePart(*kite, 12);
  engine::GameObject* ball = prop("Ball", {-6, 1, 0}, 1, 3);
  settle();
  // Turned and shrunk only after settle(), when the starting scale is already known. The pick has
  // to undo both: rotation back to 0 and scale back to one, not to the 0.5 found at the touch.
  kite->transform().setEulerAngles({0, 0, 30});
  kite->transform().setLocalScale({0.5f, 0.5f, 1});

  down({-10, 1});
  EXPECT_EQ(layersOf(kite), (std::vector<std::string>{"Default", "Default", "Default"}));
  // The running order (10) goes up by one, and each later part's distance from the kite's own
  // sprite is added to the order as raised so far: 11, 11 + 1, 12 + 2.
  EXPECT_EQ(ordersOf(kite), (std::vector<int>{11, 12, 14}));
  EXPECT_NEAR(kite->transform().eulerAngles().z, 0, 1e-3);
  EXPECT_EQ(kite->transform().localScale(), Vec3::one()) << "its scale when it was made";
  EXPECT_EQ(played(), std::vector<std::string>{"click"});
  up();
  runFor(0.1f);
  EXPECT_EQ(ordersOf(kite), (std::vector<int>{11, 12, 14})) << "let go over nothing: stays";

  down({-6, 1});
  // The running order is shared by all picks and never falls back on release. The kite left it at
  // 14, so the ball gets 14 + 1 = 15, and its own order of 3 plays no part.
  EXPECT_EQ(ordersOf(ball), std::vector<int>{15});
  up();
}

TEST_F(MainControllerTest, DragKeepsTheGrabOffsetAtDepthZeroWithoutLimits) {
  buildController();
  engine::GameObject* ball = prop("Ball", {-10, 0, 0}, 2, 20);
  settle();
  // Grabbed 0.5 right of and 0.5 above the centre, and this offset is kept. With the finger at
  // (-3.5, 4.5) the centre is at (-4, 4), and with the finger at y 30 it is at 29.5.
  down({-9.5f, 0.5f});
  moveTo({-3.5f, 4.5f});
  EXPECT_TRUE(near(at(ball), {-4, 4, 0}));
  moveTo({-12, 30});  // far above the view: no limit here
  EXPECT_NEAR(at(ball).y, 29.5f, 1e-3);
  EXPECT_EQ(at(ball).z, 0);
  up();
  runFor(kSettleSeconds);
  EXPECT_NEAR(at(ball).y, 29.5f, 1e-3) << "no allowed area anywhere: it stays where let go";
  EXPECT_EQ(at(cameraObject), (Vec3{-8, 0, -10})) << "dragging never pans";
}

TEST_F(MainControllerTest, PanStaysWithinTheBackgroundAtHeightZeroAndDepthMinusTen) {
  buildController();
  settle();
  EXPECT_EQ(at(cameraObject), (Vec3{-8, 0, -10})) << "opens at the left end";
  // Moved off height and depth on purpose, to show that a pan writes y 0 and z -10 itself and does
  // not keep what it finds.
  cameraObject->transform().setPosition({-8, 1.5f, -7});

  testing_support::Finger finger(world);
  // 80 pixels make one unit, so 300 / 80 = 3.75 and the camera goes from -8 to -4.25. The 100
  // pixels of vertical movement have no effect.
  finger.drag({1200, 400}, {900, 300}, 3);  // 300 px left: 3.75 units right
  EXPECT_NEAR(at(cameraObject).x, -4.25f, 1e-3);
  EXPECT_EQ(at(cameraObject).y, 0);
  EXPECT_EQ(at(cameraObject).z, -10);
  finger.drag({1200, 400}, {-20000, 400}, 3);
  EXPECT_EQ(at(cameraObject).x, 8) << "stops at the right end";
  finger.drag({0, 400}, {20000, 400}, 3);
  EXPECT_EQ(at(cameraObject).x, -8) << "and at the left end";
}

TEST_F(MainControllerTest, BackgroundNarrowerThanTheViewPutsTheCameraOnOneOfItsEnds) {
  buildController(10);  // range x 3 to -3: the minimum lies above the maximum
  settle();
  EXPECT_EQ(at(cameraObject).x, 3);
  // 400 pixels to the left ask for 5 units to the right in all. Anything above the maximum is put
  // on the maximum, so the camera lands on -3 although that lies left of where it began.
  testing_support::Finger(world).drag({600, 400}, {200, 400}, 3);
  EXPECT_EQ(at(cameraObject).x, -3);
}

TEST_F(MainControllerTest, CharacterLetGoOnABenchSitsOnTheNearestFreeSeat) {
  buildController();
  auto* bench = area("Bench", {-10, -2, 0}, {4, 1}, {{-11, -2, 0}, {-9, -2, 0}});
  engine::GameObject* kid = character("Kid", {-5, 2, 0}, 1, 20, {bench});
  settle();
  down({-5, 2});
  EXPECT_EQ(bodyOf(kid), "boyBody");
  EXPECT_EQ(poseOf(kid), "1") << "the standing picture of pose 1";
  // Four equal steps from the grab point to the drop, the last one exactly on it. The kid is held
  // at its centre, so it is let go at (-9.2, -1.9): about 0.22 from point 1 and 1.8 from point 0.
  for (int i = 1; i <= 4; ++i)
    moveTo(Vec2{-5, 2} + (Vec2{-9.2f, -1.9f} - Vec2{-5, 2}) * (i / 4.0f));
  up();
  // The parent changes in the lifting frame, which reserves the seat while the kid is still
  // sliding. Body, pose, orders and the hit sound wait for the slide to end.
  EXPECT_EQ(parentOf(kid), "BenchPoint1");
  EXPECT_EQ(bodyOf(kid), "boyBody") << "seated only once it arrives";
  runFor(kSettleSeconds);
  EXPECT_TRUE(near(at(kid), {-9, -2, 0}));
  EXPECT_EQ(bodyOf(kid), "boySittingBody");
  // The pose number carries over from standing to sitting: standing picture 1 becomes Sitting[1].
  EXPECT_EQ(
      kid->transform().child(1)->gameObject().getComponent<engine::SpriteRenderer>()->sprite(),
      Sitting[1].get());
  // The seat replaces the drag orders, which begin at 11, so a seated character is drawn behind
  // props that were dragged and left lying.
  EXPECT_EQ(ordersOf(kid), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(layersOf(kid), (std::vector<std::string>{"Default", "Default", "Default"}));
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "hit"}));
  EXPECT_EQ(logged(kInsideLine), 1u);
  EXPECT_EQ(logged(kRayLine), 0u);
}

struct NearestCase {
  const char* what;
  float distances[3];  // of the points from where the object is let go, to its right
  const char* expected;
};

TEST_F(MainControllerTest, NearestPointMustBeCloserThanTenUnitsOrTheFirstIsTaken) {
  // The comparison is strict, starting from a limit of 10. Exactly 10 does not pass, so the first
  // case falls back to point 0 although it is the farthest. In the second, 9.9 is accepted and
  // then beaten by 3. In the third, the later 4 does not beat the earlier one.
  const NearestCase cases[] = {
      {"all ten or more away: point 0", {12, 10, 10.5f}, "WidePoint0"},
      {"one closer than ten", {12, 9.9f, 3}, "WidePoint2"},
      {"equal distances: the first listed", {12, 4, 4}, "WidePoint1"},
  };
  for (const NearestCase& c : cases) {
    SCOPED_TRACE(c.what);
    buildController();
    const Vec3 drop{-10, 0, 0};
    std::vector<Vec3> points;
    for (float d : c.distances) points.push_back(drop + Vec3{0, -d, 0});
    // The area is 40 high and centred on the drop, so the finger is inside it and the points are
    // compared directly, with no ray.
    auto* wide = area("Wide", drop, {3, 40}, points);
    engine::GameObject* ball = prop("Ball", {-4, 3, 0}, 1, 20, {wide});
    settle();
    drag({-4, 3}, {drop.x, drop.y});
    EXPECT_EQ(parentOf(ball), c.expected);
    for (auto* r : world.roots()) world.destroy(&r->gameObject());
    world.step(kFrame);
  }
}

TEST_F(MainControllerTest, OccupiedNearestPointUnderTheFingerLeavesTheObjectWhereLetGo) {
  buildController();
  auto* shelf = area("Shelf", {-10, 0, 0}, {4, 1}, {{-10, 0, 0}, {-12, 0, 0}});
  auto* lawn = area("Lawn", {-10, -4, 0}, {20, 1});
  engine::GameObject* cup = prop("Cup", {-10, 0, 0}, 1, 20, {shelf});
  // A point counts as taken through its child, so the cup has to be parented to it; lying at the
  // same place would not be enough.
  cup->transform().setParent(world.find("ShelfPoint0") ? &world.find("ShelfPoint0")->transform()
                                                       : nullptr);
  engine::GameObject* ball = prop("Ball", {-5, 2, 0}, 1, 20, {shelf, lawn});
  settle();
  // Point 0 is about 0.22 away but taken. Point 1 is free at about 1.8, yet it is not tried, and
  // the allowed lawn below is not reached either: an area under the finger settles the matter.
  drag({-5, 2}, {-10.2f, 0.1f});
  EXPECT_EQ(parentOf(ball), "");
  EXPECT_NEAR(at(ball).x, -10.2f, 1e-3);
  EXPECT_NEAR(at(ball).y, 0.1f, 1e-3);
  EXPECT_EQ(logged(kInsideLine), 1u);
  EXPECT_EQ(logged(kRayLine), 0u) << "no ray is cast";
  EXPECT_EQ(played(), std::vector<std::string>{"click"});
}

TEST_F(MainControllerTest, AreaWithoutPointsUnderTheFingerOnlyPlaysTheHitSound) {
  buildController();
  auto* lawn = area("Lawn", {-8, -3, 0}, {16, 3});
  engine::GameObject* ball = prop("Ball", {-5, 2, 0}, 1, 20, {lawn});
  settle();
  // The lawn reaches from y -4.5 to -1.5, so the drop at -2.5 is already inside it. The ball stays
  // at that height and is not drawn to the lawn's centre at -3.
  drag({-5, 2}, {-9, -2.5f});
  EXPECT_EQ(parentOf(ball), "");
  EXPECT_TRUE(near(at(ball), {-9, -2.5f, 0}));
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "hit"}));
  EXPECT_EQ(ordersOf(ball), std::vector<int>{11}) << "keeps its drag order in Default";
}

TEST_F(MainControllerTest, AreaWithoutPointsBelowMakesTheObjectFallOntoItsHeightAndHopTwice) {
  buildController();
  auto* lawn = area("Lawn", {-8, -3, 0}, {16, 2});
  area("Hedge", {-8, 0, 0}, {16, 1});  // met by the ray on the way, not an allowed area
  engine::GameObject* ball = prop("Ball", {-5, 2, 0}, 1, 20, {lawn});
  settle();
  // The last argument of 0 leaves no running time after the release, so the fall can be timed from
  // its start.
  drag({-5, 2}, {-9, 3}, 0);
  EXPECT_EQ(logged("Hedge"), 1u) << "every collider met is named";
  EXPECT_EQ(logged(kRayLine), 1u);
  EXPECT_EQ(logged(kNoPointsLine), 1u);
  float fell = 0;
  // The click is the first sound and the hit the second, so a count of two marks the landing. The
  // limit of one second ends the loop if no hit ever comes.
  while (played().size() < 2 && fell < 1) {
    world.step(kFrame);
    fell += kFrame;
  }
  EXPECT_NEAR(fell, MainController::kFallSeconds, 2 * kFrame);
  EXPECT_TRUE(near(at(ball), {-9, -3, 0})) << "down on the area's height, then the hit";
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "hit"}));
  float highest = -3, last = -3;
  int hops = 0;
  bool rising = false;
  for (int i = 0; i < 40; ++i) {
    world.step(kFrame);
    float y = at(ball).y;
    // A hop is counted where the height turns from rising to falling. The margin of 1e-5 keeps
    // rounding noise at rest from being taken for a movement.
    if (y > last + 1e-5f) rising = true;
    if (y < last - 1e-5f && rising) {
      ++hops;  // a top passed
      rising = false;
    }
    highest = std::max(highest, y);
    last = y;
  }
  EXPECT_EQ(hops, MainController::kHops);
  EXPECT_NEAR(highest, -3 + MainController::kHopHeight, 0.01f);
  EXPECT_TRUE(near(at(ball), {-9, -3, 0}));
  EXPECT_EQ(parentOf(ball), "");
}

TEST_F(MainControllerTest, FallingCharacterSitsAtOnceOnTheFirstAreaBelowWithAFreeSeat) {
  buildController();
  auto* upper = area("Upper", {-10, 0, 0}, {4, 1}, {{-10, 0, 0}});
  auto* lower = area("Lower", {-10, -3, 0}, {4, 1}, {{-10, -3, 0}});
  engine::GameObject* taken = prop("Cup", {-10, 0, 0}, 1, 20);
  taken->transform().setParent(&world.find("UpperPoint0")->transform());
  engine::GameObject* kid = character("Kid", {-5, 3, 0}, 2, 20, {upper, lower});
  settle();
  drag({-5, 3}, {-10, 3}, 0);
  // Unlike a full area under the finger, a full area met by the ray does not end the search. Both
  // areas are therefore logged as having points.
  EXPECT_EQ(parentOf(kid), "LowerPoint0") << "the upper seat is taken: the next area below";
  EXPECT_EQ(bodyOf(kid), "boySittingBody") << "seated as it starts to fall";
  EXPECT_EQ(logged(kWithPointsLine), 2u);
  runFor(kSettleSeconds);
  EXPECT_TRUE(near(at(kid), {-10, -3, 0}));
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "hit"}));
}

TEST_F(MainControllerTest, ReceiverThatTookTheObjectStopsTheFall) {
  buildController();
  auto* lawn = area("Lawn", {-8, -3, 0}, {16, 2});
  engine::GameObject* apple = prop("Apple", {-5, 2, 0}, 1, 20, {lawn});
  FakeMouth* mouth = world.createObject("Mouth")->addComponent<FakeMouth>();
  // While a registered flag is true at the release, the controller leaves the object alone. The
  // mouth sets it earlier in the same frame, so the apple stays at (-9, 3) and the lawn is never
  // named in the log.
  MainController::addDropReceiverFlag(&FakeMouth::touchedToAMouth);
  settle();
  drag({-5, 2}, {-9, 3});
  EXPECT_EQ(mouth->sawCarried, "Apple") << "the receiver ran first in the lifting frame";
  EXPECT_EQ(logged("Lawn"), 0u) << "no ray cast";
  EXPECT_TRUE(near(at(apple), {-9, 3, 0}));
}

TEST_F(MainControllerTest, CharacterLetGoOverThePanelGoesToTheNearestFreeSlot) {
  buildController();
  panel({-8, -3.5f, 0}, {14, 2}, {-6, -4, -2, 0});
  engine::GameObject* kid = character("Kid", {-5, 2, 0}, 1, 20);
  settle();
  // Slot positions are local to the panel at x -8, so slot 2 stands at -8 - 2 = -10, the nearest
  // to -10.3. The kid has no allowed areas; the panel takes it without one.
  drag({-5, 2}, {-10.3f, -3.3f});  // over slot 2, at local x -2
  EXPECT_EQ(parentOf(kid), "Slot2");
  EXPECT_TRUE(near(at(kid), {-10, -3.5f, 0}));
  EXPECT_EQ(layersOf(kid),
            (std::vector<std::string>{"Character_Layer", "Character_Layer", "Character_Layer"}));
}

// The search for a free slot begins at slot 1, and slot 0 is what remains when it finds none. The
// kid is let go over the taken slot 2 and ends at -8 - 6 = -14.
TEST_F(MainControllerTest, EverySlotFromOneOnTakenSendsTheCharacterToSlotZero) {
  buildController();
  panel({-8, -3.5f, 0}, {14, 2}, {-6, -4, -2, 0});
  for (int i = 1; i <= 3; ++i) {
    engine::GameObject* sitter = character("Sitter" + std::to_string(i), {0, 0, 0});
    sitter->transform().setParent(&world.find("Slot" + std::to_string(i))->transform(), false);
  }
  engine::GameObject* kid = character("Kid", {-5, 2, 0});
  settle();
  drag({-5, 2}, {-10, -3.4f});
  EXPECT_EQ(parentOf(kid), "Slot0");
  EXPECT_TRUE(near(at(kid), {-14, -3.5f, 0}));
}

TEST_F(MainControllerTest, CharacterOverBothThePanelAndASeatEndsInThePanel) {
  buildController();
  panel({-8, -3.5f, 0}, {14, 2}, {-6, -4, -2, 0});
  auto* bench = area("Bench", {-10, -3.5f, 0}, {3, 1}, {{-10.5f, -3.5f, 0}});
  engine::GameObject* kid = character("Kid", {-5, 2, 0}, 1, 20, {bench});
  settle();
  // The finger is inside the bench and the panel at once, and both handle the drop. Each starts
  // its own slide, and the order of their completions decides the final parent and layer.
  drag({-5, 2}, {-10.4f, -3.4f}, 0);
  EXPECT_EQ(world.system<engine::TweenManager>().activeCount(), 2u)
      << "the seat's slide and the panel's both start";
  runFor(kSettleSeconds);
  EXPECT_EQ(parentOf(kid), "Slot2") << "the panel's completion comes last";
  EXPECT_TRUE(near(at(kid), {-10, -3.5f, 0}));
  EXPECT_EQ(bodyOf(kid), "boySittingBody") << "the seat's completion ran too";
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "hit"}));
  EXPECT_EQ(layersOf(kid),
            (std::vector<std::string>{"Character_Layer", "Character_Layer", "Character_Layer"}))
      << "drawn in the panel, not hidden behind it";
}

TEST_F(MainControllerTest, TweenGoesOnAfterTheObjectIsPickedAgainAndItsCompletionStillRuns) {
  buildController();
  auto* bench = area("Bench", {-10, -2, 0}, {4, 1}, {{-9, -2, 0}});
  engine::GameObject* kid = character("Kid", {-5, 2, 0}, 1, 20, {bench});
  settle();
  drag({-5, 2}, {-9.2f, -1.9f}, 0);
  // Short enough to catch the kid on its way to the seat. It is then grabbed where it is at that
  // moment, since its position changes from frame to frame.
  runFor(0.05f);
  Vec3 grabbed = at(kid);
  down({grabbed.x, grabbed.y});
  ASSERT_EQ(controller->selectedItem.get(), kid);
  // Picking takes the object off its seat at once, but does not cancel the slide that was bringing
  // it there.
  EXPECT_EQ(parentOf(kid), "");
  const float before = Vec3::distance(grabbed, {-9, -2, 0});
  runFor(0.05f);
  EXPECT_LT(Vec3::distance(at(kid), {-9, -2, 0}), before - 0.01f)
      << "the slide goes on moving it under the still finger";
  runFor(0.25f);  // the finger stays down and still
  EXPECT_EQ(bodyOf(kid), "boySittingBody") << "the slide's completion seated it all the same";
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "click", "hit"}));
  EXPECT_EQ(controller->selectedItem.get(), kid) << "still held";
  up();
}

TEST_F(MainControllerTest, PosePictureThatNamesNoPoseStaysAsItIs) {
  // Only a plain number of an existing pose counts. A lenient parser would read "+1" and "1.5" as
  // 1 and change the picture, so signs and trailing characters have to be refused.
  const char* names[] = {"7", "abc", "-1", "+1", "1.5"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Cleared before the controller is built, because the count of two below includes the line
    // logged while loading. Lines from the case before would spoil it.
    engine::Log::instance().clear();
    buildController();
    engine::GameObject* kid = character("Kid", {-10, 0, 0}, 1);
    auto* pose = kid->transform().child(1)->gameObject().getComponent<engine::SpriteRenderer>();
    pose->setSprite(namedSprite(name, 1, 1));
    settle();
    down({-10, 0});
    EXPECT_EQ(poseOf(kid), name);
    EXPECT_EQ(bodyOf(kid), "boyBody") << "the body still changes";
    EXPECT_EQ(engine::Log::instance().lines().size(), 2u) << "Loading, then one line of the pose";
    up();
    world.step(kFrame);
    for (auto* r : world.roots()) world.destroy(&r->gameObject());
    world.step(kFrame);
  }
}

TEST_F(MainControllerTest, PanelButtonSlidesThePanelAwayAndBack) {
  buildController();
  engine::GameObject* panelObject = panel({-8, -2.96f, 0}, {14, 2}, {-6, -4});
  engine::GameObject* arrow = world.createObject("DownArrow");
  settle();
  // Called directly with the arrow's transform. One call hides the arrow and lowers the panel, and
  // the next brings both back, so the two always have to change together.
  controller->CharacterPanelButtonFunction(arrow->transform());
  EXPECT_FALSE(arrow->activeSelf());
  runFor(0.6f);
  // Compared almost bit for bit, so the slide has to end on the target height itself and not
  // merely close to it.
  EXPECT_FLOAT_EQ(at(panelObject).y, MainController::kPanelHiddenY);
  controller->CharacterPanelButtonFunction(arrow->transform());
  EXPECT_TRUE(arrow->activeSelf());
  runFor(0.6f);
  EXPECT_FLOAT_EQ(at(panelObject).y, MainController::kPanelShownY);
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "click"}));
}

TEST_F(MainControllerTest, HomeKeepsTheArrangementThenAsksForTheTitle) {
  auto& scenes = world.system<engine::SceneManager>();
  // The path is joined by the compiler, so the macro has to be defined as a string literal.
  scenes.setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
  buildController();
  engine::GameObject* ball = prop("Ball", {-10, 0, 0});
  settle();
  drag({-10, 0}, {-7, 1});
  controller->HomeFun();
  EXPECT_EQ(logged("Saving the VintleData..."), 1u);
  ASSERT_EQ(record.arrayOfObjectPositionsForPark.size(), 1u);
  // The position is saved as it is when HomeFun() runs, so the record holds the place the ball was
  // dragged to, not where it was made.
  EXPECT_EQ(record.arrayOfObjectPositionsForPark[0], at(ball));
  ASSERT_FALSE(scenes.requests().empty());
  EXPECT_TRUE(scenes.requests().back().byIndex);
  EXPECT_EQ(scenes.requests().back().buildIndex, 0);
}

TEST_F(MainControllerTest, PropWithAPickUpEffectTiltsWhileCarriedHereToo) {
  buildController();
  engine::GameObject* can = prop("WateringCan", {-10, 0, 0}, 1.5f);
  can->addComponent<Interactable>();
  can->addComponent<InteractableEventHandler>()->rotationAngle = 40;
  settle();
  down({-10, 0});
  // The pick first sets the rotation to 0, and the effect then tilts the can to its 40 degrees.
  // Letting go has to bring it back to 0 within 0.3 seconds.
  runFor(0.6f);
  EXPECT_NEAR(can->transform().eulerAngles().z, 40, 1e-3);
  up();
  runFor(0.3f);
  EXPECT_NEAR(can->transform().eulerAngles().z, 0, 1e-3);
}

TEST_F(MainControllerTest, WhileCantMoveIsSetThePointerIsIgnored) {
  buildController();
  engine::GameObject* ball = prop("Ball", {-10, 0, 0});
  settle();
  controller->CantMove = true;
  drag({-10, 0}, {-5, 2});
  EXPECT_TRUE(near(at(ball), {-10, 0, 0}));
  // Without the lock these 1000 pixels would move the camera 12.5 units, from -8 to 4.5, well
  // inside its range. Staying at -8 shows that panning is blocked as well as picking, and no click
  // is played.
  testing_support::Finger(world).drag({1200, 400}, {200, 400}, 3);
  EXPECT_EQ(at(cameraObject).x, -8);
  EXPECT_TRUE(played().empty());
}

TEST_F(MainControllerTest, ObjectDestroyedWhileCarriedDoesNotHoldLaterTouches) {
  buildController();
  engine::GameObject* apple = prop("Apple", {-10, 0, 0});
  engine::GameObject* ball = prop("Ball", {-5, 0, 0});
  settle();
  down({-10, 0});
  // Destroyed between touch and release, so the release finds nothing to drop. The controller must
  // then count as empty-handed, or the touch on the ball would not pick it up.
  world.destroy(apple);
  up();
  down({-5, 0});
  EXPECT_EQ(controller->selectedItem.get(), ball);
  up();
}

}  // namespace
}  // namespace game::scenes_test

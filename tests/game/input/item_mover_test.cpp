/*
 * Drives a finger over a small building scene and checks how items are picked, carried and
 * dropped, and how their scale follows their height. Most tests build the items first, then the
 * rig, let the scene settle, and press, move and release at world points. A press puts the item in
 * the static ItemMover::selectedItem and holds the camera pan through CameraController::stop; both
 * are freed when the drop is done. The drop comes a short wait after the release, so time has to
 * run before its result is read. The depth scale tests at the end need no finger.
 */
#include "game/input/item_mover.h"

#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"

#include "tests/game/input/drag_scene_fixture.h"

namespace game::input_test {
namespace {

using engine::Vec2;
using engine::Vec3;

class ItemMoverTest : public DragSceneTest {
 protected:
  // World position, so an item that became the child of a seat or table compares in the same
  // coordinates as a free one.
  engine::Vec3 pos(Interactable* item) { return item->transform().position(); }
};

TEST_F(ItemMoverTest, DragCarriesTheItemKeepingTheGrabOffsetInTheDragLayer) {
  ground("floor", {0, -3.5f, 0}, {40, 3});
  Interactable* teddy = item("teddy", {2, -3, 0}, 1, 600);
  buildRig();
  settle();

  down({2.3f, -2.8f});  // off-centre grab
  ASSERT_EQ(ItemMover::selectedItem.get(), &teddy->gameObject());
  EXPECT_TRUE(CameraController::stop);
  EXPECT_EQ(layers(teddy->gameObject()), std::vector<std::string>{"Drag_Layer"});
  // The finger took the teddy 0.3 right of and 0.2 above its position, and that offset stays: a
  // finger at (4.3, -2.3) puts the teddy at (4, -2.5).
  moveTo({4.3f, -2.3f});
  EXPECT_NEAR(pos(teddy).x, 4, 1e-3);
  EXPECT_NEAR(pos(teddy).y, -2.5f, 1e-3);
  moveTo({-1.7f, -3.3f});
  EXPECT_NEAR(pos(teddy).x, -2, 1e-3);
  EXPECT_NEAR(pos(teddy).y, -3.5f, 1e-3);
  up();
  runFor(0.2f);
  // Released over the floor: it stays and is depth-sorted by its height.
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_NEAR(pos(teddy).x, -2, 1e-3);
  EXPECT_EQ(layers(teddy->gameObject()), std::vector<std::string>{"Default"});
  // |500 - trunc(y * 100)| at y = -3.5, give or take the float that the finger gives.
  ASSERT_EQ(orders(teddy->gameObject()).size(), 1u);
  // At exactly -3.5 this is |500 + 350| = 850; a y of -3.4999 truncates to -349 and gives 849,
  // hence the tolerance of 1.
  EXPECT_NEAR(orders(teddy->gameObject())[0], 850, 1);
}

// Two overlapping items under one press; a is created before b, which decides what "first hit"
// means when the orders are equal.
struct PickCase {
  const char* what;
  int orderA, orderB;
  bool draggableA, draggableB;
  const char* layerB;
  const char* expected;  // "a", "b" or "none"
};

TEST_F(ItemMoverTest, PickChoosesTheHighestOrderAmongDraggableHits) {
  // Each row changes what could decide the pick. In the last one -100 itself is already too low,
  // so the limit is exclusive and the press takes nothing.
  const PickCase cases[] = {
      {"higher order wins", 10, 20, true, true, "Default", "b"},
      {"equal orders: first hit", 20, 20, true, true, "Default", "a"},
      {"non-draggable on top does not hide", 10, 50, true, false, "Default", "a"},
      {"layers are not compared", 30, 20, true, true, "Drag_Layer", "a"},
      {"orders of -100 or less never picked", -100, -150, true, true, "Default", "none"},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    Interactable* a = item("a", {0, 0, 0}, 1, c.orderA);
    Interactable* b = item("b", {0.2f, 0, 0}, 1, c.orderB);
    a->isAllowToDrag = c.draggableA;
    b->isAllowToDrag = c.draggableB;
    b->getComponent<engine::SpriteRenderer>()->setSortingLayerName(c.layerB);
    // The rig is built once and serves all cases, so later items are created after it; the step
    // below gives them a frame before the press.
    if (!camera) buildRig();
    world.step(kFrame);

    // The items are 1 unit wide at x 0 and 0.2, so 0.1 lies inside both.
    down({0.1f, 0});
    engine::GameObject* picked = ItemMover::selectedItem.get();
    std::string got = picked == &a->gameObject() ? "a" : picked == &b->gameObject() ? "b" : "none";
    EXPECT_EQ(got, c.expected);
    up();
    // Lets the drop finish before the items are destroyed. Otherwise the next case's press could
    // fall within the drop wait and be ignored.
    runFor(0.2f);
    world.destroy(&a->gameObject());
    world.destroy(&b->gameObject());
    world.step(kFrame);
  }
}

TEST_F(ItemMoverTest, HeightIsClampedToTheViewAroundTheCameraButSidewaysIsFree) {
  Interactable* ball = item("ball", {0, 0, 0}, 1, 10);
  buildRig();
  settle();
  down({0, 0});
  // The screen shows 80 pixels per unit, so this asks for a height of (5000 - 400) / 80 = 57.5
  // units, far above the view's upper edge at 5.
  moveToScreen({640, 5000});
  EXPECT_NEAR(pos(ball).y, 5, 1e-3);  // camera y + half height
  moveToScreen({640, -5000});
  EXPECT_NEAR(pos(ball).y, -5, 1e-3);
  // Sideways (20000 - 640) / 80 = 242 units are asked for, and x may go far outside the view.
  moveToScreen({20000, 400});
  EXPECT_GT(pos(ball).x, 100);
}

TEST_F(ItemMoverTest, TouchWithinTheDropWaitIsIgnoredAndLaterOneWorks) {
  ground("floor", {0, -3.5f, 0}, {40, 3});
  Interactable* a = item("a", {-2, -3, 0}, 1, 10);
  Interactable* b = item("b", {2, -3, 0}, 1, 10);
  buildRig();
  settle();
  down({-2, -3});
  ASSERT_EQ(ItemMover::selectedItem.get(), &a->gameObject());
  up();           // the drop is 0.05 s away
  // Until the drop is done, selectedItem still holds a. A press in that time must not replace it,
  // or a would never be dropped.
  down({2, -3});  // one frame later: ignored
  EXPECT_EQ(ItemMover::selectedItem.get(), &a->gameObject()) << "still waiting for its drop";
  up();
  runFor(0.1f);
  EXPECT_EQ(a->transform().position().x, -2) << "dropped where it was lifted";
  // A new press is needed: the ignored one did not take b later, once the wait was over.
  down({2, -3});
  EXPECT_EQ(ItemMover::selectedItem.get(), &b->gameObject());
}

TEST_F(ItemMoverTest, SecondFingerNeitherStartsNorMovesADrag) {
  Interactable* ball = item("ball", {3, 0, 0}, 1, 10);
  buildRig();
  settle();
  // This finger stays down on nothing, so the next one really is a second touch. It must not pick
  // even though no drag is running.
  down({-5, 0}, 0);  // first finger on empty space
  down({3, 0}, 1);   // second finger on the ball
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
  moveTo({0, 2}, 1);
  EXPECT_NEAR(pos(ball).x, 3, 1e-4);
  (void)ball;
}

TEST_F(ItemMoverTest, CancelledDragDropsWhereTheFingerWasLastSeenAndFreesTheNextTouch) {
  ground("floor", {0, -3.5f, 0}, {40, 2});
  PlacingObjectData* seat = area("seat", {-6, 1, 0}, {2, 1}, {{-6, 1.1f, 0}});
  Interactable* cup = item("cup", {0, -3, 0}, 0.5f, 10);
  Interactable* ball = item("ball", {3, -3, 0}, 0.5f, 10);
  allow(*cup, *seat);
  buildRig();
  settle();
  down({0, -3});
  moveTo({-3, -1});
  moveTo({-6, 1});
  // The cancel goes straight to the input service, between the start of the frame and the step, so
  // that the step's update sees it.
  input().beginFrame();
  input().touchCancel(0);  // the window lost focus, a system dialog came up
  world.step(kFrame);
  runFor(1);
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_FALSE(cameraObject->getComponent<ItemMover>()->stop);
  // A cancel ends like a release at the last seen finger position, (-6, 1): the cup snaps from
  // there to the seat's point 0.1 higher.
  EXPECT_EQ(cup->transform().parent(), &seat->arrayOfPoints[0]->transform());
  EXPECT_NEAR(pos(cup).x, -6, 1e-4);
  EXPECT_NEAR(pos(cup).y, 1.1f, 1e-4);
  EXPECT_NEAR(pos(cup).z, 0, 1e-4);
  EXPECT_EQ(layers(cup->gameObject()), std::vector<std::string>{"Default"});

  // The next touch carries what it touches, and only that.
  down({3, -3});
  EXPECT_EQ(ItemMover::selectedItem.get(), &ball->gameObject());
  moveTo({4, -3});
  up();
  runFor(1);
  EXPECT_NEAR(pos(ball).x, 4, 1e-3);
  EXPECT_NEAR(pos(cup).x, -6, 1e-4) << "the cancelled drag's item stays where it was dropped";
}

// One release point and the state the cup must end in. The cup is grabbed at its centre, so the
// release point is also where the cup itself is let go.
struct DropCase {
  const char* what;
  Vec2 releaseAt;
  const char* expectedParent;  // name, or "" for none
  Vec2 expectedPosition;
  const char* expectedLayer;
};

// The whole road of a drag, from the pick to each outcome of the drop.
TEST_F(ItemMoverTest, ReleaseEndsInEachDropOutcome) {
  // In the first row the release is 0.8 from the point at -7 and 0.2 from the one at -6, so the
  // second point wins. A falling cup ends at the y given to the floor or table, -3.5 or 1.
  const DropCase cases[] = {
      {"snaps to the nearest free point", {-6.2f, 1}, "seat/point1", {-6, 1}, "Default"},
      {"becomes the child of a pointless area", {6, 1}, "table", {6, 1}, "Default"},
      {"stays on the floor", {0, -3}, "", {0, -3}, "Default"},
      {"falls to the floor below", {0, 2}, "", {0, -3.5f}, "Default"},
      {"drops down onto a pointless area below", {6, 3}, "table", {6, 1}, "Default"},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Walks a copy of the roots, because destroying objects may change the world's own list during
    // the loop.
    for (auto* root : std::vector<engine::Transform*>(world.roots()))
      world.destroy(&root->gameObject());
    world.step(kFrame);
    // The old camera went with the roots; the pointer must not be used again until buildRig() sets
    // a new one.
    camera = nullptr;
    ground("floor", {0, -3.5f, 0}, {40, 2});
    PlacingObjectData* seat = area("seat", {-6.5f, 1, 0}, {2, 1}, {{-7, 1, 0}, {-6, 1, 0}});
    PlacingObjectData* table = area("table", {6, 1, 0}, {3, 0.5f});
    Interactable* cup = item("cup", {0, -3, 0}, 0.5f, 10);
    allow(*cup, *seat);
    allow(*cup, *table);
    buildRig();
    settle();
    drag({0, -3}, c.releaseAt);
    engine::Transform* parent = cup->transform().parent();
    EXPECT_EQ(parent ? parent->gameObject().name() : std::string(), c.expectedParent);
    EXPECT_NEAR(pos(cup).x, c.expectedPosition.x, 1e-3);
    EXPECT_NEAR(pos(cup).y, c.expectedPosition.y, 1e-3);
    EXPECT_NEAR(pos(cup).z, 0, 1e-4) << "the scene lies at depth 0, the camera at -10";
    EXPECT_EQ(layers(cup->gameObject()), std::vector<std::string>{c.expectedLayer});
  }
}

TEST_F(ItemMoverTest, ReleaseOverNothingSendsTheItemBackToItsStart) {
  engine::GameObject* shelf = world.createObject("shelf");
  shelf->transform().setPosition({4, 2, 0});
  Interactable* book = item("book", {4, 2, 0}, 0.5f, 30, &shelf->transform());
  buildRig();
  settle();
  drag({4, 2}, {-4, 3});  // nothing around or below
  // The shelf is a plain object with no placing area, so the book gets back to it as its
  // remembered parent and not through a drop search.
  EXPECT_EQ(book->transform().parent(), &shelf->transform());
  EXPECT_NEAR(pos(book).x, 4, 1e-4);
  // The old order comes back too; sorting by height would have given |500 - 200| = 300 at y = 2.
  EXPECT_EQ(orders(book->gameObject()), std::vector<int>{30});
  EXPECT_EQ(layers(book->gameObject()), std::vector<std::string>{"Default"});
}

TEST_F(ItemMoverTest, PickUpPlaysTheTappingSoundAndDisablesTheItemsOwnAreas) {
  Interactable* chair = item("chair", {0, 0, 0}, 2, 10);
  chair->tappingSound = sound("pick");
  PlacingObjectData* seat = area("chairSeat", {0, 0.5f, 0}, {1, 0.5f}, {{0, 0.6f, 0}});
  seat->transform().setParent(&chair->transform());
  buildRig();
  settle();
  // Presses the chair below its seat, whose collider starts at y = 0.25.
  down({0, -0.5f});
  EXPECT_EQ(played(), std::vector<std::string>{"pick"});
  EXPECT_FALSE(seat->myCollider2D->enabled());
  up();
  runFor(0.2f);
  // There is no floor here, so the seat must be switched on again even when the release finds
  // nothing to land on.
  EXPECT_TRUE(seat->myCollider2D->enabled());
}

TEST_F(ItemMoverTest, PickingUpAgainResetsTheAnimatedAreaItLastSatOn) {
  engine::Ref<engine::AnimationClip> still = animation("rug_still");
  engine::Ref<engine::AnimationClip> wiggle = animation("rug_wiggle");
  PlacingObjectData* rug = area("rug", {0, -3, 0}, {3, 1}, {{0, -3, 0}});
  rug->isLoopType = true;
  rug->arrayOfObjectPlacedSounds = {sound("hum")};
  engine::Animator* rugAnimator = addAnimator(rug->gameObject(), {still, wiggle});
  Interactable* ball = item("ball", {0, -3, 0}, 0.5f, 10);
  allow(*ball, *rug);
  buildRig();
  settle();
  // Released 0.1 beside the point, the ball snaps back to x = 0, where the next press finds it.
  drag({0, -3}, {0.1f, -3});  // onto the rug's point: the loop hums
  ASSERT_EQ(ball->lastInteractedWithObject.get(), &rug->gameObject());
  // Moves the rug off its first clip by hand, so that the return to "rug_still" below can be seen.
  rugAnimator->play("rug_wiggle");
  world.step(kFrame);
  ASSERT_TRUE(rug->myAudioSource->isPlaying());

  down({0, -3});  // taken off again
  world.step(kFrame);
  EXPECT_EQ(rugAnimator->currentStateName(), "rug_still");
  EXPECT_FALSE(rug->myAudioSource->isPlaying());
  // The link to the rug is cleared as well, so a later pick-up does not reset a rug the ball has
  // left.
  EXPECT_EQ(ball->lastInteractedWithObject.get(), nullptr);
}

// Nothing in the game calls it; a scene does, by name, from a button or an animation event.
TEST_F(ItemMoverTest, DepthScaleIsCalledByNameFromAButtonAndFromAnAnimationEvent) {
  // The scene text names both types as plain strings, so their type information is requested
  // before the load.
  engine::typeInfoOf<engine::Button>();
  engine::typeInfoOf<ItemMover>();
  // The button refers to "mover" before that object appears in the list, so references have to be
  // resolved across the whole scene.
  engine::LoadResult loaded = engine::SceneLoader::loadText(world, R"({
    "scene": "Room",
    "objects": [
      {"id": "teddy", "name": "Teddy", "position": [0, -1]},
      {"name": "Smaller", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "mover"}, "method": "ChangeMyScaleAccordingToWorld",
         "object": {"ref": "teddy"}}]}}]},
      {"id": "mover", "name": "Mover", "components": [{"type": "ItemMover"}]}
    ]})",
                                                            "scene room");
  ASSERT_TRUE(loaded.ok) << loaded.error;
  engine::Transform& teddy = world.find("Teddy")->transform();
  auto* button = world.find("Smaller")->getComponent<engine::Button>();
  ASSERT_EQ(button->onClickCalls.size(), 1u);
  button->click();
  // The scale grows from 0.4 at y = 0 to 1 at y = -2, so y = -1 gives 0.4 + 0.6 / 2 = 0.7.
  EXPECT_NEAR(teddy.localScale().x, 0.7f, 1e-5) << "y = -1 is halfway to the bottom limit";
  EXPECT_NEAR(teddy.localScale().z, 0.7f, 1e-5);

  engine::Ref<engine::AnimationClip> clip = animation("shrink_teddy");
  clip->addEvent({.time = 0.1f,
                  .function = "ChangeMyScaleAccordingToWorld",
                  .objectPath = "/Teddy",
                  .hasObject = true});
  engine::GameObject* moverObject = world.find("Mover");
  // The animator sits on the mover's own object, where the event finds the method by name;
  // "/Teddy" supplies its argument.
  addAnimator(*moverObject, {clip});
  // A new height makes the expected scale 1, so the 0.7 left by the button cannot pass for the
  // event's result.
  teddy.setPosition({0, -2, 0});
  runFor(0.2f);
  EXPECT_NEAR(teddy.localScale().x, 1, 1e-5) << "at the bottom limit";
  // A logged line fails the test, so a problem that is merely reported there does not go
  // unnoticed.
  for (const std::string& line : engine::Log::instance().lines()) ADD_FAILURE() << line;
}

TEST_F(ItemMoverTest, DepthScaleFollowsHeight) {
  buildRig();
  settle();
  ItemMover* mover = cameraObject->getComponent<ItemMover>();
  engine::GameObject* o = world.createObject("o");
  // Flat at 0.4 from y = 0 up and at 1 from -2 down, linear in between. One object goes through
  // all heights, so a scale that built up from call to call would fail.
  const std::pair<float, float> cases[] = {{0, 0.4f}, {1, 0.4f}, {-1, 0.7f}, {-2, 1}, {-5, 1}};
  for (auto [y, s] : cases) {
    o->transform().setPosition({0, y, 0});
    mover->ChangeMyScaleAccordingToWorld(o->transform());
    EXPECT_NEAR(o->transform().localScale().x, s, 1e-5) << "y " << y;
  }
}

}  // namespace
}  // namespace game::input_test

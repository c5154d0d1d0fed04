/*
 * Taps a generator in a simulated scene and checks which object comes out, where it comes to rest
 * and what the generator keeps. A test fills in the pool and options through the callback of
 * generator(), before the generator wakes, and calls settle() so that start-up is over before the
 * first touch. From there touches and simulated time drive the hand-out and the fall. Several
 * tests mix in the item mover, which works from the same touches and shares the camera pan hold.
 */
#include "game/interactables/object_generator.h"

#include "tests/game/interactables/device_scene_fixture.h"

namespace game::interactables_test {
namespace {

using engine::Vec2;
using engine::Vec3;

class ObjectGeneratorTest : public DeviceSceneTest {
 protected:
  static constexpr Vec2 kTapAt{0, 0};
  static constexpr Vec3 kOutlet{3, 1, 0};
  // A falling object comes to rest with its y at this value, while one let go slightly higher,
  // such as at kFloorY + 0.2, stays at that height.
  static constexpr float kFloorY = -3.5f;

  void SetUp() override {
    DeviceSceneTest::SetUp();
    buildRig();
    ground("floor", {0, kFloorY, 0}, {40, 1});
  }

  // A 2 x 2 dispenser at the middle of the screen with its outlet at kOutlet, set up by
  // `configure` before it wakes. Its first child is part of it (a lid).
  template <class Configure>
  ObjectGenerator* generator(Configure&& configure) {
    // Components made while this scope is open wake when it closes at the return, so whatever
    // configure sets is in place before the generator's start-up.
    engine::World::BuildScope build(world);
    engine::GameObject* object = world.createObject("dispenser");
    object->addComponent<engine::SpriteRenderer>()->setSprite(rectSprite(2, 2));
    auto* g = object->addComponent<ObjectGenerator>();
    // Nothing here adds this collider, so it has to come with ObjectGenerator. Its corners at -1
    // and 1 cover the 2 x 2 sprite, with kTapAt in the middle.
    g->getComponent<engine::PolygonCollider2D>()->setPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    // Has no Interactable, unlike the children made by prop(), and must stay behind when the spare
    // children are handed out.
    world.createObject("lid", &object->transform())->addComponent<engine::SpriteRenderer>();
    engine::GameObject* outlet = world.createObject("outlet");
    outlet->transform().setPosition(kOutlet);
    g->instantiationPoint = &outlet->transform();
    g->tappingSound = sound("rattle");
    configure(*g);
    return g;
  }
  // Pool objects and spare children are made inside the generator's set-up, like the scene's.
  engine::GameObject* prop(const std::string& name, Vec3 at, engine::Transform* parent = nullptr,
                           bool active = true) {
    Interactable* i = item(name, at, 0.5f, 20, parent);
    i->gameObject().setActive(active);
    return &i->gameObject();
  }
  // Holds only when the hand-out is complete: no parent, x at 3, y at -3.5, z at 0, active and
  // free to drag. An object still falling, hidden or attached to a point fails it.
  bool onTheFloorBelowTheOutlet(engine::GameObject* o) {
    Vec3 p = o->transform().position();
    return o->transform().parent() == nullptr && std::abs(p.x - kOutlet.x) < 1e-3f &&
           std::abs(p.y - kFloorY) < 1e-3f && std::abs(p.z) < 1e-4f &&
           o->getComponent<Interactable>()->isAllowToDrag && o->activeInHierarchy();
  }
  void tapAndSettle() {
    tap(kTapAt);
    // Long enough for the fall from the outlet at y 1 to the floor at y -3.5.
    runFor(1);
  }
};

TEST_F(ObjectGeneratorTest, APoolOfTwoThatDoesNotWrapThenHandsOutItsSpareChildrenThenNothing) {
  std::vector<engine::GameObject*> pool;
  engine::GameObject* yoyo = nullptr;
  engine::GameObject* kite = nullptr;
  ObjectGenerator* chest = generator([&](ObjectGenerator& g) {
    pool = {prop("train", {-6, 2, 0}), prop("die", {-5, 2, 0})};
    g.arrayOfObjectsHolding = {pool[0], pool[1]};
    g.isGenerateInfinite = false;
    g.isObjectToHideAutoAtStart = true;
    // Inactive children with an Interactable are the reserve: they come out in child order once
    // both pool objects are gone.
    yoyo = prop("yoyo", {0, 0, 0}, &g.transform(), false);
    kite = prop("kite", {0, 0, 0}, &g.transform(), false);
  });
  settle();
  for (engine::GameObject* o : pool) {
    EXPECT_FALSE(o->activeSelf()) << o->name() << " hidden until handed out";
    EXPECT_FALSE(o->getComponent<Interactable>()->isAllowToDrag);
  }

  const char* expected[] = {"train", "die", "yoyo", "kite"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i]);
    tapAndSettle();
    engine::GameObject* out = world.find(expected[i]);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(onTheFloorBelowTheOutlet(out));
    EXPECT_EQ(times("rattle"), size_t(i + 1));
    if (i == 0) {
      EXPECT_FALSE(pool[1]->activeSelf()) << "the next one waits, hidden";
    }
  }
  // The first two taps move the index from 0 to 2, the size of the pool; the two that hand out
  // children leave it there.
  EXPECT_EQ(chest->currentIndexToActive, 2) << "spare children are not counted";
  EXPECT_EQ(chest->transform().childCount(), 1u);
  EXPECT_EQ(chest->transform().child(0)->gameObject().name(), "lid") << "part of the chest";

  const Vec3 kiteAt = kite->transform().position();
  tapAndSettle();
  EXPECT_EQ(times("rattle"), 5u) << "the tap still sounds";
  EXPECT_EQ(kite->transform().position(), kiteAt);
  EXPECT_EQ(yoyo->transform().parent(), nullptr);
  EXPECT_EQ(chest->transform().childCount(), 1u);
}

TEST_F(ObjectGeneratorTest, AWrappingPoolOfThreeTakesItsFirstObjectBackToTheOutlet) {
  std::vector<engine::GameObject*> pool;
  ObjectGenerator* basket = generator([&](ObjectGenerator& g) {
    pool = {prop("pear", {-6, 2, 0}), prop("plum", {-5, 2, 0}), prop("peach", {-4, 2, 0})};
    g.arrayOfObjectsHolding = {pool[0], pool[1], pool[2]};
    g.isObjectToHideAutoAtStart = true;
  });
  settle();

  tapAndSettle();
  ASSERT_TRUE(onTheFloorBelowTheOutlet(pool[0]));
  drag({kOutlet.x, kFloorY}, {-5, kFloorY});  // the child puts the pear elsewhere
  ASSERT_NEAR(pool[0]->transform().position().x, -5, 1e-3);

  // Plum, peach, then the pear again and the plum. With the first tap that makes five hand-outs,
  // the last of index 1, so the index ends at 2.
  const int expected[] = {1, 2, 0, 1};
  for (int i : expected) {
    SCOPED_TRACE(pool[size_t(i)]->name());
    // Each lands on the floor below the outlet; move it aside so the next one is on its own.
    tapAndSettle();
    EXPECT_TRUE(onTheFloorBelowTheOutlet(pool[size_t(i)]));
    pool[size_t(i)]->transform().setPosition({-7.0f + float(i), kFloorY, 0});
  }
  EXPECT_EQ(basket->currentIndexToActive, 2);
}

TEST_F(ObjectGeneratorTest, AnObjectTakenBackWhileStillGlidingToAPointStaysAtTheOutlet) {
  PlacingObjectData* seat = area("seat", {-4, 1, 0}, {1, 1}, {{-4, 1, 0}});
  std::vector<engine::GameObject*> pool;
  generator([&](ObjectGenerator& g) {
    // With a single object in a wrapping pool, the second tap has to take back the very pear that
    // is gliding to the seat.
    pool = {prop("pear", {-6, 2, 0})};
    g.arrayOfObjectsHolding = {pool[0]};
  });
  allow(*pool[0]->getComponent<Interactable>(), *seat);
  settle();
  tapAndSettle();

  down({kOutlet.x, kFloorY});
  moveTo({-4, 1});
  up();
  runFor(0.1f);  // the drop has started its glide onto the seat
  tapAndSettle();
  EXPECT_TRUE(onTheFloorBelowTheOutlet(pool[0]));
  // A glide that still ran to its end would pull the pear to x -4 and leave it on the seat's only
  // point.
  EXPECT_EQ(seat->arrayOfPoints[0]->transform().childCount(), 0u);
}

TEST_F(ObjectGeneratorTest, ATouchOnTheDispenserHoldsThePanUntilTheFingerLifts) {
  generator([&](ObjectGenerator& g) {
    g.arrayOfObjectsHolding = {prop("pear", {-6, 2, 0})};
    g.isObjectToHideAutoAtStart = true;
  });
  settle();
  const float cameraX = cameraObject->transform().position().x;
  down(kTapAt);
  EXPECT_TRUE(CameraController::stop);
  moveTo({-4, 0});
  moveTo({-8, 0});
  EXPECT_FLOAT_EQ(cameraObject->transform().position().x, cameraX) << "the room did not slide";
  up();
  EXPECT_FALSE(CameraController::stop);
}

TEST_F(ObjectGeneratorTest, ATapDuringADragHandsNothingOutAndPlaysNoSound) {
  std::vector<engine::GameObject*> pool;
  generator([&](ObjectGenerator& g) {
    pool = {prop("pear", {-6, 2, 0})};
    g.arrayOfObjectsHolding = {pool[0]};
    g.isObjectToHideAutoAtStart = true;
  });
  Interactable* ball = item("ball", {-3, kFloorY + 0.3f, 0}, 0.5f, 10);
  settle();

  down({-3, kFloorY + 0.3f});
  moveTo({-2, kFloorY + 0.3f});
  up();
  tap(kTapAt);  // one frame after the lift, while the ball is still the carried item
  EXPECT_NE(ItemMover::selectedItem.get(), nullptr) << "still carried: too soon to tell";
  runFor(1);
  EXPECT_FALSE(pool[0]->activeSelf());
  EXPECT_EQ(times("rattle"), 0u);
  EXPECT_NEAR(ball->transform().position().x, -2, 1e-3);

  // The same tap works once the ball is no longer carried, so the earlier one was refused for its
  // timing and used up nothing from the pool.
  tapAndSettle();
  EXPECT_TRUE(onTheFloorBelowTheOutlet(pool[0]));
}

TEST_F(ObjectGeneratorTest, APickedUpObjectFollowsTheFingerOfTheSameTouchAndDropsWhereItLifts) {
  std::vector<engine::GameObject*> pool;
  ObjectGenerator* jar = generator([&](ObjectGenerator& g) {
    pool = {prop("cookie", {-6, 2, 0})};
    g.arrayOfObjectsHolding = {pool[0]};
    g.isObjectToHideAutoAtStart = true;
    g.isObjectPickWhenClick = true;
  });
  settle();
  engine::GameObject* cookie = pool[0];

  // One touch does two jobs: the cookie is handed out and becomes the carried item at once. It
  // appears under the finger at x 0.3, not at the outlet at x 3.
  down({0.3f, 0.2f});
  EXPECT_EQ(ItemMover::selectedItem.get(), cookie);
  EXPECT_NEAR(cookie->transform().position().x, 0.3f, 1e-3);
  EXPECT_EQ(layers(*cookie), std::vector<std::string>{"Drag_Layer"});
  for (float x : {1.0f, 2.0f, 4.0f}) moveTo({x, kFloorY + 0.2f});
  EXPECT_NEAR(cookie->transform().position().x, 4, 1e-3);
  up();
  runFor(1);
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
  EXPECT_NEAR(cookie->transform().position().x, 4, 1e-3);
  EXPECT_NEAR(cookie->transform().position().y, kFloorY + 0.2f, 1e-3) << "stands on the floor";
  EXPECT_EQ(layers(*cookie), std::vector<std::string>{"Default"});
  EXPECT_FALSE(CameraController::stop);
  EXPECT_EQ(jar->currentIndexToActive, 1);
}

TEST_F(ObjectGeneratorTest, AnObjectTheFingerCannotTakeLandsFromWhereItAppeared) {
  std::vector<engine::GameObject*> pool;
  generator([&](ObjectGenerator& g) {
    pool = {prop("cookie", {-6, 2, 0})};
    g.arrayOfObjectsHolding = {pool[0]};
    g.isObjectToHideAutoAtStart = true;
    g.isObjectPickWhenClick = true;
  });
  // Lies just beside the tap, within the pick reach, and draws above the new cookie.
  Interactable* biscuit = item("biscuit", {0.35f, 0, 0}, 0.6f, 30);
  settle();

  down(kTapAt);
  // The finger has the biscuit, so the new cookie is out but not held and must fall by itself. It
  // falls from the tap at x 0, so the outlet helper does not fit here.
  EXPECT_EQ(ItemMover::selectedItem.get(), &biscuit->gameObject());
  up();
  runFor(1);
  engine::GameObject* cookie = pool[0];
  EXPECT_NEAR(cookie->transform().position().x, 0, 1e-3);
  EXPECT_NEAR(cookie->transform().position().y, kFloorY, 1e-3) << "fell instead of hanging";
  EXPECT_TRUE(cookie->getComponent<Interactable>()->isAllowToDrag);
}

TEST_F(ObjectGeneratorTest, AHandedOutObjectNeverTakesAnOccupiedPoint) {
  // A one-point tray right at the outlet, already holding a cup.
  PlacingObjectData* tray = area("tray", kOutlet, {1, 1}, {kOutlet});
  Interactable* cup = item("cup", kOutlet, 0.5f, 20, &tray->arrayOfPoints[0]->transform());
  std::vector<engine::GameObject*> pool;
  ObjectGenerator* basket = generator([&](ObjectGenerator& g) {
    pool = {prop("pear", {-6, 2, 0})};
    g.arrayOfObjectsHolding = {pool[0]};
  });
  // Makes the tray a permitted place for the pear, so that the cup on its one point is what turns
  // the pear away.
  allow(*pool[0]->getComponent<Interactable>(), *tray);
  settle();

  tapAndSettle();
  EXPECT_TRUE(onTheFloorBelowTheOutlet(pool[0])) << "fell past the full tray";
  EXPECT_EQ(cup->transform().parent(), &tray->arrayOfPoints[0]->transform());

  // The same for an object still held by the generator: the occupant stays.
  Interactable* spare = item("spare", kOutlet, 0.5f, 20, &basket->transform());
  allow(*spare, *tray);
  // -1 means that no point is free; being a child of the basket must not let the spare ignore the
  // cup.
  EXPECT_EQ(spare->FindNearestAvailableChildPointInArea(0), -1);
}

}  // namespace
}  // namespace game::interactables_test

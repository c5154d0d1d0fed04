/*
 * Lets go of a carried object over many arrangements of areas, points and floors and checks where
 * it comes to rest. The expected order is an allowed area around the object, then a floor around
 * it, then an area or floor below, and last a return to its start. DropTest supplies the carried
 * state and records placed events; OutcomeTest adds a cup and compares its whole final state with
 * an Expected. Drops take effect partly at once and partly when a tween ends, so tests look either
 * right after drop() or after running kSettleSeconds.
 */
#include "game/interactables/drop_resolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/tween/tweens.h"
#include "tests/game/interactables/interactables_fixture.h"

namespace game::interactables_test {
namespace {

using engine::Vec3;

// Counting these log lines tells which search found an area, around the object or below it, so
// they must match the logged text exactly.
constexpr std::string_view kInsideAreaLine = "Object is dragged inside an area";
constexpr std::string_view kBelowAreaLine = "We raycasted and get an area with points or nor..";
// Long enough for every glide and fall to finish.
constexpr float kSettleSeconds = 0.6f;
// The scale and rotation the test gives a carried object, so that restoring them shows.
constexpr float kCarriedScale = 0.7f;
constexpr float kCarriedTurn = 30;

// Depth order at height y with the fixture's half height of 5.
int depthOrder(float y) {
  // An object at -1.5 gets |500 + 150| = 650 and one at -4 gets 900, so things standing lower are
  // drawn in front.
  return std::abs(500 - int(y * 100));
}

// Positions come out of float tweens and parent transforms, so they are compared within a
// ten-thousandth of a unit and not exactly.
bool near(const Vec3& a, const Vec3& b) {
  return Vec3::distance(a, b) < 1e-4f;
}

class DropTest : public InteractablesTest {
 protected:
  // Records every placed event of an area: the point and where the object was at that moment.
  struct PlacedRecord {
    std::string point;
    Vec3 objectAt;
  };
  // Listens under this fixture's address and holds the object by reference, so the object must
  // still exist whenever the area raises its event. The position is read inside the callback,
  // which is what lets a test tell an event raised on arrival from one raised at the drop.
  void watch(PlacingObjectData& a, Interactable& object) {
    a.OnObjectPlaced.add(this, [this, &object](engine::GameObject* point) {
      placedEvents.push_back({point ? point->name() : "<none>", object.transform().position()});
    });
  }

  // Makes the object look as the item mover leaves it: no parent, drag layer, carried scale and
  // turn, at `at`.
  void carry(Interactable& object, Vec3 at) {
    // The lift has to come first: with the parent gone, the local scale set below is also the
    // object's scale in the world.
    liftIntoDragLayer(object);
    object.transform().setPosition(at);
    object.transform().setLocalScale(Vec3::one() * kCarriedScale);
    object.transform().setEulerAngles({0, 0, kCarriedTurn});
  }

  std::vector<PlacedRecord> placedEvents;
};

// --- nearest available point ------------------------------------------------------------

TEST_F(DropTest, NearestAvailablePointTable) {
  // Point1 makes the cup itself the child that takes point 1; Generator puts it under an unrelated
  // object, as a freshly dispensed item would be.
  enum class Parent { None, Point1, Generator };
  struct Case {
    const char* name;
    Vec3 p0, p1;  // the object stands at the origin
    bool p0Taken, p1Taken;
    Parent parent;
    int expected;
  };
  // With p0 at 1.5 and p1 at 0.8 from the cup, index 1 wins while it is free and 0 once it is
  // taken. The last row shows that distance has a limit: a free point 150 units away gives -1.
  const Case cases[] = {
      {"nearest free wins", {1.5f, 0, 0}, {0, 0.8f, 0}, false, false, Parent::None, 1},
      {"nearer one taken", {1.5f, 0, 0}, {0, 0.8f, 0}, false, true, Parent::None, 0},
      {"both taken", {1.5f, 0, 0}, {0, 0.8f, 0}, true, true, Parent::None, -1},
      {"equal distances: first listed", {1, 0, 0}, {-1, 0, 0}, false, false, Parent::None, 0},
      {"re-seated keeps its own point", {0.1f, 0, 0}, {0, 0.8f, 0}, false, true, Parent::Point1, 1},
      {"generator's product skips a taken point",
       {1.5f, 0, 0},
       {0, 0.8f, 0},
       false,
       true,
       Parent::Generator,
       0},
      {"generator's product, all taken",
       {1.5f, 0, 0},
       {0, 0.8f, 0},
       true,
       true,
       Parent::Generator,
       -1},
      {"first taken, free one far away", {0, 1, 0}, {150, 0, 0}, true, false, Parent::None, -1},
  };
  for (const Case& c : cases) {
    PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {4, 4}, {c.p0, c.p1});
    engine::GameObject* generator = world.createObject("generator");
    Interactable* cup = item("cup", {0, 0, 0});
    allow(*cup, *shelf);
    engine::Transform& p0 = shelf->arrayOfPoints[0]->transform();
    engine::Transform& p1 = shelf->arrayOfPoints[1]->transform();
    // A point counts as taken when it has a child, so any object under it will do.
    if (c.p0Taken) world.createObject("occupant", &p0);
    // Here the cup is the one taking p1, so no other occupant is made even though p1Taken is set.
    if (c.parent == Parent::Point1) {
      cup->transform().setParent(&p1);
    } else if (c.p1Taken) {
      world.createObject("occupant", &p1);
    }
    if (c.parent == Parent::Generator) cup->transform().setParent(&generator->transform());
    // Done after the parenting, because distances are measured from the cup's place in the world
    // and that must be the origin in every row.
    cup->transform().setPosition({0, 0, 0});

    // The argument is an index into the cup's list of areas, where allow() has just put the shelf
    // first; the result is an index into that area's points, or -1.
    EXPECT_EQ(cup->FindNearestAvailableChildPointInArea(0), c.expected)
        << c.name << ": p0 " << (c.p0Taken ? "taken" : "free") << ", p1 "
        << (c.p1Taken ? "taken" : "free");
    world.destroy(&shelf->gameObject());
    world.destroy(generator);
    world.destroy(&cup->gameObject());
  }
}

TEST_F(DropTest, NearestPointOfAnUnusableEntryIsNone) {
  Interactable* cup = item("cup", {0, 0, 0});
  PlacingObjectData* pointless = area("rug", {0, 0, 0}, {1, 1});
  allow(*cup, *pointless);
  cup->arrayOfAreasToCollideWith.push_back(nullptr);
  // Entry 0 is an area without points, entry 1 is null and entry 7 lies past the end of the list;
  // all three give -1 instead of failing.
  EXPECT_EQ(cup->FindNearestAvailableChildPointInArea(0), -1);
  EXPECT_EQ(cup->FindNearestAvailableChildPointInArea(1), -1);
  EXPECT_EQ(cup->FindNearestAvailableChildPointInArea(7), -1);
}

// --- the outcomes -----------------------------------------------------------------------

// What a drop must leave behind once every tween has finished.
struct Expected {
  const engine::Transform* parent = nullptr;
  Vec3 position;
  // The default stands for a restored scale. Outcomes that leave the object as it was carried have
  // to name kCarriedScale.
  float scale = 1;
  std::string layer = "Default";
  int order = 0;
  std::vector<std::string> sounds;
  const engine::GameObject* lastInteracted = nullptr;
  std::vector<std::string> placedAt;  // points named by placed events, in order
};

class OutcomeTest : public DropTest {
 protected:
  // The cup's start is (-6, 3) with order 10 and no parent; the tests that send it back expect
  // exactly these values. It is 2 units wide, which sets its search reach to 0.5.
  void SetUp() override {
    DropTest::SetUp();
    cup = item("cup", {-6, 3, 0}, 2, 10);
    settle();
  }

  void drop() { cup->InteractedWith(); }
  void dropAndCheck(const char* outcome, const Expected& e) {
    drop();
    settleAndCheck(outcome, e);
  }
  // Kept apart from the drop so that a test can look at the state in between before the tweens run
  // out.
  void settleAndCheck(const char* outcome, const Expected& e) {
    runFor(kSettleSeconds);
    SCOPED_TRACE(outcome);
    engine::Transform& t = cup->transform();
    EXPECT_EQ(t.parent(), e.parent);
    EXPECT_TRUE(near(t.position(), e.position))
        << "expected at " << e.position << ", is at " << t.position();
    EXPECT_TRUE(near(t.localScale(), Vec3::one() * e.scale))
        << "expected scale " << e.scale << ", is " << t.localScale();
    // The cup has a single renderer, so one layer and one order are expected.
    EXPECT_EQ(layers(cup->gameObject()), (std::vector<std::string>{e.layer}));
    EXPECT_EQ(orders(cup->gameObject()), (std::vector<int>{e.order}));
    EXPECT_EQ(played(), e.sounds);
    EXPECT_EQ(cup->lastInteractedWithObject.get(), e.lastInteracted);
    std::vector<std::string> placedAt;
    for (const auto& p : placedEvents) placedAt.push_back(p.point);
    EXPECT_EQ(placedAt, e.placedAt);
  }

  float turn() const { return cup->transform().eulerAngles().z; }

  Interactable* cup = nullptr;
};

TEST_F(OutcomeTest, PointFoundAround) {
  // From (0.9, 0) the first point is about 0.22 away and the second about 1.9, so the cup must
  // choose point 0.
  PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {3, 1}, {{1, 0.2f, 0}, {-1, 0.2f, 0}});
  shelf->arrayOfObjectPlacedSounds = {sound("clink")};
  allow(*cup, *shelf);
  watch(*shelf, *cup);
  settle();
  carry(*cup, {0.9f, 0, 0});

  drop();
  // At once: the point, original scale and rotation, the area's order; the event waits.
  engine::Transform& point = shelf->arrayOfPoints[0]->transform();
  EXPECT_EQ(cup->transform().parent(), &point);
  EXPECT_NEAR(turn(), 0, 1e-3f);
  EXPECT_EQ(orders(cup->gameObject()), (std::vector<int>{40}));
  EXPECT_EQ(layers(cup->gameObject()), (std::vector<std::string>{"Default"}));
  EXPECT_TRUE(placedEvents.empty());
  EXPECT_EQ(engine::Log::instance().count(kInsideAreaLine), 1u);
  EXPECT_EQ(engine::Log::instance().count(kBelowAreaLine), 0u);

  settleAndCheck("point found around", {.parent = &point,
                                        .position = {1, 0.2f, 0},
                                        .order = 40,
                                        .sounds = {"clink"},
                                        .lastInteracted = &shelf->gameObject(),
                                        .placedAt = {"shelf/point0"}});
  ASSERT_EQ(placedEvents.size(), 1u);
  EXPECT_TRUE(near(placedEvents[0].objectAt, {1, 0.2f, 0})) << "raised only once it arrived";
}

// A point that moves while the object glides onto it (a hand of a character carried off at
// once) still ends with the object exactly on it.
TEST_F(OutcomeTest, APointThatMovesDuringTheGlideStillEndsHoldingItsObject) {
  PlacingObjectData* hand = area("hand", {0, 0, 0}, {1, 1}, {{0, 0.1f, 0}});
  allow(*cup, *hand);
  settle();
  carry(*cup, {0.2f, 0, 0});
  drop();
  // Stops partway through the glide, so the hand moves while the cup is still travelling.
  runFor(0.1f);
  hand->transform().setPosition({3, -2, 0});
  runFor(kSettleSeconds);
  EXPECT_EQ(cup->transform().parent(), &hand->arrayOfPoints[0]->transform());
  // The point sits 0.1 above the hand, so with the hand at (3, -2) it is at (3, -1.9). A glide
  // towards the place noted at the drop would have ended at (0, 0.1).
  EXPECT_TRUE(near(cup->transform().position(), {3, -1.9f, 0})) << cup->transform().position();
}

TEST_F(OutcomeTest, PointFoundAroundOnAResettingArea) {
  PlacingObjectData* bin = area("bin", {0, 0, 0}, {3, 1}, {{1, 0, 0}});
  bin->isTouchedObjectReset = true;
  bin->arrayOfObjectPlacedSounds = {sound("whoosh")};
  allow(*cup, *bin);
  watch(*bin, *cup);
  settle();
  carry(*cup, {0.5f, 0, 0});

  drop();
  // Even an area that sends its object away takes it as a child first; the return to the start
  // follows the arrival.
  EXPECT_EQ(cup->transform().parent(), &bin->arrayOfPoints[0]->transform());
  runFor(0.15f);
  EXPECT_LT(cup->transform().localScale().x, 0.9f) << "shrinks on the way";

  // Arrives (the placed event), then shows again at its start.
  settleAndCheck("point found around, area resets", {.parent = nullptr,
                                                     .position = {-6, 3, 0},
                                                     .order = 10,
                                                     .sounds = {"whoosh"},
                                                     .lastInteracted = nullptr,
                                                     .placedAt = {"bin/point0"}});
  EXPECT_NEAR(turn(), 0, 1e-3f);
}

TEST_F(OutcomeTest, PointFoundBelow) {
  PlacingObjectData* table = area("table", {0, -3, 0}, {4, 1}, {{0.5f, -2.8f, 0}});
  table->arrayOfObjectPlacedSounds = {sound("tap")};
  allow(*cup, *table);
  watch(*table, *cup);
  settle();
  // At y = 2 the table at -3 is far beyond the reach of 0.5, so the search around finds nothing
  // and the one below has to.
  carry(*cup, {0, 2, 0});

  dropAndCheck("point found below", {.parent = &table->arrayOfPoints[0]->transform(),
                                     .position = {0.5f, -2.8f, 0},
                                     .order = 40,
                                     .sounds = {"tap"},
                                     .lastInteracted = &table->gameObject(),
                                     .placedAt = {"table/point0"}});
  EXPECT_NEAR(turn(), 0, 1e-3f);
  EXPECT_EQ(engine::Log::instance().count(kBelowAreaLine), 1u);
  EXPECT_EQ(engine::Log::instance().count(kInsideAreaLine), 0u);
  ASSERT_EQ(placedEvents.size(), 1u);
  EXPECT_TRUE(near(placedEvents[0].objectAt, {0.5f, -2.8f, 0}));
}

TEST_F(OutcomeTest, PointFoundBelowOnAResettingAreaStillSetsTheLastArea) {
  PlacingObjectData* chute = area("chute", {0, -3, 0}, {4, 1}, {{0, -3, 0}});
  chute->isTouchedObjectReset = true;
  allow(*cup, *chute);
  settle();
  carry(*cup, {0, 2, 0});
  drop();
  // Read right after the drop, before the cup has arrived and been sent back to its start.
  EXPECT_EQ(cup->lastInteractedWithObject.get(), &chute->gameObject());
  runFor(kSettleSeconds);
  EXPECT_TRUE(near(cup->transform().position(), {-6, 3, 0}));
  EXPECT_TRUE(near(cup->transform().localScale(), Vec3::one()));
}

TEST_F(OutcomeTest, PointlessAreaFoundAround) {
  PlacingObjectData* rug = area("rug", {0, -1, 0}, {4, 2});
  // Areas without points play no placed sound and raise no placed event; both lists stay empty in
  // the expected outcome.
  rug->arrayOfObjectPlacedSounds = {sound("never")};
  allow(*cup, *rug);
  watch(*rug, *cup);
  settle();
  // The rug spans y from -2 to 0, so the cup is let go on it and stays at that spot, with order
  // 500 + 150 = 650.
  carry(*cup, {0.5f, -1.5f, 0});
  dropAndCheck("pointless area around", {.parent = &rug->transform(),
                                         .position = {0.5f, -1.5f, 0},
                                         .scale = 1,
                                         .order = depthOrder(-1.5f),
                                         .lastInteracted = &rug->gameObject()});
  EXPECT_NEAR(turn(), kCarriedTurn, 1e-3f) << "a pointless area keeps the rotation";
  EXPECT_EQ(engine::Log::instance().count(kInsideAreaLine), 1u);
}

TEST_F(OutcomeTest, PointlessAreaFoundBelow) {
  PlacingObjectData* tray = area("tray", {0, -2, 0}, {4, 1});
  allow(*cup, *tray);
  settle();
  carry(*cup, {0.5f, 2, 0});

  drop();
  // The parent is set at the drop, but the layer and the order change only on landing, so the
  // falling cup stays in front of the scene.
  EXPECT_EQ(cup->transform().parent(), &tray->transform());
  runFor(0.2f);
  EXPECT_EQ(layers(cup->gameObject()), (std::vector<std::string>{"Drag_Layer"}))
      << "keeps the drag layer until it lands";
  // The cup keeps its x of 0.5 and comes down to the tray's own height, -2, which gives order 700.
  settleAndCheck("pointless area below", {.parent = &tray->transform(),
                                          .position = {0.5f, -2, 0},
                                          .order = depthOrder(-2),
                                          .lastInteracted = &tray->gameObject()});
  EXPECT_EQ(engine::Log::instance().count(kBelowAreaLine), 1u);
}

TEST_F(OutcomeTest, FloorAround) {
  ground("floor", {0, -3, 0}, {20, 2});
  settle();
  carry(*cup, {2, -2.5f, 0});
  // The floor reaches from -4 to -2, so the cup already stands on it and is not moved. Unlike an
  // area, a floor restores neither scale nor rotation.
  dropAndCheck("floor around", {.parent = nullptr,
                                .position = {2, -2.5f, 0},
                                .scale = kCarriedScale,
                                .order = depthOrder(-2.5f)});
  EXPECT_NEAR(turn(), kCarriedTurn, 1e-3f);
}

TEST_F(OutcomeTest, FloorBelow) {
  ground("floor", {0, -4, 0}, {20, 1});
  settle();
  carry(*cup, {2, 1, 0});
  drop();
  runFor(0.2f);
  EXPECT_EQ(layers(cup->gameObject()), (std::vector<std::string>{"Drag_Layer"}))
      << "keeps the drag layer until it lands";
  // The landing height is the floor object's position, -4, not its upper edge at -3.5.
  settleAndCheck(
      "floor below",
      {.parent = nullptr, .position = {2, -4, 0}, .scale = kCarriedScale, .order = depthOrder(-4)});
}

TEST_F(OutcomeTest, NoDownwardSearchFallsToTheNearestFloorPastAnArea) {
  PlacingObjectData* table = area("table", {0, -1, 0}, {4, 1}, {{0, -1, 0}});
  allow(*cup, *table);
  // The farther floor is made first, so choosing by order of creation instead of by distance would
  // end at -6.
  ground("far floor", {0, -6, 0}, {20, 1});
  ground("near floor", {0, -4, 0}, {20, 1});
  settle();
  // With the flag off, the table straight below is passed over and just floors are looked for.
  cup->isCheckDownwards = false;
  carry(*cup, {1, 2, 0});
  dropAndCheck(
      "no downward search",
      {.parent = nullptr, .position = {1, -4, 0}, .scale = kCarriedScale, .order = depthOrder(-4)});
  EXPECT_EQ(engine::Log::instance().count(kBelowAreaLine), 0u);
}

TEST_F(OutcomeTest, NothingAroundOrBelowJumpsBackToTheStart) {
  // Nothing in this scene can be hit from here, so the last resort applies, and it also restores
  // scale, rotation, layer and order.
  carry(*cup, {30, 30, 0});
  dropAndCheck("nothing", {.parent = nullptr, .position = {-6, 3, 0}, .order = 10});
  EXPECT_NEAR(turn(), 0, 1e-3f);
  EXPECT_FALSE(engine::tween::isTweening(cup->transform())) << "a jump, not a tween";
}

// --- which hits count -------------------------------------------------------------------

TEST_F(OutcomeTest, SearchRadiusIsAQuarterOfTheSpriteWidth) {
  // The cup is 2 units wide: it reaches 0.5 around its position.
  PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {1, 1}, {{0, 0, 0}});
  allow(*cup, *shelf);
  settle();
  carry(*cup, {0.99f, 0, 0});  // the area's edge is 0.49 away
  drop();
  runFor(kSettleSeconds);
  EXPECT_EQ(cup->transform().parent(), &shelf->arrayOfPoints[0]->transform());

  // Also shows that an object can be carried off a point it was placed on. The single log line
  // counted at the end is from the first drop.
  carry(*cup, {1.1f, 0, 0});  // the edge is 0.6 away: out of reach, and nothing below
  drop();
  EXPECT_EQ(cup->transform().parent(), nullptr);
  EXPECT_TRUE(near(cup->transform().position(), {-6, 3, 0}));
  EXPECT_EQ(engine::Log::instance().count(kInsideAreaLine), 1u);
}

TEST_F(OutcomeTest, UnlistedAreaIsNeitherAreaNorFloor) {
  // Even tagged as a floor, an area the cup may not use counts for nothing.
  PlacingObjectData* counter = area("counter", {0, 0, 0}, {4, 4}, {{0, 0, 0}});
  // The tag would make the object a floor if it had no area on it. The area part wins, so the cup
  // neither lands here nor stays.
  counter->gameObject().setTag("Ground");
  settle();
  carry(*cup, {0.5f, 0.5f, 0});
  dropAndCheck("unlisted area", {.parent = nullptr, .position = {-6, 3, 0}, .order = 10});
  EXPECT_EQ(engine::Log::instance().count(kInsideAreaLine), 0u);
}

TEST_F(OutcomeTest, DisabledAreaIsIgnored) {
  PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {4, 4}, {{0, 0, 0}});
  allow(*cup, *shelf);
  settle();
  // Just the area component is switched off, and the test leaves the collider alone, so it is the
  // component's state that must rule the hit out.
  shelf->setEnabled(false);
  carry(*cup, {0.5f, 0.5f, 0});
  dropAndCheck("disabled area", {.parent = nullptr, .position = {-6, 3, 0}, .order = 10});
  EXPECT_EQ(engine::Log::instance().count(kInsideAreaLine), 0u);
}

TEST_F(OutcomeTest, AreaBeatsFloorWhateverTheHitOrder) {
  struct Case {
    const char* name;
    // Puts the floor before or behind the bed at z = 0, which decides the one reported first.
    float floorZ;  // overlap hits come by increasing z
  };
  for (const Case& c : {Case{"floor reported first", -1}, Case{"floor reported last", 1}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* floor = ground("floor", {0, 0, c.floorZ}, {20, 4});
    PlacingObjectData* bed = area("bed", {0, 0, 0}, {4, 4}, {{1, 0, 0}});
    allow(*cup, *bed);
    settle();
    carry(*cup, {0.5f, 0, 0});
    // Repeats the search a drop makes from this spot, with a quarter of the cup's width of 2 as
    // radius, to learn the order of the hits.
    auto hits = world.system<engine::Physics2D>().overlapCircleAll({0.5f, 0}, 0.5f);
    auto at = [&](const engine::GameObject& o) {
      return std::find(hits.begin(), hits.end(), o.getComponent<engine::Collider2D>()) -
             hits.begin();
    };
    // Without this guard both rows could run with the same hit order and prove nothing about the
    // other one.
    ASSERT_EQ(at(*floor) < at(bed->gameObject()), c.floorZ < 0)
        << "the case must set up the hit order it names";

    drop();
    EXPECT_EQ(cup->transform().parent(), &bed->arrayOfPoints[0]->transform());
    // Take the cup out before the bed goes, or it would go with it.
    engine::tween::kill(cup->transform());
    cup->transform().setParent(nullptr);
    // The list still names the bed about to be destroyed; the next row has to start with its own
    // bed alone.
    cup->arrayOfAreasToCollideWith.clear();
    world.destroy(floor);
    world.destroy(&bed->gameObject());
    settle();
  }
}

TEST_F(OutcomeTest, FullAreaGoesOnWithTheNextListedArea) {
  PlacingObjectData* full = area("full", {0, 0, 0}, {4, 4}, {{0, 0, 0}});
  world.createObject("occupant", &full->arrayOfPoints[0]->transform());
  PlacingObjectData* spare = area("spare", {0, 0, 0}, {4, 4}, {{2, 0, 0}});
  allow(*cup, *full);
  allow(*cup, *spare);
  settle();
  carry(*cup, {0.5f, 0, 0});
  drop();
  EXPECT_EQ(cup->transform().parent(), &spare->arrayOfPoints[0]->transform());
  // The line is logged for every listed area found around the cup, full or not, so two lines show
  // that both were tried.
  EXPECT_EQ(engine::Log::instance().count(kInsideAreaLine), 2u);
}

TEST_F(OutcomeTest, FullAreaOverTheFloorLeavesTheObjectOnTheFloor) {
  PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {4, 4}, {{1.5f, 0, 0}, {0, 0.8f, 0}});
  // Both points get an occupant, so the shelf is found but has nowhere to put the cup.
  for (auto& point : shelf->arrayOfPoints) world.createObject("occupant", &point->transform());
  allow(*cup, *shelf);
  ground("floor", {0, 0, 0}, {20, 4});
  settle();
  carry(*cup, {0, 0, 0});
  // The floor takes over where the full area could not: the cup stays where it was let go, keeps
  // its carried scale and gets order 500.
  dropAndCheck(
      "full area over the floor",
      {.parent = nullptr, .position = {0, 0, 0}, .scale = kCarriedScale, .order = depthOrder(0)});
}

// --- the implementer's cases ------------------------------------------------------------

TEST_F(OutcomeTest, GeneratorsProductNeverTakesAnOccupiedPoint) {
  PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {4, 4}, {{0, 0, 0}});
  engine::GameObject* occupant =
      world.createObject("occupant", &shelf->arrayOfPoints[0]->transform());
  ground("floor", {0, -3, 0}, {20, 1});
  engine::GameObject* generator = world.createObject("generator");
  allow(*cup, *shelf);
  settle();
  // Not carried: the cup drops straight from under the generator, so its parent is not null as it
  // is after a pick-up.
  cup->transform().setParent(&generator->transform());
  cup->transform().setPosition({0, 0, 0});

  drop();
  runFor(kSettleSeconds);
  // One child means that the occupant is still alone on the point. Its parent is checked as well,
  // so it cannot have been pushed out in exchange for the cup.
  EXPECT_EQ(shelf->arrayOfPoints[0]->transform().childCount(), 1u);
  EXPECT_EQ(occupant->transform().parent(), &shelf->arrayOfPoints[0]->transform());
  EXPECT_EQ(cup->transform().parent(), &generator->transform()) << "it fell, parent unchanged";
  EXPECT_TRUE(near(cup->transform().position(), {0, -3, 0}));
}

TEST_F(OutcomeTest, FallWithoutAFloorWithinReachGoesBackToTheStart) {
  struct Case {
    const char* name;
    std::optional<float> floorY;
  };
  for (const Case& c : {Case{"no floor at all", std::nullopt}, Case{"floor 100 units down", -97}}) {
    SCOPED_TRACE(c.name);
    // Each row expects its message exactly once, so the line from the row before has to go first.
    engine::Log::instance().clear();
    engine::GameObject* floor = c.floorY ? ground("abyss", {0, *c.floorY, 0}, {20, 1}) : nullptr;
    settle();
    // Turns off the search for areas, so the drop leads to the plain fall that this test is about.
    cup->isCheckDownwards = false;
    // From y = 3 the floor at -97 is 100 units down, which already counts as out of reach and ends
    // like having no floor.
    carry(*cup, {0, 3, 0});
    drop();
    runFor(kSettleSeconds);
    EXPECT_EQ(cup->transform().parent(), nullptr);
    EXPECT_TRUE(near(cup->transform().position(), {-6, 3, 0}));
    EXPECT_EQ(layers(cup->gameObject()), (std::vector<std::string>{"Default"}));
    EXPECT_EQ(orders(cup->gameObject()), (std::vector<int>{10}));
    EXPECT_EQ(engine::Log::instance().count(
                  "Interactable \"cup\" found no floor below it and went back to its start"),
              1u);
    if (floor) world.destroy(floor);
  }
}

TEST_F(OutcomeTest, StandingCheckKeepsAnObjectAlreadyOnTheFloor) {
  ground("floor", {0, -3, 0}, {20, 2});
  ground("lower floor", {0, -8, 0}, {20, 1});
  settle();
  // The first floor spans y from -4 to -2, so the cup stands within it, half a unit above the
  // floor object's own position.
  carry(*cup, {1, -2.5f, 0});
  // Passing true asks first whether the cup already stands on a floor. It does, so it stays at
  // -2.5 and just gets the order for that height, 750.
  cup->DetectNearestGround(true);
  runFor(kSettleSeconds);
  EXPECT_TRUE(near(cup->transform().position(), {1, -2.5f, 0}));
  EXPECT_EQ(orders(cup->gameObject()), (std::vector<int>{depthOrder(-2.5f)}));

  cup->DetectNearestGround(false);  // without the check it falls to the floor object's height
  runFor(kSettleSeconds);
  EXPECT_TRUE(near(cup->transform().position(), {1, -3, 0}));
}

// --- tweens outliving their target ------------------------------------------------------

TEST_F(OutcomeTest, AreaRemovedDuringTheGlideRaisesNothing) {
  PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {3, 1}, {{1, 0, 0}});
  allow(*cup, *shelf);
  watch(*shelf, *cup);
  settle();
  carry(*cup, {0.5f, 0, 0});
  drop();
  world.destroy(shelf);  // the component only: the point and the cup stay
  runFor(kSettleSeconds);
  EXPECT_TRUE(placedEvents.empty());
  // The glide belongs to the cup and finishes without the area; only the event, which the area
  // would have raised, is missing.
  EXPECT_TRUE(near(cup->transform().position(), {1, 0, 0}));
}

TEST_F(OutcomeTest, PointDestroyedDuringTheGlideTakesItsObjectQuietly) {
  PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {3, 1}, {{1, 0, 0}});
  // Adds the shrinking and the return to the start to what would follow the glide, so more steps
  // have to cope with an object that is gone.
  shelf->isTouchedObjectReset = true;
  allow(*cup, *shelf);
  watch(*shelf, *cup);
  settle();
  carry(*cup, {0.5f, 0, 0});
  // The reference turns false once its object is destroyed, so the test can ask about the cup
  // afterwards without touching the fixture's raw pointer, which dangles by then.
  engine::Ref<Interactable> held = cup;
  drop();
  runFor(0.1f);
  world.destroy(shelf->arrayOfPoints[0].get());
  runFor(kSettleSeconds);
  EXPECT_FALSE(held) << "the point took its child with it";
  EXPECT_TRUE(placedEvents.empty());
}

// --- animations -------------------------------------------------------------------------

TEST_F(OutcomeTest, AnimationToTriggerMakesTheAreaPlayAndHoldsTheObjectOnThePoint) {
  PlacingObjectData* swing = area("swing", {0, 0, 0}, {3, 1}, {{1, 0, 0}});
  engine::Ref<engine::AnimationClip> sway = animation("sway");
  engine::Animator* animator = addAnimator(swing->gameObject(), {animation("still"), sway});
  // The area's object is an interactable as well, so the drop can forbid it to change its
  // animation while it holds the cup.
  auto* swingItem = swing->gameObject().addComponent<Interactable>();
  allow(*cup, *swing);
  watch(*swing, *cup);
  // The clip is named by the dropped cup but belongs to the animator of the area, and that is the
  // one that plays it.
  cup->animationToTrigger = sway;
  settle();
  carry(*cup, {0.5f, 0, 0});

  drop();
  // No frame has run yet, so the cup was put on the point directly instead of gliding there as in
  // the other point drops.
  EXPECT_TRUE(near(cup->transform().position(), {1, 0, 0})) << "sits on the point at once";
  EXPECT_FALSE(swingItem->isAllowToChangeAnimation);
  EXPECT_EQ(cup->lastInteractedWithObject.get(), &swing->gameObject());
  runFor(kSettleSeconds);
  EXPECT_EQ(animator->currentStateName(), "sway");
  EXPECT_TRUE(placedEvents.empty()) << "the glide was stopped before its end";
  // A stopped glide kept alive would be one more tween for the scene's life per such drop.
  EXPECT_FALSE(engine::tween::isTweening(cup->transform())) << "nothing is left of the glide";
}

TEST_F(OutcomeTest, ClipToPlayAnimatesTheObject) {
  PlacingObjectData* bed = area("bed", {0, 0, 0}, {3, 1}, {{1, 0, 0}});
  engine::Ref<engine::AnimationClip> sleep = animation("sleep");
  // The other way round from the test above: here the area names the clip and the cup's own
  // animator plays it.
  bed->clipToPlay = sleep;
  engine::Animator* animator = addAnimator(cup->gameObject(), {animation("awake"), sleep});
  cup->animationToTrigger = animation("ignored");  // clipToPlay takes precedence
  allow(*cup, *bed);
  watch(*bed, *cup);
  settle();
  carry(*cup, {0.5f, 0, 0});
  drop();
  runFor(kSettleSeconds);
  EXPECT_EQ(animator->currentStateName(), "sleep");
  // The glide runs to its end here, so the placed event comes, unlike with animationToTrigger.
  EXPECT_EQ(placedEvents.size(), 1u);
}

// --- re-seating -------------------------------------------------------------------------

TEST_F(OutcomeTest, ReSeatedObjectKeepsItsOwnOccupiedPoint) {
  PlacingObjectData* shelf = area("shelf", {0, 0, 0}, {4, 1}, {{0.2f, 0, 0}, {1, 0, 0}});
  allow(*cup, *shelf);
  watch(*shelf, *cup);
  settle();
  // As the saved-scene loader leaves it: a child of the farther point.
  cup->transform().setParent(&shelf->arrayOfPoints[1]->transform());
  // Puts the cup exactly on point 1, at x = 1. It is not carried first, since the lift would
  // remove the parent by which the point is known as its own.
  cup->transform().setLocalPosition({});
  drop();
  runFor(kSettleSeconds);
  // If the cup's own presence made point 1 count as taken, it would have moved to the free point
  // at x = 0.2.
  EXPECT_EQ(cup->transform().parent(), &shelf->arrayOfPoints[1]->transform());
  ASSERT_EQ(placedEvents.size(), 1u);
  EXPECT_EQ(placedEvents[0].point, "shelf/point1");
}

}  // namespace
}  // namespace game::interactables_test

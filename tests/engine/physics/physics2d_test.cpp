#include "engine/physics/physics2d.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using testing_physics::names;
using testing_physics::PhysicsScene;
using Names = std::vector<std::string>;

// A small scene whose answers are worked out by hand:
//   box     centre (0,0), 2 x 2          -> x, y in [-1, 1]
//   ball    circle at (5,0), radius 1, z = -1
//   ell     concave L at (0,5): [0,3] x [5,6] joined to [0,1] x [5,8]; (2,7) is in its box only
//   off     box at (10,0), disabled      -> never seen
//   hidden  box at (10,5) on an inactive object
//   shy     box at (-5,0) on the ignore-raycast layer
class QueryTest : public ::testing::Test {
 protected:
  QueryTest() {
    s.box("box", {0, 0, 0}, {2, 2});
    s.circle("ball", {5, 0, -1}, 1);
    s.polygon("ell", {0, 5, 0}, {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    s.box("off", {10, 0, 0}, {2, 2})->setEnabled(false);
    s.box("hidden", {10, 5, 0}, {2, 2})->gameObject().setActive(false);
    s.box("shy", {-5, 0, 0}, {2, 2})->gameObject().setLayer(layers::kIgnoreRaycast);
  }
  Physics2D& physics() { return s.physics(); }

  PhysicsScene s;
};

struct CircleCase {
  Vec2 centre;
  float radius;
  int mask;
  Names expected;
};

TEST_F(QueryTest, OverlapCircleAllFindsExactShapesSortedByDepth) {
  const CircleCase cases[] = {
      {{0, 0}, 0.1f, layers::kDefaultQueryMask, {"box"}},
      // Reaches the box (1.5 away) and the ball's rim (1.5 away); the ball is nearer the camera.
      {{2.5f, 0}, 1.6f, layers::kDefaultQueryMask, {"ball", "box"}},
      {{2.5f, 0}, 1.4f, layers::kDefaultQueryMask, {}},
      // Inside the L's box but 1 unit from its outline.
      {{2, 7}, 0.9f, layers::kDefaultQueryMask, {}},
      {{2, 7}, 1.1f, layers::kDefaultQueryMask, {"ell"}},
      // Touching counts.
      {{2, 0}, 1.0f, layers::kDefaultQueryMask, {"box"}},
      {{10, 0}, 1, layers::kDefaultQueryMask, {}},
      {{10, 5}, 1, layers::kDefaultQueryMask, {}},
      {{-5, 0}, 0.5f, layers::kDefaultQueryMask, {}},
      {{-5, 0}, 0.5f, layers::kAllLayers, {"shy"}},
      {{-5, 0}, 0.5f, 1 << layers::kIgnoreRaycast, {"shy"}},
      {{-5, 0}, 0.5f, 1 << layers::kDefault, {}},
      {{0, 0}, 0.5f, 1 << layers::kInteractableObject, {}},
  };
  for (const CircleCase& c : cases) {
    EXPECT_EQ(names(physics().overlapCircleAll(c.centre, c.radius, c.mask)), c.expected)
        << "circle at " << c.centre << " radius " << c.radius << " mask " << c.mask;
  }
}

TEST_F(QueryTest, SingleOverlapIsTheLowestZ) {
  Collider2D* one = physics().overlapCircle({2.5f, 0}, 1.6f);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->gameObject().name(), "ball");
  EXPECT_EQ(physics().overlapCircle({2, 7}, 0.5f), nullptr);
}

TEST(QueryOrderTest, DepthFirstThenCreationOrder) {
  PhysicsScene s;
  s.box("a", {0, 0, 0}, {1, 1});
  s.box("b", {0, 0, -1}, {1, 1});
  s.box("c", {0, 0, 0}, {1, 1});
  s.box("d", {0, 0, 2}, {1, 1});
  EXPECT_EQ(names(s.physics().overlapCircleAll({0, 0}, 0.1f)), (Names{"b", "a", "c", "d"}));
  EXPECT_EQ(names(s.physics().overlapPointAll({0, 0})), (Names{"b", "a", "c", "d"}));
  EXPECT_EQ(s.physics().overlapCircle({0, 0}, 0.1f)->gameObject().name(), "b");
}

TEST_F(QueryTest, OverlapPointIsInclusiveAndExact) {
  const std::pair<Vec2, Names> cases[] = {
      {{0.5f, 7.5f}, {"ell"}}, {{2, 7}, {}},      {{1, 1}, {"box"}}, {{1.0001f, 0}, {}},
      {{5, 1}, {"ball"}},      {{5, 1.001f}, {}}, {{10, 0}, {}},     {{-5, 0}, {}},
  };
  for (const auto& [point, expected] : cases) {
    EXPECT_EQ(names(physics().overlapPointAll(point)), expected) << "point " << point;
  }
  EXPECT_EQ(physics().overlapPoint({-5, 0}, layers::kAllLayers)->gameObject().name(), "shy");
}

struct Hit {
  std::string name;
  float distance;
  Vec2 normal;
};

std::string describeHits(const std::vector<RaycastHit2D>& hits) {
  std::ostringstream os;
  for (const auto& h : hits) {
    os << h.collider->gameObject().name() << "@" << h.distance << " n" << h.normal << " p"
       << h.point << "; ";
  }
  return os.str();
}

void expectHits(const std::vector<RaycastHit2D>& hits, const std::vector<Hit>& expected,
                const std::string& what, float tolerance = 1e-4f) {
  SCOPED_TRACE(what + " -> " + describeHits(hits));
  ASSERT_EQ(hits.size(), expected.size());
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].collider->gameObject().name(), expected[i].name) << "hit " << i;
    EXPECT_NEAR(hits[i].distance, expected[i].distance, tolerance) << "hit " << i;
    EXPECT_NEAR(hits[i].normal.x, expected[i].normal.x, 1e-4f) << "hit " << i;
    EXPECT_NEAR(hits[i].normal.y, expected[i].normal.y, 1e-4f) << "hit " << i;
  }
}

TEST_F(QueryTest, RaycastAllMatchesHandWorkedHits) {
  const float inf = Physics2D::kInfinity;
  struct RayCase {
    Vec2 origin, direction;
    float distance;
    int mask;
    std::vector<Hit> expected;
  };
  const RayCase cases[] = {
      // Starts inside the box: met at 0, facing back along the ray; the ball's rim at x = 4.
      {{0, 0}, {1, 0}, inf, layers::kDefaultQueryMask, {{"box", 0, {-1, 0}}, {"ball", 4, {-1, 0}}}},
      // Down the L's upright, then onto the box's top.
      {{0.5f, 10},
       {0, -1},
       inf,
       layers::kDefaultQueryMask,
       {{"ell", 2, {0, 1}}, {"box", 9, {0, 1}}}},
      // Down through the L's notch onto its foot only.
      {{2, 10}, {0, -3}, inf, layers::kDefaultQueryMask, {{"ell", 4, {0, 1}}}},
      // A length limit, inclusive.
      {{0.5f, 10}, {0, -1}, 5, layers::kDefaultQueryMask, {{"ell", 2, {0, 1}}}},
      {{0.5f, 10}, {0, -1}, 9, layers::kDefaultQueryMask, {{"ell", 2, {0, 1}}, {"box", 9, {0, 1}}}},
      // The ignore-raycast box is passed over unless asked for; disabled and hidden never.
      {{-10, 0},
       {1, 0},
       inf,
       layers::kDefaultQueryMask,
       {{"box", 9, {-1, 0}}, {"ball", 14, {-1, 0}}}},
      {{-10, 0},
       {1, 0},
       inf,
       layers::kAllLayers,
       {{"shy", 4, {-1, 0}}, {"box", 9, {-1, 0}}, {"ball", 14, {-1, 0}}}},
      {{10, 10}, {0, -1}, inf, layers::kAllLayers, {}},
      // Onto the circle from above, and a ray that starts inside the concave polygon.
      {{5, 5}, {0, -1}, inf, layers::kDefaultQueryMask, {{"ball", 4, {0, 1}}}},
      {{0.5f, 5.5f}, {0, 1}, 1, layers::kDefaultQueryMask, {{"ell", 0, {0, -1}}}},
      // Pointing away from everything.
      {{0, 20}, {0, 1}, inf, layers::kAllLayers, {}},
  };
  for (const RayCase& c : cases) {
    std::ostringstream what;
    what << "ray from " << c.origin << " along " << c.direction << " for " << c.distance;
    expectHits(physics().raycastAll(c.origin, c.direction, c.distance, c.mask), c.expected,
               what.str());
  }
}

TEST_F(QueryTest, RayHitPointsAndFractions) {
  auto hits = physics().raycastAll({0.5f, 10}, {0, -2}, 10);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0].point.x, 0.5f, 1e-5f);
  EXPECT_NEAR(hits[0].point.y, 8, 1e-5f);
  EXPECT_NEAR(hits[0].fraction, 0.2f, 1e-5f);
  EXPECT_NEAR(hits[1].point.y, 1, 1e-5f);
  auto inside = physics().raycastAll({0, 0}, {0, 1});
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(inside[0].point, (Vec2{0, 0}));
  EXPECT_EQ(inside[0].fraction, 0.0f);
  ASSERT_TRUE(physics().raycast({0.5f, 10}, {0, -1}).has_value());
  EXPECT_EQ(physics().raycast({0.5f, 10}, {0, -1})->collider->gameObject().name(), "ell");
}

TEST(RaycastTest, SemanticsCheckBoxContainingOriginThenFarBox) {
  PhysicsScene s;
  s.box("box 1", {0, 0, 0}, {2, 2});     // x in [-1, 1]
  s.box("box 2", {3.5f, 0, 0}, {1, 2});  // x in [3, 4]
  expectHits(s.physics().raycastAll({0, 0}, {1, 0}), {{"box 1", 0, {-1, 0}}, {"box 2", 3, {-1, 0}}},
             "semantics check");
}

TEST(RaycastTest, EndlessRayStaysPreciseFarAway) {
  PhysicsScene s;
  s.box("near", {0, 0, 0}, {2, 2});
  s.circle("far ball", {0, -5000, 0}, 0.5f);
  // An origin far out holds only about 0.01 of precision itself.
  expectHits(s.physics().raycastAll({0, 20000}, {0, -1}),
             {{"near", 19999, {0, 1}}, {"far ball", 24999.5f, {0, 1}}}, "far ray", 0.02f);
  expectHits(s.physics().raycastAll({0.25f, 1000}, {0, -1}),
             {{"near", 999, {0, 1}}, {"far ball", 5999.567f, {0.5f, 0.8660254f}}}, "grazing",
             2e-3f);
}

TEST(RaycastTest, TiesAtTheSameDistanceFollowCreationOrder) {
  PhysicsScene s;
  s.box("first", {2, 0.5f, 0}, {2, 1});
  s.box("second", {2, -0.5f, 0}, {2, 1});
  auto hits = s.physics().raycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "first");
  EXPECT_EQ(hits[1].collider->gameObject().name(), "second");
}

TEST(QuerySyncTest, TransformsMovedByCodeAreSeenWithoutAStep) {
  PhysicsScene s;
  BoxCollider2D* box = s.box("box", {0, 0, 0}, {2, 2});
  Transform& t = box->transform();
  Physics2D& p = s.physics();
  ASSERT_EQ(names(p.overlapPointAll({0, 0})), Names{"box"});

  t.setPosition({20, 0, 0});
  EXPECT_TRUE(p.overlapPointAll({0, 0}).empty());
  EXPECT_EQ(names(p.overlapPointAll({20.9f, 0})), Names{"box"});

  t.setLocalScale({3, 1, 1});  // now x in [17, 23]
  EXPECT_EQ(names(p.overlapPointAll({22.9f, 0})), Names{"box"});
  EXPECT_NEAR(p.raycastAll({30, 0}, {-1, 0}).at(0).distance, 7.0f, 1e-4f);

  t.setLocalScale({1, 1, 1});
  t.setEulerAngles({0, 0, 45});  // a diamond reaching sqrt(2) along the axes
  EXPECT_EQ(names(p.overlapPointAll({21.35f, 0})), Names{"box"});
  EXPECT_TRUE(p.overlapPointAll({20.9f, 0.9f}).empty());

  // Moving a parent moves the child's shape too.
  GameObject* parent = s.object("parent", {0, 0, 0});
  t.setParent(&parent->transform());
  parent->transform().setPosition({-20, 0, 0});
  EXPECT_EQ(names(p.overlapPointAll({0, 0})), Names{"box"});
  EXPECT_TRUE(p.overlapPointAll({20, 0}).empty());
  EXPECT_EQ(s.world.time().frameCount, 0);  // no frame, so no physics step, ran
}

// Queries skip colliders whose transforms did not move since the last sync. A move must still
// count when something else (a renderer, a tween) has read the new placement before the query.
TEST(QuerySyncTest, MovesAlreadyReadElsewhereAreSeenAndUnmovedCollidersStay) {
  PhysicsScene s;
  BoxCollider2D* box = s.box("box", {0, 0, 0}, {2, 2});
  s.box("still", {5, 0, 0}, {2, 2});
  GameObject* parent = s.object("parent", {0, 10, 0});
  s.object("child", {0, 10, 0}, &parent->transform())->addComponent<BoxCollider2D>()->size = {2, 2};
  Physics2D& p = s.physics();
  ASSERT_EQ(names(p.overlapPointAll({0, 0})), Names{"box"});
  ASSERT_EQ(names(p.overlapPointAll({0, 10})), Names{"child"});

  box->transform().setPosition({20, 0, 0});
  parent->transform().setPosition({-20, 10, 0});
  (void)box->transform().position();
  (void)parent->transform().children().front()->position();
  EXPECT_TRUE(p.overlapPointAll({0, 0}).empty());
  EXPECT_EQ(names(p.overlapPointAll({20, 0})), Names{"box"});
  EXPECT_TRUE(p.overlapPointAll({0, 10}).empty());
  EXPECT_EQ(names(p.overlapPointAll({-20, 10})), Names{"child"});
  EXPECT_EQ(names(p.overlapPointAll({5, 0})), Names{"still"});
}

// A query re-reads only the colliders whose transforms moved, as the world hands the moves
// out. Every kind of move between two queries must be seen, moves waiting for a collider that
// left or was freed must leave nothing behind, and nothing else may be disturbed.
TEST(QuerySyncTest, EveryKindOfMoveBetweenQueriesIsSeen) {
  PhysicsScene s;
  Physics2D& p = s.physics();
  auto at = [&](Vec2 point) {
    std::string out;
    for (const std::string& n : names(p.overlapPointAll(point))) out += n + " ";
    return out;
  };
  BoxCollider2D* cup = s.box("cup", {0, 0, 0}, {1, 1});
  GameObject* shelf = s.object("shelf", {10, 0, 0});
  s.object("book", {10, 0, 0}, &shelf->transform())->addComponent<BoxCollider2D>();
  GameObject* house = s.object("house", {0, 20, 0});
  GameObject* room = s.object("room", {0, 20, 0}, &house->transform());
  s.object("lamp", {0, 20, 0}, &room->transform())->addComponent<BoxCollider2D>();
  BoxCollider2D* twinBox = s.box("twin", {-10, 0, 0}, {1, 1});
  twinBox->gameObject().addComponent<CircleCollider2D>()->radius = 0.5f;
  BoxCollider2D* still = s.box("still", {30, 0, 0}, {1, 1});
  ASSERT_EQ(at({0, 20}), "lamp ");
  ASSERT_EQ(at({-10, 0}), "twin twin ");

  house->transform().setPosition({5, 20, 0});
  EXPECT_EQ(at({5, 20}), "lamp ") << "a grandparent's move reaches the grandchild";
  EXPECT_EQ(at({0, 20}), "");
  room->transform().setLocalScale({3, 1, 1});
  EXPECT_EQ(at({6.4f, 20}), "lamp ") << "and so does a parent's scale";

  cup->transform().setParent(&shelf->transform());
  shelf->transform().setPosition({10, 5, 0});
  EXPECT_EQ(at({0, 5}), "cup ") << "re-parented, then carried along with its new parent";
  EXPECT_EQ(at({10, 5}), "book ");

  twinBox->setEnabled(false);
  twinBox->transform().setPosition({-10, 3, 0});
  EXPECT_EQ(at({-10, 3}), "twin ") << "the other collider of the object still follows";
  twinBox->setEnabled(true);
  EXPECT_EQ(at({-10, 3}), "twin twin ") << "one back in the simulation is where it is now";

  shelf->transform().setPosition({10, -5, 0});
  s.world.destroy(shelf);
  EXPECT_EQ(at({10, -5}), "") << "moved, then destroyed: gone at once";
  s.frames(1);
  EXPECT_EQ(at({10, -5}), "");
  EXPECT_EQ(at({30, 0}), "still ");
  still->transform().setPosition({30, 0, 0});  // the place it has: nothing to re-read
  EXPECT_EQ(at({30, 0}), "still ");
}

// Colliders that leave keep no slot: a whole scene's worth leaving in one frame must leave the
// others, and those that come after, exactly where they are.
TEST(QuerySyncTest, ManyCollidersLeavingAtOnceLeaveTheOthersInPlace) {
  PhysicsScene s;
  Physics2D& p = s.physics();
  std::vector<BoxCollider2D*> row;
  for (int i = 0; i < 40; ++i)
    row.push_back(s.box("box" + std::to_string(i), {float(i) * 2, 0, 0}, {1, 1}));
  ASSERT_EQ(p.raycastAll({-5, 0}, {1, 0}).size(), 40u);
  for (int i = 0; i < 40; i += 2) s.world.destroy(&row[size_t(i)]->gameObject());
  row[1]->setEnabled(false);
  EXPECT_EQ(p.raycastAll({-5, 0}, {1, 0}).size(), 19u);
  s.frames(1);
  for (int i = 0; i < 40; i += 2) s.box("new" + std::to_string(i), {float(i) * 2, 0, 0}, {1, 1});
  row[1]->setEnabled(true);
  std::vector<RaycastHit2D> hits = p.raycastAll({-5, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    const std::string want = (i % 2 ? "box" : "new") + std::to_string(i);
    EXPECT_EQ(hits[size_t(i)].collider->gameObject().name(), want) << "hit " << i;
  }
}

TEST(QuerySyncTest, FieldSettersAreSeenAtOnceAndPlainWritesAtTheNextStep) {
  PhysicsScene s;
  BoxCollider2D* box = s.box("box", {0, 0, 0}, {2, 2});
  CircleCollider2D* ball = s.circle("ball", {10, 0, 0}, 0.5f);
  Physics2D& p = s.physics();
  EXPECT_TRUE(p.overlapPointAll({2.5f, 0}).empty());
  box->setSize({6, 2});
  EXPECT_EQ(names(p.overlapPointAll({2.5f, 0})), Names{"box"});
  box->setOffset({-3, 0});
  EXPECT_TRUE(p.overlapPointAll({2.5f, 0}).empty());
  ball->radius = 2;
  s.frames(1);
  EXPECT_EQ(names(p.overlapPointAll({11.5f, 0})), Names{"ball"});
}

TEST(QuerySyncTest, DisabledInactiveAndDestroyedCollidersLeaveAndComeBack) {
  PhysicsScene s;
  BoxCollider2D* box = s.box("box", {0, 0, 0}, {2, 2});
  Physics2D& p = s.physics();
  ASSERT_EQ(p.overlapPointAll({0, 0}).size(), 1u);
  box->setEnabled(false);
  EXPECT_TRUE(p.overlapPointAll({0, 0}).empty());
  EXPECT_TRUE(p.raycastAll({-5, 0}, {1, 0}).empty());
  box->setEnabled(true);
  EXPECT_EQ(p.overlapPointAll({0, 0}).size(), 1u);

  GameObject* parent = s.object("parent", {0, 0, 0});
  box->transform().setParent(&parent->transform());
  parent->setActive(false);
  EXPECT_TRUE(p.overlapCircleAll({0, 0}, 3).empty());
  parent->setActive(true);
  EXPECT_EQ(p.overlapCircleAll({0, 0}, 3).size(), 1u);

  s.world.destroy(&box->gameObject());
  EXPECT_TRUE(p.overlapPointAll({0, 0}).empty());  // gone at once, freed at the frame's end
  s.frames(1);
  EXPECT_TRUE(p.overlapPointAll({0, 0}).empty());
}

TEST(QuerySyncTest, TriggersAreReported) {
  PhysicsScene s;
  s.circle("zone", {0, 0, 0}, 1)->isTrigger = true;
  EXPECT_EQ(names(s.physics().overlapPointAll({0.5f, 0})), Names{"zone"});
  EXPECT_EQ(s.physics().raycastAll({-3, 0}, {1, 0}).size(), 1u);
}

TEST(QuerySyncTest, CopiesOfATemplateGetTheirOwnShapes) {
  PhysicsScene s;
  BoxCollider2D* original = s.box("crate", {0, 0, 0}, {1, 1});
  GameObject* copy = s.world.instantiate(original->gameObject(), {5, 0, 0}, Quat::identity());
  ASSERT_NE(copy->getComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(names(s.physics().overlapPointAll({5, 0})), Names{"crate"});
  EXPECT_EQ(s.physics().overlapPoint({5, 0})->gameObject().getComponent<BoxCollider2D>(),
            copy->getComponent<BoxCollider2D>());
  EXPECT_EQ(s.physics().overlapPointAll({0, 0}).size(), 1u);
}

TEST(QuerySyncTest, WorldTornDownWithCollidersStillListedIsSafe) {
  auto s = std::make_unique<PhysicsScene>();
  s->box("box", {0, 0, 0}, {1, 1});
  s->body(s->circle("ball", {0, 3, 0}, 0.5f));
  s->frames(3);
  s.reset();  // systems go before objects; nothing may reach the freed simulation
  SUCCEED();
}

}  // namespace
}  // namespace engine

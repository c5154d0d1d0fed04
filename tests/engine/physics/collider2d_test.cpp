/*
 * Checks 2D colliders from the outside, through their world bounds and through physics queries on
 * a small scene. Tests change a collider's fields or transform and query at once, so such changes
 * must take effect without an explicit refresh. Several tests also compare the complete log, which
 * means an additional or repeated message fails them just as a missing one does. The last test
 * fixes the field names and kinds that scene files rely on.
 */
#include "engine/physics/collider2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using testing_physics::names;
using testing_physics::PhysicsScene;
using Names = std::vector<std::string>;

// The label is attached to each failure, since one test calls this for several shapes.
void expectBounds(const Bounds& b, Vec3 centre, Vec3 extents, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(b.center.x, centre.x, 1e-4f);
  EXPECT_NEAR(b.center.y, centre.y, 1e-4f);
  EXPECT_NEAR(b.center.z, centre.z, 1e-6f);
  EXPECT_NEAR(b.extents.x, extents.x, 1e-4f);
  EXPECT_NEAR(b.extents.y, extents.y, 1e-4f);
  EXPECT_NEAR(b.extents.z, extents.z, 1e-6f);
}

TEST(ColliderBoundsTest, WorldBoxAfterOffsetScaleAndRotation) {
  PhysicsScene s;
  // Local x in [-0.5, 1.5], y in [-0.5, 0.5]; scaled x2 in x; turned 90; moved to (3, 4).
  BoxCollider2D* box = s.box("box", {3, 4, 0.5f}, {2, 1});
  box->offset = {0.5f, 0};
  box->transform().setLocalScale({2, 1, 1});
  box->transform().setEulerAngles({0, 0, 90});
  // The offset 0.5 doubles to 1 and the turn points it along +y, so the centre moves from (3, 4)
  // to (3, 5). The half size (1, 0.5) becomes (2, 0.5) by scale and (0.5, 2) by the turn.
  expectBounds(box->bounds(), {3, 5, 0.5f}, {0.5f, 2, kColliderHalfDepth}, "box");

  // A circle stays round, sized by the larger scale.
  CircleCollider2D* ball = s.circle("ball", {0, 0, 0}, 0.5f);
  ball->offset = {1, 0};
  ball->transform().setLocalScale({2, 3, 1});
  // The offset follows the scale of its own axis, 1 x 2 = 2, while the radius takes the larger
  // one, 0.5 x 3 = 1.5.
  expectBounds(ball->bounds(), {2, 0, 0}, {1.5f, 1.5f, kColliderHalfDepth}, "circle");

  // Mirrored: extents stay positive.
  BoxCollider2D* flipped = s.box("flipped", {1, 1, 0}, {2, 4});
  flipped->transform().setLocalScale({-1, 1, 1});
  expectBounds(flipped->bounds(), {1, 1, 0}, {1, 2, kColliderHalfDepth}, "mirrored");

  PolygonCollider2D* ell =
      s.polygon("ell", {0, 5, 0}, {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  expectBounds(ell->bounds(), {1.5f, 6.5f, 0}, {1.5f, 1.5f, kColliderHalfDepth}, "polygon");

  // Under a moved parent.
  GameObject* parent = s.object("parent", {10, 0, -2});
  box->transform().setParent(&parent->transform(), false);
  // Position, rotation and scale are all set anew after the change of parent, so the expected box
  // rests on the parent's place and the offset alone: 10 + 0.5 in x, and z from the parent.
  box->transform().setLocalPosition({0, 0, 0});
  box->transform().setLocalRotation(Quat::identity());
  box->transform().setLocalScale({1, 1, 1});
  expectBounds(box->bounds(), {10.5f, 0, -2}, {1, 0.5f, kColliderHalfDepth}, "child");
}

TEST(ColliderShapeTest, ConcaveAndManyCorneredPolygonsAreSimulatedExactly) {
  PhysicsScene s;
  // A 16-gon of radius 2: more corners than one simulated piece may have.
  std::vector<Vec2> round;
  for (int i = 0; i < 16; ++i) {
    float a = float(i) * 2 * 3.14159265f / 16;
    round.push_back({2 * std::cos(a), 2 * std::sin(a)});
  }
  s.polygon("round", {0, 0, 0}, round);
  // A U: two uprights and a floor.
  s.polygon("cup", {10, 0, 0}, {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  Physics2D& p = s.physics();
  EXPECT_EQ(names(p.overlapPointAll({1.9f, 0})), Names{"round"});
  // Lies close to the corner at (0, -2). An outline cut down to its first corners would lose this
  // lower half.
  EXPECT_EQ(names(p.overlapPointAll({0, -1.95f})), Names{"round"});
  // Inside the bounding square but about 2.12 from the centre, so a query that tested only the
  // bounds would wrongly hit.
  EXPECT_TRUE(p.overlapPointAll({1.5f, 1.5f}).empty());
  EXPECT_EQ(names(p.overlapPointAll({10.5f, 2.5f})), Names{"cup"});
  EXPECT_EQ(names(p.overlapPointAll({12.5f, 2.5f})), Names{"cup"});
  // The gap between the uprights runs from x = 11 to 12 above y = 1; filling the outline to its
  // convex hull would close it.
  EXPECT_TRUE(p.overlapPointAll({11.5f, 2}).empty());
  // Falls through the gap from y = 5 to the floor's top at y = 1, a distance of 4. A single hit is
  // expected even if the shape is simulated in several pieces.
  auto down = p.raycastAll({11.5f, 5}, {0, -1});
  ASSERT_EQ(down.size(), 1u);
  EXPECT_NEAR(down[0].distance, 4, 1e-4f);
  EXPECT_TRUE(Log::instance().lines().empty());
}

TEST(ColliderShapeTest, SeveralOutlinesMakeOneCollider) {
  PhysicsScene s;
  PolygonCollider2D* pair = s.polygon("pair", {0, 0, 0}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The outline in points stays in force and paths adds to it; the two lie apart, at x 0 to 1 and
  // 5 to 6.
  pair->paths = {{{5, 0}, {6, 0}, {6, 1}}};
  EXPECT_EQ(names(s.physics().overlapPointAll({5.9f, 0.5f})), Names{"pair"});
  EXPECT_EQ(names(s.physics().overlapPointAll({0.5f, 0.5f})), Names{"pair"});
  EXPECT_EQ(s.physics().raycastAll({-1, 0.5f}, {1, 0}).size(), 1u);  // one hit per collider
  // The bounds span both outlines, x from 0 to 6, including the empty space between them.
  expectBounds(pair->bounds(), {3, 0.5f, 0}, {3, 0.5f, kColliderHalfDepth}, "two outlines");
}

TEST(ColliderShapeTest, UnusableShapesLogOnceAndStayOutOfQueries) {
  struct Case {
    std::vector<std::vector<Vec2>> outlines;
    std::string line;
  };
  // Three points on one line count as too few corners, because the middle one adds no corner. The
  // third case is a bow tie whose diagonals cross at (1, 1).
  const Case cases[] = {
      {{{{0, 0}, {1, 1}}}, "PolygonCollider2D on 'bad': outline has fewer than three corners"},
      {{{{0, 0}, {1, 1}, {2, 2}}},
       "PolygonCollider2D on 'bad': outline has fewer than three corners"},
      {{{{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
       "PolygonCollider2D on 'bad': outline crosses or touches itself"},
      {{}, "PolygonCollider2D on 'bad': polygon has no outline"},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    PolygonCollider2D* bad = s.polygon("bad", {0, 0, 0}, {});
    bad->paths = c.outlines;
    EXPECT_TRUE(s.physics().overlapCircleAll({1, 1}, 3).empty()) << c.line;
    // Moving the collider and running frames gives it further chances to complain; the log must
    // still hold just the one line.
    bad->transform().setPosition({0.5f, 0, 0});
    s.frames(2);
    EXPECT_TRUE(s.physics().overlapCircleAll({1, 1}, 3).empty()) << c.line;
    EXPECT_EQ(Log::instance().lines(), std::vector<std::string>{c.line});
  }
}

TEST(ColliderShapeTest, OneBadOutlineIsLeftOutAndTheRestKept) {
  PhysicsScene s;
  PolygonCollider2D* mixed = s.polygon("mixed", {0, 0, 0}, {{0, 0}, {1, 0}, {1, 1}});
  // Outlines are numbered with points as 0, so the first entry of paths is the outline 1 named in
  // the message.
  mixed->paths = {{{3, 0}, {4, 0}}};
  EXPECT_EQ(names(s.physics().overlapPointAll({0.9f, 0.1f})), Names{"mixed"});
  EXPECT_EQ(Log::instance().lines(),
            std::vector<std::string>{"PolygonCollider2D on 'mixed': outline 1 left out: outline "
                                     "has fewer than three corners"});
}

TEST(ColliderShapeTest, BadBoxAndCircleSizesLog) {
  PhysicsScene s;
  // A zero width and a negative radius each get their own line, in the order the colliders were
  // created.
  s.box("flat", {0, 0, 0}, {0, 1});
  s.circle("dot", {0, 0, 0}, -1);
  EXPECT_TRUE(s.physics().overlapCircleAll({0, 0}, 5).empty());
  EXPECT_EQ(
      Log::instance().lines(),
      (std::vector<std::string>{"BoxCollider2D on 'flat': box size must be positive",
                                "CircleCollider2D on 'dot': circle radius must be positive"}));
}

TEST(ColliderShapeTest, ScaledToNothingLeavesQueriesQuietlyAndComesBack) {
  PhysicsScene s;
  BoxCollider2D* button = s.box("button", {0, 0, 0}, {1, 1});
  // A zero scale is treated as a passing state, unlike a zero size: the collider drops out of
  // queries without a message.
  button->transform().setLocalScale({0, 0, 1});
  EXPECT_TRUE(s.physics().overlapPointAll({0, 0}).empty());
  button->transform().setLocalScale({1, 1, 1});
  // A point 0.05 from the edge shows that the full size is back, not just some remnant at the
  // centre.
  EXPECT_EQ(names(s.physics().overlapPointAll({0.45f, 0})), Names{"button"});
  EXPECT_TRUE(Log::instance().lines().empty());
}

// Scene files name these fields; kinds tell the loader how to read them.
TEST(ColliderFieldsTest, DeclaredForSceneFiles) {
  auto declared = [](const TypeInfo& t) {
    std::vector<std::string> out;
    // Joins name and kind in declared order, and the comparisons below are ordered too: adding,
    // renaming or moving a field in a collider means changing the lists here.
    for (const auto& f : t.fields) out.push_back(f->name + ":" + f->kind);
    return out;
  };
  using Fields = std::vector<std::string>;
  EXPECT_EQ(declared(typeInfoOf<BoxCollider2D>()),
            (Fields{"isTrigger:bool", "offset:vec2", "size:vec2"}));
  EXPECT_EQ(declared(typeInfoOf<CircleCollider2D>()),
            (Fields{"isTrigger:bool", "offset:vec2", "radius:float"}));
  EXPECT_EQ(
      declared(typeInfoOf<PolygonCollider2D>()),
      (Fields{"isTrigger:bool", "offset:vec2", "points:list<vec2>", "paths:list<list<vec2>>"}));
  EXPECT_EQ(declared(typeInfoOf<Rigidbody2D>()),
            (Fields{"bodyType:enum", "mass:float", "linearDrag:float", "angularDrag:float",
                    "gravityScale:float", "constraints:enum"}));
  EXPECT_EQ(typeInfoOf<PolygonCollider2D>().name, "PolygonCollider2D");
  // Looking a type up by its name also has to work, not just through the template.
  EXPECT_NE(TypeRegistry::instance().find("Rigidbody2D"), nullptr);
}

}  // namespace
}  // namespace engine

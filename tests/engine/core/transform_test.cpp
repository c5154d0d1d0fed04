/*
 * Checks how a Transform hierarchy turns local placement into world placement and back, and how it
 * keeps sibling order. Objects are built in a World, given a position, a rotation about z and a
 * scale, and then moved, re-parented or detached. Expected values come from applying scale, then
 * rotation, then translation of the parent. World values are cached, so some tests read a value
 * first and change an ancestor afterwards. The closing test makes random changes and compares
 * sibling indices and depth-first order with the child lists after each.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

// Every message prints both whole vectors, so a failure in one component still shows the full
// placement.
void expectNear(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol) << "got " << got << " want " << want;
  EXPECT_NEAR(got.y, want.y, tol) << "got " << got << " want " << want;
  EXPECT_NEAR(got.z, want.z, tol) << "got " << got << " want " << want;
}

class TransformTest : public ::testing::Test {
 protected:
  // The object is made at the top level, so the local values set here are its world values too.
  // The World owns it, and callers hold a plain pointer.
  GameObject* make(const char* name, Vec3 pos, float angle, Vec3 scale) {
    GameObject* go = world.createObject(name);
    go->transform().setLocalPosition(pos);
    go->transform().setLocalEulerAngles({0, 0, angle});
    go->transform().setLocalScale(scale);
    return go;
  }
  World world;
};

// The child's (1,0,0) is scaled by 2 to (2,0,0), turned 90 degrees to (0,2,0) and moved by the
// parent's (2,0,0), giving (2,2,0). The angles add: 90 + 10 = 100.
TEST_F(TransformTest, ChildWorldValuesComposeParentPlacement) {
  GameObject* parent = make("parent", {2, 0, 0}, 90, {2, 2, 1});
  GameObject* child = world.createObject("child", &parent->transform());
  child->transform().setLocalPosition({1, 0, 0});
  child->transform().setLocalEulerAngles({0, 0, 10});
  expectNear(child->transform().position(), {2, 2, 0});
  EXPECT_NEAR(child->transform().eulerAngles().z, 100, 1e-3);
}

// Here the parent's placement is undone. (5,3) minus (2,1) is (3,2); turned back by 90 degrees it
// is (2,-3), and divided by the scale 2 it is (1,-1.5). The angle becomes 30 - 90 = -60, and the
// scale 1 / 2.
TEST_F(TransformTest, ReparentKeepsWorldPlacementUnderRotatedScaledParent) {
  GameObject* parent = make("parent", {2, 1, 0}, 90, {2, 2, 2});
  GameObject* obj = make("obj", {5, 3, 0}, 30, {1, 1, 1});
  obj->transform().setParent(&parent->transform());

  expectNear(obj->transform().localPosition(), {1, -1.5f, 0});
  EXPECT_NEAR(obj->transform().localEulerAngles().z, 300, 1e-3);  // -60 read back
  expectNear(obj->transform().localScale(), {0.5f, 0.5f, 0.5f});
  expectNear(obj->transform().position(), {5, 3, 0});
  EXPECT_NEAR(obj->transform().eulerAngles().z, 30, 1e-3);
  expectNear(obj->transform().lossyScale(), {1, 1, 1});
  EXPECT_EQ(parent->transform().childCount(), 1u);
}

// With false the local numbers stay and the world placement changes: (5,3) is scaled to (10,6),
// turned to (-6,10) and moved by (2,1) to (-4,11).
TEST_F(TransformTest, ReparentWithoutKeepingWorldKeepsLocalValues) {
  GameObject* parent = make("parent", {2, 1, 0}, 90, {2, 2, 1});
  GameObject* obj = make("obj", {5, 3, 0}, 30, {1, 1, 1});
  obj->transform().setParent(&parent->transform(), false);
  expectNear(obj->transform().localPosition(), {5, 3, 0});
  expectNear(obj->transform().position(), {-4, 11, 0});
}

// Under the parent the child sits at (1,0) scaled to (2,0), turned to (0,2) and moved by (2,1) to
// (2,3). On detaching, these world values become its local ones, and it joins the end of the root
// list.
TEST_F(TransformTest, DetachingToRootKeepsWorldValues) {
  GameObject* parent = make("parent", {2, 1, 0}, 90, {2, 2, 1});
  GameObject* child = world.createObject("child", &parent->transform());
  child->transform().setLocalPosition({1, 0, 0});
  child->transform().setParent(nullptr);
  expectNear(child->transform().localPosition(), {2, 3, 0});
  EXPECT_NEAR(child->transform().localEulerAngles().z, 90, 1e-3);
  expectNear(child->transform().localScale(), {2, 2, 1});
  EXPECT_EQ(world.roots().back(), &child->transform());
}

TEST_F(TransformTest, MovingParentMovesCachedChildWorldPosition) {
  GameObject* parent = make("parent", {0, 0, 0}, 0, {1, 1, 1});
  GameObject* child = world.createObject("child", &parent->transform());
  child->transform().setLocalPosition({1, 0, 0});
  // This read fills the child's cached world position. Without it the next check would pass even
  // if moving the parent failed to refresh a stale value.
  expectNear(child->transform().position(), {1, 0, 0});
  parent->transform().setPosition({10, 0, 0});
  expectNear(child->transform().position(), {11, 0, 0});
  // Setting a world position solves for the local one under the moved parent: 0 - 10 = -10.
  child->transform().setPosition({0, 5, 0});
  expectNear(child->transform().localPosition(), {-10, 5, 0});
}

TEST_F(TransformTest, VersionTellsWhenAWorldPlacementMayHaveChanged) {
  GameObject* parent = make("parent", {0, 0, 0}, 0, {1, 1, 1});
  GameObject* child = world.createObject("child", &parent->transform());
  child->transform().position();  // read: clean
  const uint64_t seen = child->transform().version();
  child->transform().position();
  EXPECT_EQ(child->transform().version(), seen) << "reading changes nothing";
  EXPECT_FALSE(child->transform().worldPending());
  parent->transform().setPosition({1, 0, 0});
  // A move may show as a pending flag or as a new version, depending on when the recomputation
  // happens. A caller that remembers a version must therefore look at both before trusting its
  // copy.
  EXPECT_TRUE(child->transform().worldPending() || child->transform().version() != seen);
  child->transform().position();
  EXPECT_NE(child->transform().version(), seen) << "a parent's move reaches the child";
}

// Putting a under its own child would close a loop in the hierarchy. The request is dropped and
// both parent links stay as they were.
TEST_F(TransformTest, RefusesToParentUnderOwnDescendant) {
  GameObject* a = world.createObject("a");
  GameObject* b = world.createObject("b", &a->transform());
  a->transform().setParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(TransformTest, FindsChildrenByPathAndRootAndSiblingOrder) {
  GameObject* root = world.createObject("root");
  GameObject* arm = world.createObject("arm", &root->transform());
  GameObject* hand = world.createObject("hand", &arm->transform());
  GameObject* leg = world.createObject("leg", &root->transform());
  EXPECT_EQ(root->transform().find("arm/hand"), &hand->transform());
  EXPECT_EQ(root->transform().find("leg"), &leg->transform());
  // A path fails as a whole when one step is missing, even though "arm" itself exists.
  EXPECT_EQ(root->transform().find("arm/foot"), nullptr);
  EXPECT_EQ(hand->transform().root(), &root->transform());
  // Moving leg to the front pushes arm from place 0 to place 1.
  leg->transform().setSiblingIndex(0);
  EXPECT_EQ(root->transform().child(0), &leg->transform());
  EXPECT_EQ(arm->transform().siblingIndex(), 1);
}

// Sibling places are kept as objects come, go and move rather than searched for, and the
// depth-first order that breaks draw ties and orders tag look-ups is read from them. A seeded
// run of every kind of change, checked against the hierarchy itself after each one.
TEST_F(TransformTest, SiblingPlacesAndDepthFirstOrderFollowEveryChange) {
  // The fixed seed makes the run repeatable, so a failing step comes back with the same history.
  std::mt19937 random(7);
  // Gives 0 to n - 1. Zero is not a valid n, which is why callers first make sure that the list
  // has entries.
  auto pick = [&](size_t n) { return size_t(random() % n); };
  // Handles rather than plain pointers, because objects are destroyed and freed while their
  // entries stay in the list.
  std::vector<Ref<GameObject>> made;
  // Makes a single draw, so it can return null while living objects remain. Objects marked for
  // destruction but not yet freed count as gone.
  auto anyLiving = [&]() -> GameObject* {
    GameObject* go = made[pick(made.size())].get();
    return go && !go->isBeingDestroyed() ? go : nullptr;
  };
  auto check = [&](const std::string& after) {
    std::vector<const Transform*> order;  // depth-first, as the draw list walks
    // Filled back to front so that the first root is popped first. With roots A, B and children c,
    // d under A, the visit order is A, c, d, B.
    std::vector<const Transform*> stack(world.roots().rbegin(), world.roots().rend());
    while (!stack.empty()) {
      const Transform* t = stack.back();
      stack.pop_back();
      order.push_back(t);
      stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
    for (size_t i = 0; i < order.size(); ++i) {
      const Transform* t = order[i];
      const auto& list = t->parent() ? t->parent()->children() : world.roots();
      // at() throws on an index outside the list, so a wrong place, a negative one included, shows
      // as a failure instead of a stray read.
      ASSERT_EQ(list.at(size_t(t->siblingIndex())), t) << t->gameObject().name() << " " << after;
      // Each pair is compared in both directions. An object against itself is included too, and
      // must not come before itself.
      for (size_t j = 0; j < order.size(); ++j) {
        ASSERT_EQ(t->comesBefore(*order[j]), i < j)
            << t->gameObject().name() << " against " << order[j]->gameObject().name() << " "
            << after;
      }
    }
  };
  for (int step = 0; step < 400; ++step) {
    GameObject* go = made.empty() ? nullptr : anyLiving();
    // The first five steps just make objects. After that each kind of change has a chance of one
    // in six, and a draw that hit a dead object turns into making a new one.
    const size_t what = made.size() < 5 ? 0 : pick(6);
    std::string did;
    if (what == 0 || !go) {
      GameObject* parent = made.empty() || pick(3) == 0 ? nullptr : anyLiving();
      made.push_back(
          world.createObject("o" + std::to_string(step), parent ? &parent->transform() : nullptr));
      did = "making o" + std::to_string(step);
    } else if (what == 1) {
      // The name is copied before the destruction, since the step below may free the object.
      did = "destroying " + go->name();
      world.destroy(go);
      // Stepping only about half the time leaves some objects marked but not yet freed while later
      // changes are made around them.
      if (pick(2)) world.step(0.02f);
    } else if (what == 2) {
      GameObject* other = anyLiving();
      // Leaves out moves that would put an object under its own descendant; that refusal has its
      // own test.
      if (other && !other->transform().isChildOf(&go->transform())) {
        go->transform().setParent(&other->transform());
      }
      did = "re-parenting " + go->name();
    } else if (what == 3) {
      go->transform().setParent(nullptr);
      did = "taking " + go->name() + " to the top";
    } else if (what == 4) {
      // The index can lie past the end of a short sibling list. The check asks only that the
      // resulting places agree with the list.
      go->transform().setSiblingIndex(int(pick(4)));
      did = "moving " + go->name() + " among its siblings";
    } else {
      go->transform().setAsLastSibling();
      did = "making " + go->name() + " the last sibling";
    }
    check("after " + did);
    // A failed ASSERT inside the lambda returns from the lambda alone, so the loop has to stop
    // here or it would go on with a broken hierarchy.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace engine

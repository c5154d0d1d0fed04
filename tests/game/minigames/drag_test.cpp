// The generic drag a scene may put on any object: how its parts are sorted while held, and its
// way back to where it was picked up, every time.
#include "game/minigames/drag.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/game/minigames/minigames_fixture.h"

namespace game::minigames_test {
namespace {

class DragTest : public MinigamesTest {
 protected:
  // A toy of `partsPerGroup[k]` parts under child k (each child holds a group, each group its
  // parts); a part count of -1 gives a child with no group at all.
  engine::GameObject* toy(const std::vector<int>& partsPerGroup) {
    engine::World::BuildScope build(world);
    engine::GameObject* o = box("Toy", {0, 0, 0}, {2, 2});
    addSprite(*o, 5, 2);
    for (size_t k = 0; k < partsPerGroup.size(); ++k) {
      engine::GameObject* child = world.createObject("Child" + std::to_string(k), &o->transform());
      addSprite(*child, 5);
      if (partsPerGroup[k] < 0) continue;
      engine::GameObject* group = world.createObject("Group", &child->transform());
      addSprite(*group, 5);
      for (int i = 0; i < partsPerGroup[k]; ++i) {
        engine::GameObject* part =
            world.createObject("Part" + std::to_string(i), &group->transform());
        addSprite(*part, 5);
      }
    }
    o->addComponent<Drag>();
    return o;
  }
  int orderAt(engine::GameObject* toyObject, const std::string& path) {
    engine::Transform* t =
        path.empty() ? &toyObject->transform() : toyObject->transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject().getComponent<engine::SpriteRenderer>()->sortingOrder() : -1;
  }
};

TEST_F(DragTest, WhileHeldTheToyAndTheFirstTwoGroupsPartsDrawAtTheirOwnOrders) {
  struct Case {
    std::vector<int> groups;
    std::vector<std::pair<std::string, int>> orders;  // path below the toy, order while held
  } cases[] = {
      {{4, 4, 4},
       {{"", 50},
        {"Child0", 5},
        {"Child0/Group", 5},
        {"Child0/Group/Part0", 51},
        {"Child0/Group/Part1", 53},
        {"Child0/Group/Part2", 52},
        {"Child0/Group/Part3", 53},
        {"Child1/Group/Part0", 51},
        {"Child1/Group/Part3", 53},
        {"Child2/Group/Part0", 5}}},
      // A group of one part sorts that part only; two or three parts get what there is.
      {{1, 2},
       {{"Child0/Group/Part0", 51}, {"Child1/Group/Part0", 51}, {"Child1/Group/Part1", 53}}},
      {{3}, {{"Child0/Group/Part1", 53}, {"Child0/Group/Part2", 52}}},
      // A child with no group, or a group with no parts, is passed over.
      {{-1, 0}, {{"", 50}, {"Child0", 5}, {"Child1/Group", 5}}},
      {{}, {{"", 50}}},
  };
  for (const Case& c : cases) {
    engine::GameObject* o = toy(c.groups);
    frame();
    down({0, 0, 0});
    for (const auto& [path, order] : c.orders)
      EXPECT_EQ(orderAt(o, path), order)
          << "\"" << path << "\" of a toy with " << c.groups.size() << " children";
    up();
    runFor(1.1f);
    world.destroy(o);
    frame();
  }
}

TEST_F(DragTest, TheToyAlwaysGoesBackUncatchableOnTheWayAndRestsAtThirty) {
  engine::GameObject* o = toy({2});
  frame();
  down({0.5f, 0.5f, 0});
  moveTo({4, 3, 0});
  EXPECT_EQ(o->transform().position(), (Vec3{3.5f, 2.5f, 0}));
  up();
  EXPECT_FALSE(o->getComponent<engine::BoxCollider2D>()->enabled());
  runFor(0.5f);
  clearPlayed();
  down(o->transform().position());
  up();
  EXPECT_TRUE(played().empty()) << "not caught on its way back";
  runFor(0.6f);
  EXPECT_EQ(o->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(o->getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(orderAt(o, ""), Drag::kReturnedOrder);
  EXPECT_EQ(orderAt(o, "Child0/Group/Part1"), 53) << "only its own order comes back down";
  EXPECT_EQ(runningTweens(), 0u);
}

}  // namespace
}  // namespace game::minigames_test

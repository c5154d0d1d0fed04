// The won-dolls shelf: one copy per doll won, in the order won, from the sign's first child on,
// and the sign's way to the claw machine.
#include "game/minigames/claw_btn.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/game/minigames/minigames_fixture.h"

namespace game::minigames_test {
namespace {

// The shelf reads the won dolls from the GameManager singleton, so each test about the shelf sets
// that list before building the sign and running a frame.
class ClawBtnTest : public MinigamesTest {
 protected:
  // The sign at (5, 2) with its first child, the first doll's place, at (2, -1); and a doll
  // template standing aside, tilted.
  ClawBtn* buildSign() {
    engine::World::BuildScope build(world);
    engine::GameObject* sign = box("ClawMachineSign", {5, 2, 0}, {2, 2});
    // Created before "Picture" because the shelf starts from the sign's first child. The position
    // is set in world space, so the first doll is expected at (2, -1) itself, not at an offset
    // from the sign at (5, 2).
    world.createObject("DollSpot", &sign->transform())->transform().setPosition({2, -1, 0});
    world.createObject("Picture", &sign->transform());
    engine::GameObject* doll = world.createObject("WonDoll");
    doll->transform().setPosition({-6, 4, 0});
    doll->transform().setEulerAngles({0, 0, 30});
    addSprite(*doll, 6, 0.9f);
    template_ = doll;
    auto* btn = sign->addComponent<ClawBtn>();
    btn->doll = doll;
    return btn;
  }
  // Copies are recognised by sharing the template's name and standing at the root; the template is
  // told apart by address. The result follows the order of the roots, which the tests below
  // compare with the order won.
  std::vector<engine::GameObject*> dollsShown() {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* root : world.roots()) {
      engine::GameObject& o = root->gameObject();
      if (o.name() == "WonDoll" && &o != template_) out.push_back(&o);
    }
    return out;
  }

  engine::GameObject* template_ = nullptr;
};

TEST_F(ClawBtnTest, WithNoDollWonTheShelfLogsZeroAndShowsNothing) {
  GameManager::Instance().DollToBeGenerated.clear();
  buildSign();
  frame();
  EXPECT_TRUE(engine::Log::instance().contains("0"));
  EXPECT_TRUE(dollsShown().empty());
}

TEST_F(ClawBtnTest, EveryWinShowsOneDollInTheOrderWonDuplicatesIncluded) {
  engine::Ref<engine::Sprite> teddy = sprite(0.9f), unicorn = sprite(0.9f);
  // The teddy appears twice on purpose: a shelf that merged equal sprites would show two dolls,
  // not three.
  GameManager::Instance().DollToBeGenerated = {teddy, unicorn, teddy};
  ClawBtn* btn = buildSign();
  frame();
  EXPECT_TRUE(engine::Log::instance().contains("3"));
  const std::vector<engine::GameObject*> dolls = dollsShown();
  ASSERT_EQ(dolls.size(), 3u);
  const engine::Ref<engine::Sprite> expected[] = {teddy, unicorn, teddy};
  for (size_t i = 0; i < dolls.size(); ++i) {
    engine::Transform& t = dolls[i]->transform();
    EXPECT_EQ(dolls[i]->getComponent<engine::SpriteRenderer>()->sprite(), expected[i].get()) << i;
    // The first stands on the first child's place, the next ones beside it, none tilted.
    EXPECT_EQ(t.position(), (Vec3{2 + float(i) * ClawBtn::kDollSpacing, -1, 0})) << i;
    EXPECT_NEAR(t.eulerAngles().z, 0, 1e-4) << i;
  }
  EXPECT_EQ(btn->lastDollShown(), dolls.back());
}

TEST_F(ClawBtnTest, ABigCollectionFillsTheRowsThenStartsAgainInFront) {
  std::vector<engine::Ref<engine::Sprite>> won;
  const int capacity = ClawBtn::kDollsPerRow * ClawBtn::kRows;
  // The loop runs to capacity inclusive, giving one doll more than the rows hold. Index
  // kDollsPerRow is then the first doll of the second row, and the last doll, at index capacity,
  // falls back on the first place with a higher sorting order.
  for (int i = 0; i <= capacity; ++i) won.push_back(sprite(0.9f));
  GameManager::Instance().DollToBeGenerated = won;
  buildSign();
  frame();
  const std::vector<engine::GameObject*> dolls = dollsShown();
  ASSERT_EQ(dolls.size(), size_t(capacity + 1));
  const Vec3 secondRow = dolls[size_t(ClawBtn::kDollsPerRow)]->transform().position();
  EXPECT_EQ(secondRow, (Vec3{2, -1 + ClawBtn::kRowHeight, 0}));
  EXPECT_EQ(dolls.back()->transform().position(), dolls.front()->transform().position());
  EXPECT_GT(dolls.back()->getComponent<engine::SpriteRenderer>()->sortingOrder(),
            dolls.front()->getComponent<engine::SpriteRenderer>()->sortingOrder());
}

TEST_F(ClawBtnTest, ATapOnTheSignLeadsToTheClawMachine) {
  buildSign();
  frame();
  tap({3, 3, 0});  // beside the sign
  EXPECT_TRUE(loadsAsked().empty());
  // The sign is 2 by 2 around (5, 2), so it covers x 4 to 6 and y 1 to 3. This point is just
  // inside its corner, while (3, 3) above is one unit to its left.
  tap({5.9f, 2.9f, 0});
  EXPECT_EQ(loadsAsked(), (std::vector<std::string>{"14.ClawMachine"}));
}

}  // namespace
}  // namespace game::minigames_test

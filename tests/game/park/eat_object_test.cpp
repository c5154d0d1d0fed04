/*
 * Checks the round that food goes through: let go over a mouth, it shrinks into it while the
 * shared flag is up, then reappears at its first place and grows to full size. The same apple
 * stays listed throughout and can be picked up again during regrowth. Food beside the mouth, or an
 * object without the food tag, falls as usual.
 */
#include "game/park/eat_object.h"

#include <gtest/gtest.h>

#include "tests/game/park/litter_fixture.h"

namespace game::park_test {
namespace {

TEST_F(LitterTest, FoodLetGoOverAMouthIsEatenThereAndGrowsBackWhereItStood) {
  settle();
  // The mouth measures 0.6 by 0.4, so this offset puts the apple's centre right on a corner of it.
  carry(apple, {kMouth.x + 0.3f, kMouth.y - 0.2f});
  EXPECT_TRUE(EatObject::touchedToAMouth);
  EXPECT_EQ(rayCasts(), 0u) << "it never falls";
  EXPECT_FALSE(controller->selectedItem);
  const Vec3 letGo = at(apple);
  runFor(EatObject::kEatSeconds / 2);
  const float halfway = apple->transform().localScale().x;
  EXPECT_GT(halfway, 0.05f);
  EXPECT_LT(halfway, kAppleScale);
  EXPECT_LT(Vec3::distance(at(apple), kMouth), Vec3::distance(letGo, kMouth)) << "into the mouth";
  EXPECT_GT(at(apple).y, 0) << "not falling";
  while (EatObject::touchedToAMouth) world.step(kFrame);
  // The loop above stops on the very frame the flag drops, so place and size are read as regrowth
  // begins.
  EXPECT_EQ(at(apple), kApple) << "back where it stood when the scene began";
  EXPECT_LT(apple->transform().localScale().x, 0.05f) << "from nothing";
  runFor(EatObject::kRegrowSeconds + kFrame);
  // The apple began at 0.6, so ending at 1 shows that regrowth does not restore the earlier scale.
  EXPECT_EQ(apple->transform().localScale(), (Vec3{1, 1, 1}))
      << "grown to full size, whatever its size before";
  EXPECT_TRUE(listed(apple)) << "the supply never runs out";
  EXPECT_EQ(world.system<engine::TweenManager>().activeCount(), 1u) << "only the pulse";
}

TEST_F(LitterTest, FoodMayBeTakenAgainWhileItGrowsBack) {
  settle();
  carry(apple, {kMouth.x, kMouth.y});
  runFor(EatObject::kEatSeconds + 0.5f);
  down({kApple.x, kApple.y});
  EXPECT_EQ(controller->selectedItem.get(), apple);
  up();
}

struct MouthCase {
  const char* what;
  const char* tag;
  Vec2 letGo;
};

TEST_F(LitterTest, MouthTakesOnlyFoodLetGoOverIt) {
  const MouthCase cases[] = {
      {"not food", "Untagged", {kMouth.x, kMouth.y}},
      {"food beside the mouth", "Eatable", {kMouth.x + 1.5f, kMouth.y}},
  };
  settle();
  for (const MouthCase& c : cases) {
    SCOPED_TRACE(c.what);
    apple->setTag(c.tag);
    carry(apple, c.letGo);
    EXPECT_FALSE(EatObject::touchedToAMouth);
    runFor(1.2f);
    EXPECT_TRUE(near(at(apple), {c.letGo.x, kGroundY, 0})) << "an ordinary drop: it falls";
    // Puts the apple back so that the next case starts from the same spot; kApple is inside the
    // ground area, so it stays there.
    drag({at(apple).x, at(apple).y}, {kApple.x, kApple.y});
  }
}

}  // namespace
}  // namespace game::park_test

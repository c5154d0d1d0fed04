// The rules the monkey player checks about characters after every frame.
#include "game/characters/character_invariants.h"

#include <gtest/gtest.h>

#include "game/invariants.h"
#include "game/register_types.h"
#include "tests/game/characters/character_scene_fixture.h"

namespace game::characters_test {
namespace {

using engine::Vec3;

constexpr std::string_view kRule = "every character is on the bar or in the room";

class CharacterInvariantsTest : public CharacterSceneTest {
 protected:
  void SetUp() override {
    CharacterSceneTest::SetUp();
    registerAllInvariants();
  }
  // What the rules say, one line per broken rule, "none" when all hold.
  std::string broken() {
    std::string out;
    for (const auto& f : checkInvariants({world, false})) {
      out += "[" + f.rule + "] " + f.object + ": " + f.detail + "\n";
    }
    return out.empty() ? "none" : out;
  }
  bool breaks(std::string_view rule) {
    for (const auto& f : checkInvariants({world, false})) {
      if (f.rule == rule) return true;
    }
    return false;
  }
};

TEST_F(CharacterInvariantsTest, ACharacterIsOnAStandingPointOrInTheRoom) {
  CharacterBarController* b = bar(3);
  Parts ben = characterOnPoint("Ben", 0);
  Parts mia = character("Mia", {2, -3, 0});
  openBar(*b);
  EXPECT_EQ(broken(), "none") << "one on the bar, one in the room";

  mia.manager->transform().setPosition({40, -3, 0});
  EXPECT_TRUE(breaks(kRule)) << "beside the room";
  mia.manager->transform().setParent(&barObject->transform());
  EXPECT_TRUE(breaks(kRule)) << "on the bar, but on no standing point";
  mia.manager->transform().setParent(&point(1));
  EXPECT_FALSE(breaks(kRule));

  ben.manager->transform().setParent(nullptr);
  ben.manager->transform().setPosition({0, 0, 0});
  ben.manager->gameObject().setActive(false);
  EXPECT_TRUE(breaks(kRule)) << "switched off away from the bar";
  ben.manager->gameObject().setActive(true);
  EXPECT_FALSE(breaks(kRule));

  // Carried by the finger below the room, over the open bar: in play.
  down({0, 0});
  moveTo({0, -6});
  ASSERT_EQ(ItemMover::selectedItem.get(), &ben.manager->gameObject());
  EXPECT_EQ(broken(), "none");
  up();
  runFor(0.3f);
  EXPECT_EQ(broken(), "none") << "taken by the bar";
  EXPECT_EQ(onPoint(0), "Ben") << "the nearer of two free points 2 away: the lower";
}

// The finger takes a character also just beside its collider (within the pick radius) and
// carries it with that offset, so carried to the room's edge it stands that much past it, and
// a finger still reaches it.
TEST_F(CharacterInvariantsTest, ACharacterTakenBesideItsEdgeMayBeCarriedThatFarPastTheRoom) {
  Parts tom = character("Tom", {6, 0, 0});
  buildRig(16);  // the room is the screen: -8 .. 8
  runFor(0.1f);
  const float grab = 0.5f + ItemMover::kPickRadius * 0.8f;  // left of its 1-unit-wide collider
  down({6 - grab, 0});
  ASSERT_EQ(ItemMover::selectedItem.get(), &tom.manager->gameObject());
  moveTo({7.95f, 0});
  ASSERT_NEAR(tom.manager->transform().position().x, 7.95f + grab, 1e-3);
  EXPECT_EQ(broken(), "none");

  tom.manager->transform().setPosition({8.5f + ItemMover::kPickRadius + 0.05f, 0, 0});
  EXPECT_TRUE(breaks(kRule)) << "further out than any finger holds it";
  up();
}

TEST_F(CharacterInvariantsTest, WhatACharacterHoldsHidesWithItsHandsOnTheBar) {
  CharacterBarController* b = bar(3);
  Parts mia = characterOnPoint("Mia", 0);
  Interactable* teddy = item("Teddy", {0, 0, 0}, 0.5f, 400);
  teddy->transform().setParent(&mia.leftHand->arrayOfPoints[0]->transform());
  openBar(*b);
  ASSERT_FALSE(teddy->gameObject().activeInHierarchy()) << "the open bar hides the hands";
  EXPECT_EQ(broken(), "none");
}

}  // namespace
}  // namespace game::characters_test

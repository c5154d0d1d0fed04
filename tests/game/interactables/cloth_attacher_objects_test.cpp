/*
 * Drops a cloth in small built scenes and checks where it ends up, which picture it shows and
 * which dress it holds. A typical test builds its colliders, calls settle(), uses carry() to put
 * the cloth in the state of a finished pick-up, calls InteractedWith() and then runs frames until
 * the tweens are over. The folded and unfolded sprite lists belong to the fixture and are shared
 * by the cloths of one test, so pictures are compared by pointer and a dress index is also the
 * index into both lists.
 */
#include "game/interactables/cloth_attacher_objects.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/physics/box_collider2d.h"
#include "tests/game/characters/character_scene_fixture.h"

namespace game::characters_test {
namespace {

using engine::Vec3;

bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  return Vec3::distance(a, b) < tolerance;
}
// The sorting order expected at height y: a lower object gets a larger number and is drawn in
// front. For example y = -3 gives |500 + 300| = 800, and y = 0.2 gives |500 - 20| = 480.
int depthOrder(float y) {
  return std::abs(500 - int(y * 100));
}

// Cloth items for three dresses: folded pictures 1 unit wide, unfolded ones 2 units wide.
class ClothTest : public CharacterSceneTest {
 protected:
  // Builds a cloth that shows its folded picture at order 20. `holding` indexes the sprite lists
  // without a check, so it must be 0, 1 or 2. The world owns the object; the returned pointer is
  // good until the object is destroyed.
  ClothAttacherObjects* cloth(const std::string& name, Vec3 at, int holding) {
    engine::World::BuildScope build(world);
    engine::GameObject* object = world.createObject(name);
    object->transform().setPosition(at);
    // Filled on the first call only, so a second cloth in the same test gets the same sprites and
    // pointer comparisons stay valid.
    if (folded.empty()) {
      for (int i = 0; i < 3; ++i) {
        folded.push_back(sprite(1));
        unfolded.push_back(sprite(2));
      }
    }
    auto* r = object->addComponent<engine::SpriteRenderer>();
    r->setSprite(folded[size_t(holding)]);
    r->setSortingOrder(20);
    auto* c = object->addComponent<ClothAttacherObjects>();
    c->arrayOfFoldedTextures = folded;
    c->arrayOfUnFoldedTextures = unfolded;
    c->currentIndexHolding = holding;
    return c;
  }
  engine::Sprite* spriteOf(ClothAttacherObjects& c) {
    return c.getComponent<engine::SpriteRenderer>()->sprite();
  }
  // The item mover's pick-up as far as a drop cares, then a move to `at`.
  void carry(ClothAttacherObjects& c, Vec3 at) {
    liftIntoDragLayer(c);
    c.showUnfolded();
    c.transform().setPosition(at);
  }

  std::vector<engine::Ref<engine::Sprite>> folded, unfolded;
};

TEST_F(ClothTest, DroppedOnACharacterItSwapsDressesAndFallsFoldedToTheNearestFloor) {
  // Despite its name this is the lower floor, at -8. It is made first, so a fall that took the
  // first floor it met, not the nearest, would end here instead of at -3.
  ground("high floor", {0, -8, 0}, {40, 1});
  engine::GameObject* floor = ground("floor", {0, -3, 0}, {40, 1});
  Parts mia = character("Mia", {0, 0, 0}, nullptr, 3, 0);
  // The cloth brings dress 2 to a character wearing dress 0; after the drop the two numbers have
  // changed places.
  ClothAttacherObjects* dress = cloth("PartyDress", {6, 0, 0}, 2);
  settle();
  // Kept just for comparing addresses later. The drop replaces this collider, so the pointer must
  // not be followed after that.
  const engine::BoxCollider2D* before = dress->getComponent<engine::BoxCollider2D>();
  carry(*dress, {0.2f, 0.3f, 0});
  EXPECT_EQ(spriteOf(*dress), unfolded[2].get()) << "carried unfolded";
  dress->InteractedWith();

  EXPECT_EQ(mia.manager->currentDressNumber, 2);
  EXPECT_FALSE(mia.dresses[0]->activeSelf());
  EXPECT_FALSE(mia.dresses[1]->activeSelf());
  EXPECT_TRUE(mia.dresses[2]->activeSelf());
  EXPECT_EQ(dress->currentIndexHolding, 0);
  EXPECT_EQ(spriteOf(*dress), folded[0].get()) << "the dress the character wore, folded";
  // The old collider leaves with the frame, as a destroy is deferred; counting colliders before
  // this step could still find it.
  world.step(kFrame);
  auto colliders = dress->gameObject().getComponents<engine::BoxCollider2D>();
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_NE(colliders[0], before) << "a fresh collider";
  EXPECT_EQ(colliders[0]->size, (engine::Vec2{1, 1})) << "fits the folded picture";

  runFor(0.25f);
  // This check and the next ones bracket the length of the fall: not over after about 0.25
  // seconds, finished by about 0.55.
  EXPECT_GT(dress->transform().position().y, -3) << "still falling";
  runFor(0.3f);
  EXPECT_TRUE(near(dress->transform().position(), {0.2f, floor->transform().position().y, 0}));
  EXPECT_EQ(orders(dress->gameObject()), std::vector<int>{depthOrder(-3)});
  EXPECT_EQ(layers(dress->gameObject()), std::vector<std::string>{"Default"});
}

TEST_F(ClothTest, AroundItTheFirstMatchingHitDecides) {
  struct Case {
    const char* what;
    bool floorFirst;
    const char* expected;  // "floor" or "point"
  };
  const Case cases[] = {
      {"the floor first: lies where it is", true, "floor"},
      {"its area first: onto the point", false, "point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hits of equal depth come in the order the colliders were made.
    engine::GameObject* floor = nullptr;
    // The floor spans x from -2 to 0 and the rack from 0 to 2, so a cloth let go at x = 0 touches
    // both and just the order of creation differs between the cases.
    if (c.floorFirst) floor = ground("floor", {-1, 0, 0}, {2, 2});
    PlacingObjectData* rack = area("rack", {1, 0, 0}, {2, 2}, {{1, 0.5f, 0}});
    rack->arrayOfObjectPlacedSounds = {sound("rustle")};
    if (!c.floorFirst) floor = ground("floor", {-1, 0, 0}, {2, 2});
    ClothAttacherObjects* shirt = cloth("Shirt", {6, 0, 0}, 1);
    allow(*shirt, *rack);
    settle();
    // Forgets anything heard while the scene settled, so that played() lists the sounds of this
    // drop alone.
    clearPlayed();
    carry(*shirt, {0, 0, 0});  // half over each
    shirt->InteractedWith();
    runFor(0.3f);
    if (std::string(c.expected) == "floor") {
      EXPECT_EQ(shirt->transform().parent(), nullptr);
      EXPECT_TRUE(near(shirt->transform().position(), {0, 0, 0}));
      // At y = 0 the depth order is 500 - 0 = 500, while on the rack's point the cloth takes the
      // area's order, 40.
      EXPECT_EQ(orders(shirt->gameObject()), std::vector<int>{500});
      EXPECT_TRUE(played().empty());
    } else {
      EXPECT_EQ(shirt->transform().parent(), &rack->arrayOfPoints[0]->transform());
      EXPECT_TRUE(near(shirt->transform().position(), {1, 0.5f, 0}));
      EXPECT_EQ(orders(shirt->gameObject()), std::vector<int>{40});
      EXPECT_EQ(played(), std::vector<std::string>{"rustle"});
    }
    EXPECT_EQ(spriteOf(*shirt), unfolded[1].get()) << "only the floor fall folds it";
    // Both colliders have to be gone before the next case, or the old ones would be hit first and
    // decide it. The destroys are deferred, so the step after the loop is needed to carry them
    // out.
    for (engine::GameObject* o : {floor, &rack->gameObject(), &shirt->gameObject()}) {
      world.destroy(o);
    }
    world.step(kFrame);
  }
}

TEST_F(ClothTest, AnAreaAroundItIsNeverFloorEvenWhenItCannotTakeIt) {
  // There is no allow() for this area, so the shirt may not use it, and the scene has no floor to
  // fall back on.
  area("someone else's", {0, 0, 0}, {2, 2});
  ClothAttacherObjects* shirt = cloth("Shirt", {6, 0, 0}, 1);
  settle();
  carry(*shirt, {0, 0, 0});
  liftIntoDragLayer(*shirt);
  shirt->InteractedWith();
  runFor(0.6f);
  EXPECT_TRUE(near(shirt->transform().position(), {0, 0, 0})) << "nothing below either: stays";
  // Neither an area nor a floor took the shirt, so nothing moved it out of the drag layer.
  EXPECT_EQ(layers(shirt->gameObject()), std::vector<std::string>{"Drag_Layer"});
}

TEST_F(ClothTest, ReleasedInTheAirItLooksBelowWhateverItsDownwardFlagSays) {
  // The case with `floor` set builds no table, so `pointless` has no effect there.
  struct Case {
    const char* what;
    bool pointless;
    bool floor;
  };
  const Case cases[] = {{"a point below: onto it, quietly", false, false},
                        {"a pointless area below: down to its height", true, false},
                        {"only the floor below: falls there, folded", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacingObjectData* table = nullptr;
    engine::GameObject* floor = nullptr;
    if (c.floor) {
      floor = ground("floor", {0, -4, 0}, {10, 1});
    } else {
      table = c.pointless ? area("table", {0, -2, 0}, {4, 1})
                          : area("table", {0, -2, 0}, {4, 1}, {{0.5f, -1.8f, 0}});
      table->arrayOfObjectPlacedSounds = {sound("rustle")};
    }
    ClothAttacherObjects* shirt = cloth("Shirt", {6, 0, 0}, 1);
    // For a plain interactable this flag turns off the search for areas below; a cloth has to find
    // the table all the same.
    shirt->isCheckDownwards = false;
    if (table) allow(*shirt, *table);
    settle();
    clearPlayed();
    carry(*shirt, {0.3f, 2, 0});
    shirt->InteractedWith();
    runFor(0.6f);
    const Vec3 p = shirt->transform().position();
    if (c.floor) {
      // The fall keeps x at 0.3 and ends at the floor object's own height, -4, not at its upper
      // edge, -3.5.
      EXPECT_TRUE(near(p, {0.3f, -4, 0})) << p;
      EXPECT_EQ(spriteOf(*shirt), folded[1].get());
    } else if (c.pointless) {
      EXPECT_EQ(shirt->transform().parent(), &table->transform());
      // Without points the area gives just its height: x stays 0.3 and y becomes -2. With a point,
      // the cloth takes the point's place in both axes.
      EXPECT_TRUE(near(p, {0.3f, -2, 0})) << p;
    } else {
      EXPECT_EQ(shirt->transform().parent(), &table->arrayOfPoints[0]->transform());
      EXPECT_TRUE(near(p, {0.5f, -1.8f, 0})) << p;
    }
    EXPECT_TRUE(played().empty()) << "no placed sound from below";
    // Exactly one of the two exists in a case, so the table is dereferenced only when it was made.
    world.destroy(c.floor ? floor : &table->gameObject());
    world.destroy(&shirt->gameObject());
    world.step(kFrame);
  }
}

// Let go below the room (over the open character bar) with nothing there, a cloth would be out
// of reach once the bar closed: it goes back to where it was picked up and lands there again.
TEST_F(ClothTest, LetGoBelowTheRoomItGoesBackToWhereItWasPickedUp) {
  PlacingObjectData* rack = area("rack", {4, 1, 0}, {2, 1}, {{4, 1.2f, 0}});
  ClothAttacherObjects* shirt = cloth("Shirt", {4, 1.2f, 0}, 1);
  allow(*shirt, *rack);
  buildRig();
  settle();
  // carry() goes past the item mover, which would note this place at a real pick-up, so the test
  // sets it by hand.
  ItemMover::previousPosition = {4, 1.2f, 0};
  carry(*shirt, {0, -6.5f, 0});  // the room reaches down to -5
  shirt->InteractedWith();
  runFor(0.3f);
  // The shirt began as a root object that merely stood at the rack's point. Having the point as
  // parent now shows that the drop was resolved again at the old place, not just that the position
  // was restored.
  EXPECT_EQ(shirt->transform().parent(), &rack->arrayOfPoints[0]->transform());
  EXPECT_TRUE(near(shirt->transform().position(), {4, 1.2f, 0}));
}

TEST_F(ClothTest, OnAResettingAreaItShrinksAwayAndGrowsBackAtItsStartInASecond) {
  PlacingObjectData* washer = area("washer", {0, 0, 0}, {2, 2}, {{0, 0.2f, 0}});
  washer->isTouchedObjectReset = true;
  ClothAttacherObjects* sock = cloth("Sock", {6, 1, 0}, 0);
  allow(*sock, *washer);
  settle();
  carry(*sock, {0.1f, 0, 0});
  sock->InteractedWith();
  runFor(0.3f);
  EXPECT_EQ(sock->transform().parent(), nullptr);
  EXPECT_TRUE(near(sock->transform().position(), {6, 1, 0}));
  // The sock is moved back while still tiny, so the growth is seen at the start and not on the
  // washer. The samples at 0.3, 0.8 and 1.4 seconds see it below 0.2, between 0.5 and 1, and at
  // full size.
  EXPECT_LT(sock->transform().localScale().x, 0.2f);
  runFor(0.5f);
  EXPECT_GT(sock->transform().localScale().x, 0.5f);
  EXPECT_LT(sock->transform().localScale().x, 1);
  runFor(0.6f);
  EXPECT_TRUE(near(sock->transform().localScale(), Vec3::one()));
}

TEST_F(ClothTest, WithNoFloorAnywhereItLiesFoldedWhereItIs) {
  Parts mia = character("Mia", {0, 0, 0});
  ClothAttacherObjects* shirt = cloth("Shirt", {6, 0, 0}, 1);
  settle();
  carry(*shirt, {0, 0.2f, 0});
  shirt->InteractedWith();
  runFor(0.6f);
  EXPECT_EQ(mia.manager->currentDressNumber, 1);
  EXPECT_TRUE(near(shirt->transform().position(), {0, 0.2f, 0}));
  // The swap gave the shirt dress 0, and it is folded even though there was no floor to fall to.
  EXPECT_EQ(spriteOf(*shirt), folded[0].get());
  EXPECT_EQ(layers(shirt->gameObject()), std::vector<std::string>{"Default"});
  EXPECT_EQ(orders(shirt->gameObject()), std::vector<int>{depthOrder(0.2f)});
  EXPECT_TRUE(engine::Log::instance().contains(
      "ClothAttacherObjects \"Shirt\" found no floor in the scene and stays where it is"));
}

TEST_F(ClothTest, TheDressesInPlayOnlyMoveBetweenCharactersAndCloths) {
  ground("floor", {0, -4, 0}, {40, 1});
  Parts mia = character("Mia", {0, 0, 0}, nullptr, 3, 0);
  Parts ben = character("Ben", {4, 0, 0}, nullptr, 3, 1);
  ClothAttacherObjects* shirt = cloth("Shirt", {8, 0, 0}, 2);
  settle();
  // Mia starts with 0, Ben with 1 and the shirt with 2. The first drop leaves Mia 2 and shirt 0,
  // the second Ben 0 and shirt 1, the third Mia 1 and shirt 2.
  for (Vec3 on : {Vec3{0, 0.2f, 0}, Vec3{4, 0.2f, 0}, Vec3{0, 0.2f, 0}}) {
    carry(*shirt, on);
    shirt->InteractedWith();
    runFor(0.6f);
  }
  std::vector<int> inPlay = {mia.manager->currentDressNumber, ben.manager->currentDressNumber,
                             shirt->currentIndexHolding};
  // Sorting leaves just the set of numbers to compare, so a lost or doubled dress shows up, as {0,
  // 0, 2} would, whoever holds it.
  std::sort(inPlay.begin(), inPlay.end());
  EXPECT_EQ(inPlay, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(mia.manager->currentDressNumber, 1);
}

// Through the real pick-up: the item mover shows the unfolded picture.
TEST_F(ClothTest, PickedUpByTheFingerItShowsTheDressUnfolded) {
  ClothAttacherObjects* shirt = cloth("Shirt", {2, 1, 0}, 1);
  buildRig();
  settle();
  down({2, 1});
  EXPECT_EQ(spriteOf(*shirt), unfolded[1].get());
  EXPECT_EQ(layers(shirt->gameObject()), std::vector<std::string>{"Drag_Layer"});
  up();
  runFor(0.2f);
}

}  // namespace
}  // namespace game::characters_test

/*
 * Checks how a drop area sets itself up and what it answers: the drawing order for placed objects,
 * the list of points, the collider and sound source, and the placed event. Fields set on an area
 * have to be in place before it wakes or settles, so the order of building, waking and checking
 * matters. Some tests then change the scene, to tell values read afresh from those fixed at
 * activation.
 */
#include "game/interactables/placing_object_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "tests/game/interactables/interactables_fixture.h"

namespace game::interactables_test {
namespace {

std::vector<std::string> pointNames(const PlacingObjectData& area) {
  std::vector<std::string> names;
  // An entry whose object is gone shows as a placeholder, so the list keeps its length and a
  // failed comparison stays readable.
  for (const auto& p : area.arrayOfPoints) names.push_back(p ? p->name() : "<gone>");
  return names;
}

TEST_F(InteractablesTest, SortingOrderToPlaceFollowsTheReferencesUnlessManual) {
  struct Case {
    const char* name;
    bool manual;
    bool spriteRef;  // reference sprite at order 7
    bool meshRef;    // reference skeletal mesh at order 20
    int expected;
  };
  // The expected order is one above the reference: 7 gives 8 and 20 gives 21. The stored 5 fits
  // neither, so it shows that the references were left aside.
  const Case cases[] = {
      {"sprite reference", false, true, false, 8},
      {"mesh reference wins", false, true, true, 21},
      {"manual", true, true, true, 5},
      {"no reference keeps the stored order", false, false, false, 5},
  };
  for (const Case& c : cases) {
    engine::World::BuildScope build(world);
    engine::GameObject* object = world.createObject(std::string("shelf ") + c.name);
    object->addComponent<engine::BoxCollider2D>();
    auto* a = object->addComponent<PlacingObjectData>();
    a->isManualMode = c.manual;
    a->sortingOrderOfPlacingObject = 5;
    if (c.spriteRef) a->objectForReference_SP = addSprite(*world.createObject("board"), 7);
    if (c.meshRef) {
      auto* mesh = world.createObject("arm")->addComponent<engine::SkinnedSpriteMesh>();
      mesh->setSortingOrder(20);
      a->objectForReference_SMI = mesh;
    }
    EXPECT_EQ(a->getSortingOrderToPlace(), c.expected)
        << c.name << ": manual " << c.manual << ", sprite " << c.spriteRef << ", mesh "
        << c.meshRef;
  }
}

TEST_F(InteractablesTest, SortingOrderToPlaceIsReadAfreshAtEachPlacement) {
  PlacingObjectData* a = area("shelf", {0, 0, 0}, {1, 1});
  a->isManualMode = false;
  engine::SpriteRenderer* board = addSprite(*world.createObject("board"), 7);
  a->objectForReference_SP = board;
  settle();
  // Changed after start-up: an order cached then would still answer 8 instead of 31.
  board->setSortingOrder(30);
  EXPECT_EQ(a->getSortingOrderToPlace(), 31);
}

TEST_F(InteractablesTest, AutoPointsAreTheChildrenInOrderRebuiltOnEachActivation) {
  engine::GameObject* object;
  PlacingObjectData* a;
  {
    engine::World::BuildScope build(world);
    object = world.createObject("bench");
    object->addComponent<engine::BoxCollider2D>();
    for (const char* n : {"left", "middle", "right"}) world.createObject(n, &object->transform());
    a = object->addComponent<PlacingObjectData>();
    a->isAutoGet = true;
    // Must be gone once the area wakes, which shows that the children replace the list and are not
    // appended to it.
    a->arrayOfPoints = {world.createObject("stale")};
  }
  // The scope has just closed, so the area is awake and its list is built without settle().
  EXPECT_EQ(pointNames(*a), (std::vector<std::string>{"left", "middle", "right"}));

  world.createObject("extra", &object->transform());
  EXPECT_EQ(a->arrayOfPoints.size(), 3u) << "children added later wait for the next activation";
  object->setActive(false);
  object->setActive(true);
  EXPECT_EQ(pointNames(*a), (std::vector<std::string>{"left", "middle", "right", "extra"}));
}

TEST_F(InteractablesTest, AreaStartUpMakesItsColliderATriggerAndItsLoopingSource) {
  PlacingObjectData* quiet = area("shelf", {0, 0, 0}, {1, 1});
  PlacingObjectData* musical = area("jukebox", {5, 0, 0}, {1, 1});
  // Set after area() but before settle(), since start-up decides whether to add a source and at
  // what volume.
  musical->isLoopType = true;
  musical->ClipVolume = 0.8f;
  settle();

  ASSERT_TRUE(quiet->myCollider2D);
  EXPECT_EQ(quiet->myCollider2D.get(), quiet->getComponent<engine::Collider2D>());
  EXPECT_TRUE(quiet->myCollider2D->isTrigger);
  EXPECT_FALSE(quiet->myAudioSource);

  ASSERT_TRUE(musical->myAudioSource);
  EXPECT_TRUE(musical->myAudioSource->loop);
  EXPECT_FALSE(musical->myAudioSource->playOnAwake);
  EXPECT_FLOAT_EQ(musical->myAudioSource->volume, 0.8f);

  musical->myAudioSource->clip = sound("song");
  musical->myAudioSource->play();
  // Has to drop the clip as well as stop the source.
  musical->StopLoopSound();
  EXPECT_FALSE(musical->myAudioSource->isPlaying());
  EXPECT_EQ(musical->myAudioSource->clip, nullptr);
  quiet->StopLoopSound();  // no source: nothing to stop
}

TEST_F(InteractablesTest, AreaWithoutColliderSaysSoOnce) {
  engine::GameObject* object = world.createObject("cloud");
  object->addComponent<PlacingObjectData>();
  settle();
  // Expects exactly one message, so a warning repeated while the scene settles would fail too.
  EXPECT_EQ(engine::Log::instance().count(
                "PlacingObjectData \"cloud\" has no 2D collider; nothing can be dropped on it"),
            1u);
}

TEST_F(InteractablesTest, PlacedEventReachesItsSubscribersWithThePoint) {
  PlacingObjectData* a = area("bed", {0, 0, 0}, {2, 1}, {{0, 0, 0}});
  a->PlayObjectPlacedEvent(a->arrayOfPoints[0].get());  // no subscribers: nothing happens
  // Ends with one entry though the event is raised twice, because the first raise came before the
  // subscription.
  std::vector<engine::GameObject*> seen;
  a->OnObjectPlaced.add(this, [&](engine::GameObject* point) { seen.push_back(point); });
  a->PlayObjectPlacedEvent(a->arrayOfPoints[0].get());
  EXPECT_EQ(seen, (std::vector<engine::GameObject*>{a->arrayOfPoints[0].get()}));
}

}  // namespace
}  // namespace game::interactables_test

/*
 * Notes events in a world's EventJournal and checks what it keeps: the time and frame of each
 * note, the object's path through its parents, one merged entry for repeats, and a limit on the
 * number of entries. World steps between the notes make the times predictable.
 */
#include "engine/scene/event_journal.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

TEST(EventJournalTest, RepeatsOfOneEventByOneObjectMergeAndTheOldestGoFirst) {
  World world;
  GameObject* camera = world.createObject("Main Camera");
  GameObject* sofa = world.createObject("Sofa");
  GameObject* teddy = world.createObject("Teddy", &sofa->transform());
  world.step(0.25f);
  world.step(0.25f);
  EventJournal::note(world, camera, "OnMouseDown");
  EventJournal::note(world, teddy, "OnTouchDown");
  // The three notes fall at 0.75, 1.0 and 1.25 and become one entry with count 3, holding the
  // first and the last time.
  for (int i = 0; i < 3; ++i) {
    world.step(0.25f);
    EventJournal::note(world, camera, "OnMouseMoved");
  }
  EventJournal::note(world, nullptr, "scene loaded");
  nlohmann::json j = world.system<EventJournal>().toJson();
  ASSERT_EQ(j.size(), 4u) << j;
  EXPECT_EQ(
      j[0],
      nlohmann::json(
          {{"time", 0.5}, {"frame", 2}, {"object", "Main Camera"}, {"event", "OnMouseDown"}}));
  EXPECT_EQ(j[1]["object"], "Sofa/Teddy");
  EXPECT_EQ(j[2]["event"], "OnMouseMoved");
  EXPECT_EQ(j[2]["count"], 3);
  EXPECT_EQ(j[2]["time"], 0.75);
  EXPECT_EQ(j[2]["lastTime"], 1.25);
  EXPECT_EQ(j[3]["object"], "");

  EventJournal& journal = world.system<EventJournal>();
  // The object alternates, so no note repeats the one before it and nothing merges. Four entries
  // are there already, so kMaxEntries more push out exactly four.
  for (size_t i = 0; i < EventJournal::kMaxEntries; ++i) {
    journal.add(i % 2 ? camera : teddy, "OnTouchDown");
  }
  EXPECT_EQ(journal.entries().size(), EventJournal::kMaxEntries);
  EXPECT_EQ(journal.dropped(), 4u);
  EXPECT_EQ(journal.entries().back().object, "Main Camera");
}

}  // namespace
}  // namespace engine

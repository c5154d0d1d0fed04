// The monkey player on the four ride scenes: a child's random play seats characters, starts
// and stops the rides and goes back, with every rule kept, the rides' own among them: a ride at
// rest hands every rider back within reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/monkey_run.h"
#include "engine/anim/animator.h"
#include "engine/io/files.h"
#include "game/interactables/character_manager.h"
#include "game/invariants.h"
#include "game/park/boat_scene.h"
#include "game/park/ferris_wheel.h"
#include "game/park/roller_coaster_curve.h"
#include "game/park/verticle_swing.h"
#include "tests/support/scratch_folder.h"

namespace app {
namespace {

constexpr const char* kWatch = "test: riders aboard a moving ride are counted";

bool animating(const engine::GameObject* part) {
  auto* animator = part ? part->getComponent<engine::Animator>() : nullptr;
  return animator && animator->enabled();
}

// The ride's moving part while it moves; none while it is at rest.
const engine::GameObject* movingPart(engine::World& world) {
  for (auto* b : world.findObjectsOfType<game::BoatScene>()) {
    if (b->running()) return b->boat.get();
  }
  for (auto* v : world.findObjectsOfType<game::VerticleSwing>()) {
    if (animating(v->seats.get())) return v->seats.get();
  }
  for (auto* c : world.findObjectsOfType<game::rollerCoasterCurve>()) {
    if (animating(c->seats.get())) return c->seats.get();
  }
  for (auto* f : world.findObjectsOfType<game::FerrisWheel>()) {
    if (f->turning()) return f->MainSwing.get();
  }
  return nullptr;
}

class MonkeyRidesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::addInvariant(kWatch, [this](const game::InvariantContext& c, std::string_view,
                                      std::vector<game::InvariantFailure>&) {
      const engine::GameObject* part = movingPart(c.world);
      if (!part) return;
      for (auto* rider : c.world.findObjectsOfType<game::CharacterManager>()) {
        if (rider->transform().isChildOf(&part->transform())) {
          ++framesWithRidersAboard;
          return;
        }
      }
    });
  }
  void TearDown() override { game::removeInvariant(kWatch); }
  void play(const char* scene, const char* started, uint64_t seed);

  long framesWithRidersAboard = 0;
  ScratchFolder scratch;
};

// A minute of play of one ride scene: the ride started, riders aboard while it moved, every
// rule held. Each seed is a play in which the child starts the ride with somebody aboard (in
// some, the riders waiting aboard are all taken off before the first start).
void MonkeyRidesTest::play(const char* scene, const char* started, uint64_t seed) {
  platform::RunOptions o;
  o.headless = true;
  o.monkeySeed = seed;
  o.seconds = 60;
  o.scene = scene;
  o.dataDir = scratch.path() / "data";
  o.contentDir = PLAYTOWN_SOURCE_DIR "/content";
  o.dump = scratch.path() / "monkey.json";
  testing::internal::CaptureStdout();
  EXPECT_EQ(runMonkey(o), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("held every rule"), std::string::npos) << out;
  const nlohmann::json state = nlohmann::json::parse(*engine::readWholeFile(*o.dump));
  std::map<std::string, long> seen;
  for (const auto& e : state["events"]) seen[e["event"].get<std::string>()] += e.value("count", 1L);
  EXPECT_GE(seen[started], 1) << "started";
  EXPECT_GE(seen["OnTouchDown"], 1) << "characters taken";
  EXPECT_GT(framesWithRidersAboard, 0) << "nobody rode";
  const auto rules = game::invariantNames();
  EXPECT_NE(std::find(rules.begin(), rules.end(), "a ride at rest hands its riders back"),
            rules.end());
}

TEST_F(MonkeyRidesTest, TheBoat) {
  play("6.Boat", "boat started", 1);
}
TEST_F(MonkeyRidesTest, TheDropTower) {
  play("7.RollerVerticle", "tower started", 1);
}
TEST_F(MonkeyRidesTest, TheRollerCoaster) {
  play("8.RollerCoaster", "coaster started", 2);
}
TEST_F(MonkeyRidesTest, TheFerrisWheel) {
  play("9.FerrisWheel", "wheel started", 1);
}

}  // namespace
}  // namespace app

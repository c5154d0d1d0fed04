// The monkey player's rule for saved scenes, on the living room: at rest, every few seconds, the
// room is saved, read back, loaded again and compared with what was left.
#include "game/scenes/saved_scene_invariants.h"
#include "game/invariants.h"
#include "game/register_types.h"
#include "tests/game/scenario/saved_scene_fixture.h"

namespace game::scenario_test {
namespace {

class SavedSceneRuleTest : public SavedSceneTest {
 protected:
  void SetUp() override {
    SavedSceneTest::SetUp();
    registerAllInvariants();
  }
  // The rule's own failures, checked at rest after its interval has passed.
  std::vector<InvariantFailure> checkAfterTheInterval() {
    checkInvariants({world, true});  // the rule starts counting
    run(float(kSavedSceneRoundTripSeconds) + 0.1f);
    std::vector<InvariantFailure> out;
    for (InvariantFailure& f : checkInvariants({world, true})) {
      if (f.rule == kSavedSceneRule) out.push_back(std::move(f));
    }
    return out;
  }
  static std::string describe(const std::vector<InvariantFailure>& failures) {
    std::string out;
    for (const auto& f : failures) out += f.object + ": " + f.detail + "\n";
    return out.empty() ? "none" : out;
  }
};

TEST_F(SavedSceneRuleTest, ARoomPlayedWithComesBackAsItWasLeftAndPlayGoesOnThere) {
  drag(at2("Teddy"), {-5.5f, -3.9f});
  tap({-7, 0});  // the lamp
  panTo(-4);
  expectNothingStuck();
  const StateSaverAndLoader* before = &saver();

  const auto failures = checkAfterTheInterval();
  EXPECT_TRUE(failures.empty()) << describe(failures);
  EXPECT_NE(&saver(), before) << "the room was loaded again";
  EXPECT_EQ(parentOf("Teddy"), "");
  EXPECT_NEAR(at("Teddy").x, -5.5f, 1e-4);
  EXPECT_TRUE(object("FloorLamp/Glow").activeSelf());
  EXPECT_NEAR(cameraX(), -4, 0.01);
  expectNothingStuck();
}

TEST_F(SavedSceneRuleTest, ASaveThatCannotBeWrittenIsCaught) {
  // A folder where the file should go: the save fails, and what reads back is not the record.
  std::filesystem::create_directory(file());
  const auto failures = checkAfterTheInterval();
  ASSERT_EQ(failures.size(), 1u) << describe(failures);
  EXPECT_EQ(failures[0].detail, "the file just saved does not read back: " + file().string());
}

TEST_F(SavedSceneRuleTest, ASaverWhoseListChangedUnderItIsCaught) {
  // The seat left out of the list of all objects in this scene only: the file's positions then
  // name other objects in the scene that comes back.
  std::erase(saver().arrayOfAllObjects,
             engine::Ref<engine::Transform>(&object("Sofa/SofaSeat/Point2").transform()));
  const auto failures = checkAfterTheInterval();
  EXPECT_FALSE(failures.empty());
  bool teddyNamed = false;
  for (const auto& f : failures) teddyNamed |= f.object == "Sofa/SofaSeat/Point2/Teddy";
  EXPECT_TRUE(teddyNamed) << describe(failures);
}

TEST_F(SavedSceneRuleTest, PlayInProgressIsNeverInterrupted) {
  checkInvariants({world, true});
  run(float(kSavedSceneRoundTripSeconds) + 0.1f);
  const StateSaverAndLoader* before = &saver();
  EXPECT_TRUE(checkInvariants({world, false}).empty());
  EXPECT_EQ(&saver(), before) << "not at rest: the room stays as it is";
  EXPECT_FALSE(engine::fileExists(file()));
}

}  // namespace
}  // namespace game::scenario_test

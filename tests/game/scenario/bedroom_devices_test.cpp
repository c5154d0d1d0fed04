// The bedroom's cabinet, opened only by its button, and the music box, as a child plays them.
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "game/interactables/interactable.h"
#include "game/interactables/locker_object.h"
#include "tests/game/scenario/building_scene_fixture.h"

namespace game::scenario_test {
namespace {

class BedroomDevicesTest : public BuildingSceneTest {
 protected:
  void SetUp() override {
    load("6.2.BuildingScene", 17);
    panTo(8);
  }
  bool draggable(const std::string& path) { return component<Interactable>(path).isAllowToDrag; }
  lockerState cabinet() { return component<LockerObject>("Cabinet/Door").CurrentState(); }
};

constexpr Vec2 kButton{11.3f, -1.3f};

TEST_F(BedroomDevicesTest, TheCabinetOpensAndClosesOnlyByItsButton) {
  EXPECT_EQ(cabinet(), lockerState::close);
  EXPECT_FALSE(draggable("Unicorn"));
  tap(at2("Cabinet/Door"));  // a tap on the door itself does nothing
  EXPECT_EQ(cabinet(), lockerState::close);

  tap(kButton);
  EXPECT_EQ(cabinet(), lockerState::open);
  EXPECT_FALSE(draggable("Unicorn")) << "not before the door has swung open";
  run(1);
  EXPECT_TRUE(draggable("Unicorn"));
  drag(at2("Unicorn"), {6, -4});
  EXPECT_EQ(parentOf("Unicorn"), "");

  tap(kButton);
  EXPECT_EQ(cabinet(), lockerState::close);
  EXPECT_FALSE(draggable("Palette"));
  EXPECT_FALSE(draggable("Crayon"));
  drag(at2("Unicorn"), at2("Cabinet/LowerShelf/Point1"));
  EXPECT_EQ(parentOf("Unicorn"), "") << "a shut cabinet takes nothing in";
  expectNothingStuck();
  EXPECT_NEAR(object("Cabinet/Door").transform().localEulerAngles().y, 0, 1e-3);
  EXPECT_EQ(heard("click"), 2u);
  EXPECT_EQ(heard("door_open"), 1u);
  EXPECT_EQ(heard("door_close"), 2u);  // at the start and at the second press
}

TEST_F(BedroomDevicesTest, TheMusicBoxPlaysItsTuneForTwoSecondsFromTheFirstTap) {
  auto& tune = component<engine::AudioSource>("MusicBox");
  auto& notes = component<engine::ParticleSystem>("MusicBox/Notes");
  const Vec2 box = at2("MusicBox");
  tap(box);
  EXPECT_TRUE(tune.isPlaying());
  EXPECT_TRUE(notes.isEmitting());
  run(0.8f);
  tap(box);  // again, about a second after the first
  EXPECT_EQ(heard("music_box"), 2u) << "started again";
  run(0.7f);  // 1.8 s after the first tap
  EXPECT_TRUE(tune.isPlaying());
  run(0.25f);
  EXPECT_FALSE(tune.isPlaying()) << "two seconds after the first tap";
  run(2);
  EXPECT_FALSE(notes.isPlaying()) << "the notes have floated away";
  expectNothingStuck();
}

}  // namespace
}  // namespace game::scenario_test

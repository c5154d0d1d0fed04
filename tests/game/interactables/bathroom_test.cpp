/*
 * Taps a pair of doors that share one spot and checks that each hit hides the tapped door, shows
 * the other and plays one sound. The two doors hold references to each other, and just one of them
 * is active at a time, so the same world position reaches whichever is showing. Sounds are read
 * back from the audio record, which the tests clear before the taps they want to judge.
 */
#include "game/interactables/bathroom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input/camera_controller.h"
#include "tests/game/interactables/door_scene_fixture.h"

namespace game::interactables_test {
namespace {

// A bathroom door at (-2, 0): "closed door" showing, "open door" on the same spot switched
// off, and the scene's two door sound objects.
class BathroomTest : public DoorSceneTest {
 protected:
  void build() {
    {
      engine::World::BuildScope scope(world);
      shut = world.createObject("closed door");
      open = world.createObject("open door");
      for (engine::GameObject* d : {shut, open}) {
        d->transform().setPosition(kDoorAt);
        // Both doors get the same position and a 2 by 4 collider, covering x from -3 to -1 and y
        // from -2 to 2 around (-2, 0).
        addSprite(*d, -70, 2);
        d->addComponent<engine::BoxCollider2D>()->setSize({2, 4});
      }
      shut->addComponent<Bathroom>()->otherDoor = open;
      open->addComponent<Bathroom>()->otherDoor = shut;
      open->setActive(false);
      soundObject(Bathroom::kOpeningSoundObject, "door_open");
      soundObject(Bathroom::kClosingSoundObject, "door_close");
    }
    buildRig();
    settle();
  }
  void soundObject(std::string_view name, const std::string& clip) {
    engine::GameObject* o = world.createObject(std::string(name));
    auto* source = o->addComponent<engine::AudioSource>();
    // Without this the sources could start by themselves, and their clips would be mistaken for
    // the sound of a tap.
    source->playOnAwake = false;
    source->clip = sound(clip);
  }
  std::vector<std::string> doorSounds() {
    std::vector<std::string> out;
    // Keeps repeats and order, so a tap that played twice yields a longer list and fails the
    // comparison.
    for (const auto& r : heard(engine::AudioRecord::Kind::Play, "")) out.push_back(r.clip);
    return out;
  }

  static constexpr engine::Vec3 kDoorAt{-2, 0, 0};
  engine::GameObject* shut = nullptr;
  engine::GameObject* open = nullptr;
};

TEST_F(BathroomTest, EveryTapSwapsTheDoorsWithTheSoundOfTheOneTapped) {
  build();
  struct Step {
    engine::Vec2 at;
    bool openAfter;
    const char* heard;
  };
  // Taps three and four find the door that was shown before already started: each tap must
  // still swap exactly once.
  const Step steps[] = {{{-2, 0}, true, "door_open"},
                        {{-2.9f, 1.9f}, false, "door_close"},
                        {{-1.1f, -1.9f}, true, "door_open"},
                        {{-2, 2}, false, "door_close"},
                        {{-2, 0}, true, "door_open"}};
  int i = 0;
  for (const Step& s : steps) {
    clearPlayed();
    tap(s.at);
    runFor(0.2f);
    EXPECT_EQ(open->activeSelf(), s.openAfter) << "tap " << i;
    EXPECT_EQ(shut->activeSelf(), !s.openAfter) << "tap " << i;
    EXPECT_EQ(doorSounds(), (std::vector<std::string>{s.heard})) << "tap " << i;
    // The camera's stop flag is static, so a tap that left it set would carry over into later
    // dragging.
    EXPECT_FALSE(CameraController::stop) << "tap " << i;
    ++i;
  }
}

TEST_F(BathroomTest, TapsBesideTheDoorOrOnAButtonInFrontOfItChangeNothing) {
  nextButton();
  build();
  // The edge is at -2 + 1 = -1, which puts this tap 0.05 outside.
  tap({-0.95f, 0});  // just beyond the collider's right edge
  EXPECT_TRUE(shut->activeSelf());
  // The button stands on the screen's right edge; slide the door under it.
  shut->transform().setPosition(camera->screenToWorldPoint({kNextButtonAt.x, kNextButtonAt.y, 10}));
  clearPlayed();
  pressNext();
  runFor(0.2f);
  EXPECT_TRUE(shut->activeSelf()) << "the touch belongs to the button";
  EXPECT_TRUE(doorSounds().empty());
}

TEST_F(BathroomTest, ADragThatStartsOnTheDoorDoesNotSlideTheRoom) {
  build();
  const float x = cameraObject->transform().position().x;
  // The touch starts on the door and travels 5 units to the left. The door still swaps, but the
  // camera's x must not change.
  drag({-2, 0}, {-7, 0});
  EXPECT_TRUE(open->activeSelf());
  EXPECT_FLOAT_EQ(cameraObject->transform().position().x, x);
  EXPECT_FALSE(CameraController::stop);
}

TEST_F(BathroomTest, AMissingSoundObjectIsNamedOnceAndTheDoorsStillSwap) {
  build();
  world.destroy(world.find(std::string(Bathroom::kOpeningSoundObject)));
  // The destruction has to be complete before the tap, so that the lookup by name really comes
  // back with nothing.
  runFor(0.1f);
  tap({-2, 0});
  EXPECT_TRUE(open->activeSelf());
  EXPECT_EQ(logLinesStartingWith("Bathroom \"closed door\" finds no \"DoorOpeningSound\""), 1u);
}

}  // namespace
}  // namespace game::interactables_test

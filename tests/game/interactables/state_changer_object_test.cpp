/*
 * Taps a changer and follows touchCount, the index of the next picture or animation, through its
 * cycle. A tap shows the entry at the count and then leaves the count one higher; a count outside
 * the list starts again from the first entry. changer() fills the lists before the object wakes,
 * and settle() runs before the first tap.
 */
#include "game/interactables/state_changer_object.h"

#include "tests/game/interactables/device_scene_fixture.h"

namespace game::interactables_test {
namespace {

class StateChangerObjectTest : public DeviceSceneTest {
 protected:
  static constexpr engine::Vec2 kAt{0, 0};

  void SetUp() override {
    DeviceSceneTest::SetUp();
    buildRig();
  }
  template <class Configure>
  StateChangerObject* changer(Configure&& configure) {
    // Keeps the changer asleep until configure has run, so start-up sees the finished lists; it
    // logs a message when there are no pictures to cycle.
    engine::World::BuildScope build(world);
    engine::GameObject* object = device("changer", {kAt.x, kAt.y, 0});
    auto* c = object->addComponent<StateChangerObject>();
    c->tappingSound = sound("boop");
    configure(*c);
    return c;
  }
  void tapAndSettle() {
    tap(kAt);
    runFor(0.1f);
  }
};

TEST_F(StateChangerObjectTest, ThreePicturesShowInTurnOverFiveTaps) {
  std::vector<engine::Ref<engine::Sprite>> pictures = {sprite(1), sprite(1), sprite(1)};
  StateChangerObject* frame = changer([&](StateChangerObject& c) {
    c.isSpriteBased = true;
    c.arrayOfSpritesToChangeWith = pictures;
  });
  settle();
  auto* shown = frame->getComponent<engine::SpriteRenderer>();

  const int expectedPicture[] = {0, 1, 2, 0, 1};
  // The count runs one ahead of the picture. The third tap shows picture 2 and leaves 3, which is
  // past the end, so the fourth shows picture 0 and leaves 1.
  const int expectedCount[] = {1, 2, 3, 1, 2};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    down(kAt);
    EXPECT_TRUE(CameraController::stop);
    up();
    EXPECT_FALSE(CameraController::stop);
    runFor(0.1f);
    EXPECT_EQ(shown->sprite(), pictures[size_t(expectedPicture[i])].get());
    EXPECT_EQ(frame->touchCount, expectedCount[i]);
    EXPECT_EQ(played().size(), size_t(i + 1)) << "its sound on every tap";
  }
}

TEST_F(StateChangerObjectTest, AnimationsPlayInTurnAndStartAgainAfterTheLast) {
  engine::Ref<engine::AnimationClip> off = animation("tv_off");
  std::vector<engine::Ref<engine::AnimationClip>> channels = {
      animation("tv_fish"), animation("tv_rocket"), animation("tv_rainbow")};
  StateChangerObject* tv = changer([&](StateChangerObject& c) {
    c.arrayOfAnimatioinClips = channels;
    // The off clip comes first and is the state before any tap, but it is not among the channels,
    // so the cycle does not return to it.
    addAnimator(c.gameObject(), {off, channels[0], channels[1], channels[2]});
  });
  settle();
  auto* animator = tv->getComponent<engine::Animator>();
  EXPECT_EQ(animator->currentStateName(), "tv_off");
  for (const char* expected : {"tv_fish", "tv_rocket", "tv_rainbow", "tv_fish"}) {
    tapAndSettle();
    EXPECT_EQ(animator->currentStateName(), expected);
  }
  EXPECT_EQ(tv->touchCount, 1);
}

TEST_F(StateChangerObjectTest, WithNothingToCycleATapOnlySoundsAndTheCountStays) {
  StateChangerObject* empty = changer([](StateChangerObject& c) { c.isSpriteBased = true; });
  auto* shown = empty->getComponent<engine::SpriteRenderer>();
  engine::Sprite* before = shown->sprite();
  settle();
  EXPECT_TRUE(engine::Log::instance().contains(
      "StateChangerObject \"changer\" has no pictures to cycle; its taps only sound"));
  tapAndSettle();
  tapAndSettle();
  EXPECT_EQ(empty->touchCount, 0);
  EXPECT_EQ(shown->sprite(), before);
  EXPECT_EQ(played(), (std::vector<std::string>{"boop", "boop"}));
}

TEST_F(StateChangerObjectTest, ACountPastTheEndOrBelowZeroStartsTheCycleAgain) {
  std::vector<engine::Ref<engine::Sprite>> pictures = {sprite(1), sprite(1)};
  StateChangerObject* frame = changer([&](StateChangerObject& c) {
    c.isSpriteBased = true;
    c.arrayOfSpritesToChangeWith = pictures;
  });
  settle();
  // With two pictures both values must lead to picture 0 and a count of 1. A plain remainder would
  // not do: 7 % 2 is 1, the second picture, and -3 % 2 is -1, outside the list.
  for (int restored : {7, -3}) {
    SCOPED_TRACE(restored);
    frame->touchCount = restored;  // as a saved scene might hand it back
    tapAndSettle();
    EXPECT_EQ(frame->getComponent<engine::SpriteRenderer>()->sprite(), pictures[0].get());
    EXPECT_EQ(frame->touchCount, 1);
  }
}

}  // namespace
}  // namespace game::interactables_test

// The horse carousel as a child plays it: the real scene file, characters from the bar seated
// on the horses, the blinking play and stop buttons, touched through the input service over
// simulated time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/ui_rect.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/character_manager.h"
#include "game/invariants.h"
#include "game/park/horse_ride.h"
#include "platform/headless/monkey_player.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

constexpr Vec2 kBarButton{640, 62};  // screen pixels, bottom centre, while the bar is closed
constexpr int kPoles = 3;

class HorseRideTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    registerAllInvariants();
    open("9.HorseRide");
    for (int h = 1; h <= kPoles; ++h) start[h - 1] = poleX(h);
  }

  HorseRide& ride() { return *object("Main Camera").getComponent<HorseRide>(); }
  std::string pole(int h) { return "Pole" + std::to_string(h); }
  float poleX(int h) { return object(pole(h)).transform().localPosition().x; }
  int poleOrder(int h) { return orderOf(pole(h)); }
  int horseOrder(int h) { return orderOf("Horse" + std::to_string(h)); }
  // The horse picture faces left; mirrored, right.
  bool facesRight(int h) {
    return object("Horse" + std::to_string(h)).getComponent<engine::SpriteRenderer>()->flipX();
  }
  bool live(const std::string& button) {
    return object(button).getComponent<engine::BoxCollider2D>()->enabled();
  }
  engine::Color colorOf(const std::string& button) {
    return object(button).getComponent<engine::SpriteRenderer>()->color();
  }
  // A press of a button: the finger goes down in one frame and lifts in the next.
  void press(const std::string& button) {
    finger.down(screen(at(button)));
    finger.up();
  }
  // What the sound service did with the carousel's tune, in order.
  std::vector<std::string> tune() {
    std::vector<std::string> out;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if (r.clip != "carousel_tune") continue;
      out.push_back(r.kind == engine::AudioRecord::Kind::Stop ? "stop" : "play");
    }
    return out;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  // Steps frame by frame until the pole takes `order` (a leg has ended); the time it took.
  float secondsUntilTheOrderOf(int h, int order) {
    for (int i = 1; i <= 600; ++i) {
      world.step(kFrame);
      if (poleOrder(h) == order) return float(i) * kFrame;
    }
    ADD_FAILURE() << "pole " << h << " never took order " << order;
    return 0;
  }
  // The bar opens once the scene's own closing has finished.
  void openBar() {
    runFor(1);
    tap(kBarButton);
    ASSERT_TRUE(CharacterBarController::instance->isCharacterPanelOpen);
  }
  CharacterManager& character(const std::string& name) {
    return *object(name).getComponent<CharacterManager>();
  }
  // Takes the character by the torso and lets go with its feet on the seat.
  void seat(const std::string& name, int horse) {
    const Vec3 from = at(name) + Vec3{0, 0.35f, 0};
    const Vec3 to = at("Seat" + std::to_string(horse)) + Vec3{0, 0.35f, 0};
    finger.drag(screen(from), screen(to), 6);
    frames(10);  // past the item mover's wait: the drop has happened
  }

  float start[kPoles]{};
};

TEST_F(HorseRideTest, BeforeTheFirstPlayOnlyThePlayButtonBlinks) {
  EXPECT_TRUE(live("PlayButton"));
  EXPECT_FALSE(live("StopButton"));
  std::vector<float> reds;
  for (int i = 0; i < 12; ++i) {
    frames(6);
    reds.push_back(colorOf("PlayButton").r);
    EXPECT_EQ(colorOf("StopButton"), engine::Color::white());
  }
  const auto [lo, hi] = std::minmax_element(reds.begin(), reds.end());
  EXPECT_LT(*lo, 0.65f) << "fades towards grey";
  EXPECT_GT(*hi, 0.9f) << "and starts again from white";
  for (int h = 1; h <= kPoles; ++h) EXPECT_EQ(poleX(h), start[h - 1]) << "standing still";
  EXPECT_TRUE(tune().empty());
}

// Each horse runs its first leg from where the scene puts it, and every leg lasts 2 s whatever
// its length; at each leg's end the pole and its horse take the next leg's drawing orders.
TEST_F(HorseRideTest, PlayRunsEveryLegInTwoSecondsWithTheNextLegsOrdersAtEachEnd) {
  press("PlayButton");
  EXPECT_EQ(tune(), std::vector<std::string>{"play"});
  EXPECT_FALSE(live("PlayButton"));
  EXPECT_TRUE(live("StopButton"));
  EXPECT_EQ(colorOf("PlayButton"), engine::Color::white());
  EXPECT_EQ(object("RideLabel").getComponent<engine::SpriteRenderer>()->sprite(),
            ride().Play.get());

  // Leg ends after the first leg: horse 1 finished leg 4, horse 2 leg 1, horse 3 leg 3.
  struct End {
    float x;
    int pole, horse;
    bool facesRight;
  };
  const End firstEnds[] = {{1.087f, 0, 1, false}, {-0.174f, 1, 2, false}, {-0.174f, 12, 13, true}};
  const bool startFacing[] = {true, false, true};  // legs 4 and 3 go right, leg 1 left
  for (int h = 1; h <= kPoles; ++h) EXPECT_EQ(facesRight(h), startFacing[h - 1]) << h;
  const float ended = secondsUntilTheOrderOf(1, 0);
  EXPECT_NEAR(ended, HorseRide::kLegSeconds, 2.5f * kFrame);
  for (int h = 1; h <= kPoles; ++h) {
    SCOPED_TRACE("horse " + std::to_string(h));
    EXPECT_EQ(poleX(h), firstEnds[h - 1].x) << "exactly at the leg's end";
    EXPECT_EQ(poleOrder(h), firstEnds[h - 1].pole);
    EXPECT_EQ(horseOrder(h), firstEnds[h - 1].horse);
    EXPECT_EQ(facesRight(h), firstEnds[h - 1].facesRight) << "runs the way it goes";
  }
  // Horse 1 then travels leg 1 (1.26 units) while horse 2 travels leg 2 (0.95 units): the same
  // 2 s, so horse 1 goes faster.
  const float x1 = poleX(1), x2 = poleX(2);
  runFor(1);
  EXPECT_GT(std::abs(poleX(1) - x1), std::abs(poleX(2) - x2) + 0.1f);

  // Round the loop: legs 2, 3 and 4 of horse 1 end 2 s apart, each with the next leg's orders.
  const int nextOrders[][2] = {{1, 2}, {20, 21}, {12, 13}, {0, 1}};
  float since = 1;
  for (const auto& orders : nextOrders) {
    since += secondsUntilTheOrderOf(1, orders[0]);
    EXPECT_NEAR(since, HorseRide::kLegSeconds, 2.5f * kFrame) << "leg to order " << orders[0];
    EXPECT_EQ(horseOrder(1), orders[1]);
    since = 0;
  }
  EXPECT_EQ(poleX(1), 1.087f) << "a whole turn ends where the loop started";
  EXPECT_EQ(world.system<engine::Audio>().records().back().clip, "carousel_tune");
}

TEST_F(HorseRideTest, AHorsePausedInMidLegResumesThereAndFinishesThatLegInTheRemainingTime) {
  // The horses move in the two frames of the press and the 30 after; a press of stop holds
  // them from its first frame.
  press("PlayButton");
  frames(30);
  press("StopButton");
  EXPECT_EQ(tune(), (std::vector<std::string>{"play", "stop"}));
  EXPECT_TRUE(live("PlayButton"));
  EXPECT_FALSE(live("StopButton"));
  EXPECT_EQ(object("RideLabel").getComponent<engine::SpriteRenderer>()->sprite(),
            ride().Pause.get());
  const float paused = poleX(2);
  EXPECT_GT(paused, -0.174f + 0.1f) << "stopped on the way";
  EXPECT_LT(paused, 1.087f - 0.1f);

  runFor(3);
  EXPECT_EQ(poleX(2), paused) << "nothing moves while stopped";
  EXPECT_EQ(poleOrder(2), 0) << "still the first leg's order";
  EXPECT_EQ(colorOf("StopButton"), engine::Color::white());
  EXPECT_NE(colorOf("PlayButton"), engine::Color::white()) << "play blinks again";

  press("PlayButton");
  EXPECT_EQ(tune(), (std::vector<std::string>{"play", "stop", "play"}));
  const float movedOn = poleX(2);
  EXPECT_LT(movedOn, paused) << "goes on from where it stood";
  EXPECT_GT(movedOn, paused - 0.05f);
  // 32 frames of the leg had gone when it stopped, and the press of play took two more.
  EXPECT_NEAR(secondsUntilTheOrderOf(2, 1), HorseRide::kLegSeconds - 34 * kFrame, 1.5f * kFrame)
      << "the leg finished in its remaining time";
  EXPECT_EQ(poleX(2), -0.174f);
  EXPECT_EQ(poleOrder(2), 1);
  EXPECT_EQ(horseOrder(2), 2);
}

// Seated while the horse is on leg 2 of the far side, a character takes the seat's order from
// its drop (that of the near side, where the horse started) and keeps it until the horse's
// next leg end; from then on it follows the horse's leg orders. Stopped, the horse lets it go.
TEST_F(HorseRideTest, ASeatedCharacterTakesTheLegOrdersOnlyFromTheNextLegEnd) {
  openBar();
  press("PlayButton");
  secondsUntilTheOrderOf(1, 0);  // horse 1 on leg 1
  secondsUntilTheOrderOf(1, 1);  // and on leg 2
  frames(20);
  seat("Mia", 1);
  CharacterManager& mia = character("Mia");
  ASSERT_EQ(parentOf("Mia"), "Seat1");
  EXPECT_EQ(mia.GetLowesetSortingOrder(), 14) << "the seat's own order, from the drop";
  EXPECT_EQ(horseOrder(1), 2) << "while its horse is on the far side";

  const Vec3 seatedAt = mia.transform().position();
  frames(30);
  EXPECT_LT(mia.transform().position().x, seatedAt.x - 0.1f) << "rides along to the left";
  EXPECT_EQ(mia.GetLowesetSortingOrder(), 14) << "until the leg ends";
  secondsUntilTheOrderOf(1, 20);
  EXPECT_EQ(mia.GetLowesetSortingOrder(), 22) << "leg 3: the near side, in front of its horse";
  EXPECT_EQ(horseOrder(1), 21);
  secondsUntilTheOrderOf(1, 12);
  EXPECT_EQ(mia.GetLowesetSortingOrder(), 14);

  press("StopButton");
  runFor(2);
  for (const auto& f : checkInvariants({world, true})) ADD_FAILURE() << f.rule << ": " << f.detail;
  EXPECT_TRUE(mia.isAllowToDrag);
  // Off the horse onto the ground beside the carousel.
  finger.drag(screen(mia.transform().position() + Vec3{0, 0.35f, 0}), screen({-6.5f, -2.65f, 0}),
              6);
  runFor(1.5f);
  EXPECT_EQ(parentOf("Mia"), "") << "taken off the stopped horse";
  EXPECT_TRUE(near(mia.transform().position(), {-6.5f, -3, 0}));
}

TEST_F(HorseRideTest, PlayAndStopAllDayLeaveOneBlinkPerButton) {
  for (int i = 0; i < 10; ++i) {
    press("PlayButton");
    runFor(0.2f);
    press("StopButton");
    runFor(0.2f);
  }
  // Three paused poles, the play button's blink and the stop button's paused one.
  EXPECT_EQ(runningTweens(), 5u);
  EXPECT_TRUE(live("PlayButton"));
  EXPECT_FALSE(live("StopButton"));
}

TEST_F(HorseRideTest, BackLeadsToTheRideSelection) {
  tap(object("Buttons")
          .transform()
          .find("backbtn")
          ->gameObject()
          .getComponent<engine::UiRect>()
          ->screenRect()
          .center());
  EXPECT_EQ(world.system<engine::SceneManager>().requests().back().scene, "5.Swings");
}

// The rule the monkey keeps on the carousel: once the horses stand still, every character on one
// can be taken off and is in view. Broken on purpose, it names the character.
TEST_F(HorseRideTest, TheSeatedCharactersRuleNamesACharacterLeftOutOfReach) {
  const std::string rule = "no seated character is left on a stopped ride out of reach";
  auto failures = [&](bool settled) {
    std::vector<std::string> out;
    for (const auto& f : checkInvariants({world, settled})) {
      if (f.rule == rule) out.push_back(f.object + ": " + f.detail);
    }
    return out;
  };
  openBar();
  seat("Mia", 2);
  CharacterManager& mia = character("Mia");
  ASSERT_EQ(parentOf("Mia"), "Seat2");
  EXPECT_TRUE(failures(true).empty())
      << "seated and free to take: " << testing::PrintToString(failures(true));

  mia.isAllowToDrag = false;
  ASSERT_EQ(failures(true).size(), 1u);
  EXPECT_NE(failures(true)[0].find("/Seat2/Mia: seated on a stopped horse, not draggable"),
            std::string::npos)
      << failures(true)[0];
  EXPECT_TRUE(failures(false).empty()) << "only checked at rest";
  press("PlayButton");
  EXPECT_TRUE(failures(true).empty()) << "a running ride may hold its riders";
  press("StopButton");
  ASSERT_EQ(failures(true).size(), 1u);

  mia.isAllowToDrag = true;
  mia.transform().setLocalPosition({0, 20, 0});
  ASSERT_EQ(failures(true).size(), 1u);
  EXPECT_NE(failures(true)[0].find("out of view"), std::string::npos) << failures(true)[0];
}

// Random play of the carousel with a character on every horse, every rule checked after every
// frame, until the monkey has run the ride with somebody aboard and stopped it so. It leaves by
// the back button now and then; the carousel is opened again (riders seated again) each time.
TEST_F(HorseRideTest, TheMonkeyRidesWithCharactersAboardAndKeepsEveryRule) {
  const auto seatEveryone = [&] {
    openBar();
    seat("Mia", 1);
    seat("Leo", 2);
    seat("Sam", 3);
    tap(kBarButton + Vec2{0, CharacterBarController::instance->ButtonYPositionWithShowingPanel});
  };
  seatEveryone();
  ASSERT_EQ(parentOf("Sam"), "Seat3");
  bool rodeWithSomeone = false, stoppedWithSomeone = false, left = false;
  for (uint64_t seed = 1; seed <= 4 && !(rodeWithSomeone && stoppedWithSomeone); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    if (left) {
      open("9.HorseRide");
      seatEveryone();
      left = false;
    }
    platform::MonkeyPlayer monkey(world, seed);
    const bool held = monkey.play(30, [&](engine::World& w,
                                          const platform::MonkeyPlayer::Moment& m) {
      if (w.system<engine::SceneManager>().activeSceneName() != "9.HorseRide") {
        left = true;
        return false;
      }
      if (HorseRide* r = w.findObjectOfType<HorseRide>()) {
        bool aboard = false;
        for (auto* seat : {r->PlacingArea1.get(), r->PlacingArea2.get(), r->PlacingArea3.get()}) {
          aboard = aboard || (seat && seat->transform().childCount() > 0);
        }
        rodeWithSomeone = rodeWithSomeone || (aboard && r->running());
        stoppedWithSomeone = stoppedWithSomeone || (aboard && r->played() && !r->running());
      }
      const auto failures = checkInvariants({w, m.settled});
      for (const auto& f : failures)
        ADD_FAILURE() << f.object << ": " << f.rule << ": " << f.detail;
      return failures.empty();
    });
    EXPECT_TRUE(held || left);
    if (!held && !left) break;
  }
  EXPECT_TRUE(rodeWithSomeone) << "a character rode a moving horse";
  EXPECT_TRUE(stoppedWithSomeone) << "and the ride was stopped with them aboard";
}

}  // namespace
}  // namespace game::scenario_test

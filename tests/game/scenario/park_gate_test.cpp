// The park's gate, money, machines, food and bin as a child plays them: the real "3.Park", the
// shared record, touches through the input service, simulated time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_manager.h"
#include "game/park/capture_watch.h"
#include "game/park/coin_entery.h"
#include "game/park/dustbin.h"
#include "game/park/eat_object.h"
#include "game/park/ticket_holder.h"
#include "game/park/ticket_scene.h"
#include "game/scenes/main_controller.h"
#include "game/scenes/scene_state_saver.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

// Touches drive the park's machinery here: a ticket or a token opens the gate, a coin buys an ice
// cream or starts the juice, litter goes into the bin and eaten food grows back. The fixture
// fetches the shared record, empties it and then opens the scene; the order matters, because
// opening the park puts recorded coins back, so a leftover record would add coins to the next
// test. Tests act through the finger helpers, let simulated time run, then read sprites, positions
// and sound records. Most finish with expectAllDown, which catches a touch flag left raised.
class ParkGateTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    std::string error;
    record = engine::AssetStore::instance().load<SceneStateSaver>(
        nlohmann::json(std::string(SceneStateSaver::kDefaultPath)), error);
    ASSERT_NE(record, nullptr) << error;
    record->clear();
    open("3.Park");
  }
  void TearDown() override { record->clear(); }

  // Slides the park to its right half, where the gate and the machines stand.
  void goRight() {
    // The drag covers 4200 pixels, far more than the park is wide, so the camera is stopped by its
    // limit at x 8 and the exact comparison below holds wherever the pan began.
    dragScreen({1200, 700}, {-3000, 700});
    ASSERT_EQ(at("Main Camera").x, 8);
  }
  void tapAt(Vec3 w) { tap(screen(w)); }
  // How often a clip was played as a one-shot, and the loop source's plays and stops.
  size_t heard(const std::string& clip,
               engine::AudioRecord::Kind kind = engine::AudioRecord::Kind::OneShot) {
    // Counts add up over a test and do not restart at a check: the turnstile is expected once
    // after the gate opens and twice after it closes.
    size_t n = 0;
    for (const auto& r : world.system<engine::Audio>().records())
      n += r.clip == clip && r.kind == kind;
    return n;
  }
  size_t cheers() {
    // Summed over the four clips, so a test passes whichever cheer is played but fails if two
    // sound together.
    return heard("yay") + heard("well_done") + heard("great_job") + heard("hooray");
  }
  std::string lightShows() {
    // The picture's path tells the gate's state: 1f7e2 while it is open, 1f534 once it is closed.
    return object("GateLight").getComponent<engine::SpriteRenderer>()->sprite()->path();
  }
  float alphaOf(const std::string& name) {
    return object(name).getComponent<engine::SpriteRenderer>()->color().a;
  }
  size_t alive(const std::string& name) {
    // Looks at root objects only and skips those already marked for destruction. A coin lying on
    // the juice machine has a parent, so it would not be counted here.
    size_t n = 0;
    for (engine::Transform* r : world.roots()) {
      n += r->gameObject().name() == name && !r->gameObject().isBeingDestroyed();
    }
    return n;
  }
  // A coin from the piggy bank: a tap on the bank, then the finger takes it from the slot and
  // carries it to `to`.
  void coinFromTheBankTo(Vec3 to) {
    tapAt(at("PiggyBank"));
    ASSERT_EQ(alphaOf("CoinOut"), 1) << "a coin waits in the slot";
    Vec3 edge = at("CoinOut") + Vec3{0, 0.25f, 0};
    finger.down(screen(edge));
    ASSERT_TRUE(MainController::instance->selectedItem) << "in the hand at once";
    // Six equal steps along a straight line, the last exactly on the target: for a target 3 units
    // away the finger advances 0.5 at a time.
    for (int i = 1; i <= 6; ++i) finger.moveTo(screen(edge + (to - edge) * (float(i) / 6)));
    finger.up();
  }
  void expectAllDown() {
    // These flags are static and outlive the drag that raised them, so one left up would still be
    // seen by the next item carried.
    EXPECT_FALSE(EatObject::touchedToAMouth);
    EXPECT_FALSE(dustbin::touchedToTicketHolder);
    EXPECT_FALSE(CoinEntery::touchedToCoinEntery);
    EXPECT_FALSE(TicketHolder::touchedToTicketHolder);
    EXPECT_FALSE(MainController::instance->selectedItem);
    EXPECT_FALSE(MainController::instance->stop);
  }

  SceneStateSaver* record = nullptr;
};

TEST_F(ParkGateTest, TicketFromTheMachineOpensTheGateWhichClosesAgainThreeSecondsLater) {
  goRight();
  tapAt(at("TicketButton"));
  EXPECT_EQ(heard("ticket_print"), 1u);
  ASSERT_EQ(alive("Ticket"), 1u);
  Vec3 ticket = at("Ticket");
  EXPECT_TRUE(near(ticket, at("TicketOutlet") + Vec3{0, -TicketScene::kSlideOut, 0}));
  drag(ticket, at("GateHolder"));
  EXPECT_EQ(alive("Ticket"), 0u) << "it went into the slot";
  EXPECT_EQ(lightShows(), "emoji/1f7e2.svg");
  // Angles read back as 0 to 360, so 300 is a turn of -60 degrees from the closed position.
  EXPECT_NEAR(object("GateArm").transform().eulerAngles().z, 300, 0.01);
  EXPECT_EQ(object("GateArrow").transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(heard("turnstile"), 1u);
  runFor(TicketScene::kCloseAfterSeconds);
  EXPECT_EQ(lightShows(), "emoji/1f534.svg");
  EXPECT_NEAR(object("GateArm").transform().eulerAngles().z, 0, 0.01);
  // The arrow is hidden by scaling x and y to nothing while its object stays active; z keeps its
  // 1.
  EXPECT_EQ(object("GateArrow").transform().localScale(), (Vec3{0, 0, 1}));
  EXPECT_EQ(heard("turnstile"), 2u);
  expectAllDown();
}

TEST_F(ParkGateTest, TokenDroppedIntoTheCoinEntryOpensTheGateWithABurstAndACheer) {
  goRight();
  const float cameraX = at("Main Camera").x;
  finger.drag(screen(at("GateToken1")), screen(at("Coinentry")), 6);
  // Compared exactly and before any further time is run, so even a slight pan during the carry
  // fails.
  EXPECT_EQ(at("Main Camera").x, cameraX) << "the park holds still while a token is carried";
  runFor(0.3f);
  EXPECT_EQ(alive("GateToken1"), 0u);
  EXPECT_EQ(lightShows(), "emoji/1f7e2.svg");
  EXPECT_EQ(cheers(), 1u);
  EXPECT_TRUE(object("Hit_03").getComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_NEAR(at("Hit_03").x, at("Coinentry").x, 1e-4);
  EXPECT_EQ(at("GateToken2").y, -2.55f) << "the others lie where they were";
  runFor(1);
  expectAllDown();
}

TEST_F(ParkGateTest, CoinFromThePiggyBankBuysAnIceCreamThatAChildEats) {
  goRight();
  coinFromTheBankTo(at("VendingCoinSlot"));
  EXPECT_EQ(heard("coin_clink"), 2u) << "out of the bank and into the slot";
  runFor(0.5f);
  // The counter tells how many coins left the bank, not how many still lie about: it reads 1
  // although the coin is gone.
  EXPECT_EQ(record->coinsCounter, 1);
  EXPECT_EQ(alive("Coin"), 0u) << "swallowed";
  // Noted before the purchase, since the tap moves the ice cream to the tray; it must grow back
  // here and not on the tray.
  const Vec3 shelf = at("IceCream");
  tapAt(shelf);
  EXPECT_EQ(at("IceCream"), CoinEntery::kTrayPosition);
  EXPECT_EQ(heard("vending_thunk"), 1u);
  // The single coin is already spent on the ice cream, so this second tap must leave the chocolate
  // off the tray.
  tapAt(at("Chocolate"));
  EXPECT_NE(at("Chocolate"), CoinEntery::kTrayPosition) << "one coin, one item";

  drag(at("IceCream"), at("BenMouth"));
  EXPECT_EQ(heard("munch"), 1u);
  runFor(EatObject::kRegrowSeconds);
  EXPECT_EQ(at("IceCream"), shelf) << "it grows back where it first stood";
  EXPECT_EQ(object("IceCream").transform().localScale(), (Vec3{1, 1, 1}));
  expectAllDown();
}

TEST_F(ParkGateTest, GlassFillsWithJuiceWhileACoinLiesOnTheJuiceMachine) {
  goRight();
  coinFromTheBankTo(at("JuiceCoinPoint"));
  runFor(1.2f);
  EXPECT_EQ(parentOf("Coin"), "JuiceCoinPoint");
  drag(at("Glass1"), at("JuiceGlassPoint"));
  EXPECT_EQ(parentOf("Glass1"), "JuiceGlassPoint");
  EXPECT_EQ(alphaOf("JuiceMachines"), 1) << "the juice runs";
  // The pour is a started and stopped source, not a one-shot, hence the explicit kind. It has to
  // be checked before the two seconds below, in which the glass fills and the pour ends.
  EXPECT_EQ(heard("juice_pour", engine::AudioRecord::Kind::Play), 1u);
  runFor(2);
  EXPECT_GE(object("Glass1Juice").transform().localScale().y, 1) << "full";
  EXPECT_EQ(alphaOf("JuiceMachines"), 0);
  EXPECT_EQ(heard("juice_pour", engine::AudioRecord::Kind::Stop), 1u);
  EXPECT_EQ(parentOf("Coin"), "JuiceCoinPoint") << "the coin stays";
  expectAllDown();
}

TEST_F(ParkGateTest, LitterAndATicketGoIntoTheBinAndAreGone) {
  goRight();
  drag(at("Newspaper"), at("dustbin") + Vec3{0, 0.3f, 0});
  EXPECT_EQ(alive("Newspaper"), 0u);
  EXPECT_EQ(heard("bin_lid"), 1u);
  tapAt(at("TicketButton"));
  drag(at("Ticket"), at("dustbin"));
  EXPECT_EQ(alive("Ticket"), 0u);
  // Binning must also take the ticket off the scene's own list, not just remove the object; the
  // light then shows that the gate stayed closed.
  EXPECT_TRUE(object("ticketScene").getComponent<TicketScene>()->ticketList.empty());
  EXPECT_EQ(lightShows(), "emoji/1f534.svg");
  expectAllDown();
}

TEST_F(ParkGateTest, ChildInThePanelEatsTheAppleFromThePicnicTable) {
  // No pan is needed, as the table and the child in the panel are both within reach where the park
  // opens.
  const Vec3 table = at("Apple");
  drag(table, at("AvaMouth"));
  EXPECT_EQ(heard("munch"), 1u);
  runFor(EatObject::kRegrowSeconds);
  EXPECT_EQ(at("Apple"), table);
  EXPECT_EQ(object("Apple").transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(parentOf("Ava"), "PanelSlot2") << "the child stays where she was";
  expectAllDown();
}

TEST_F(ParkGateTest, CoinsTakenOutComeBackAtTheNextVisit) {
  goRight();
  for (int i = 0; i < 3; ++i) {
    tapAt(at("PiggyBank"));
    tapAt(at("CoinOut") + Vec3{0, 0.25f, 0});
  }
  EXPECT_EQ(record->coinsCounter, 3);
  // Opened again without clearing the record, which is what brings the three coins back.
  open("3.Park");
  // The count comes first because the loop below would pass without checking anything if no coin
  // had returned.
  EXPECT_EQ(alive("Coin"), 3u);
  for (engine::Transform* r : world.roots()) {
    if (r->gameObject().name() == "Coin") {
      EXPECT_EQ(r->position(), at("CoinSpot"));
    }
  }
}

}  // namespace
}  // namespace game::scenario_test

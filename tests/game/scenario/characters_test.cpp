// The characters of both building scenes as a child plays them: the bar and its button, seats,
// hands, the clothes rack, the armchair's wave, the telephone and the wardrobe screen.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "game/characters/character_bar_controller.h"
#include "game/interactables/attacher_objects.h"
#include "game/interactables/character_manager.h"
#include "game/interactables/cloth_attacher_objects.h"
#include "game/interactables/cloth_changing.h"
#include "game/interactables/dummy_btn.h"
#include "game/interactables/thread_renderer.h"
#include "tests/game/scenario/building_scene_fixture.h"

namespace game::scenario_test {
namespace {

// Characters, clothes and props are moved by finger in two rooms, and the outcome is read from
// parents, sorting orders, sprite names and animator states. The fixtures differ only in the scene
// they load; the helpers above them are shared. Most checks rest on parenting: a seat, hand or
// slot that takes something becomes its parent, while something let go on the floor has none.
// Steps within a test build on each other, since the bar and the camera keep the state the
// previous step left. This path leads from a character's root to the point where its left hand
// holds things.
constexpr const char* kLeftHold = "Upper/LeftArm_0/LeftArm_1/LeftArm_3/LeftHand/LeftHold";

// The comparison is strict and covers all three axes, so an object left at the wrong depth fails
// as well.
bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  return Vec3::distance(a, b) < tolerance;
}

class CharactersTest : public BuildingSceneTest {
 protected:
  // Read anew at each call, because the hold point moves with the character and its pose.
  Vec3 holdOf(const std::string& name) {
    return character(name).transform().find(kLeftHold)->position();
  }
  int orderOf(const std::string& path) {
    return component<engine::SpriteRenderer>(path).sortingOrder();
  }
  // The first sprite renderer found stands for the whole object; switched-off children are
  // searched too.
  static std::string layerOf(const engine::GameObject& o) {
    return o.getComponentInChildren<engine::SpriteRenderer>(true)->sortingLayerName();
  }
  std::string wears(const std::string& name) {
    return "dress " + std::to_string(character(name).currentDressNumber);
  }
};

class LivingRoomCharactersTest : public CharactersTest {
 protected:
  void SetUp() override { load("6.1.BuildingScene", 16); }
};

TEST_F(LivingRoomCharactersTest, MiaFromTheBarSitsOnTheSofaHoldsTheTeddyAndGoesBack) {
  run(1);
  // The bar is switched off by now, so it is reached through the camera's transform instead of by
  // a path from the scene.
  EXPECT_FALSE(object("Main Camera").transform().find("CharacterBar")->gameObject().activeSelf())
      << "closed once the room has opened";
  openBar();
  EXPECT_NEAR(at("Main Camera").y, -2.4f, 1e-4) << "down by the bar's height";
  CharacterManager& mia = character("Mia");
  EXPECT_FALSE(mia.hand(0)->activeSelf()) << "no hands on the bar";

  const Vec3 seat = at("Sofa/SofaSeat/Point1");
  // torsoOf takes her 0.35 above her root, so letting go 0.35 above the seat brings the root
  // itself onto the seat point.
  drag(torsoOf("Mia"), {seat.x, seat.y + 0.35f});
  EXPECT_EQ(parentOf("Mia"), "Point1");
  EXPECT_TRUE(near(mia.transform().position(), seat));
  EXPECT_EQ(mia.transform().localScale(), (Vec3{0.7f, 0.7f, 1})) << "the bar's open size";
  EXPECT_TRUE(mia.hand(0)->activeSelf());
  // Even her rearmost part must be drawn in front of the sofa, and directly in front, with no
  // order left between them.
  EXPECT_EQ(mia.GetLowesetSortingOrder(), orderOf("Sofa") + 1);

  // The teddy beside her on the sofa goes into her left hand.
  drag(at2("Teddy"), Vec2(holdOf("Mia")));
  EXPECT_EQ(parentOf("Teddy"), "LeftHold");
  EXPECT_TRUE(near(at("Teddy"), holdOf("Mia")));
  EXPECT_GT(orderOf("Teddy"), mia.hand(0)->getComponent<engine::SpriteRenderer>()->sortingOrder());

  // Back onto the bar: she gives the teddy back to its place on the sofa and hides her hands.
  drag(torsoOf("Mia"), {at("Main Camera").x + 3, -6});
  // The parent is tested before its name is read, and only the start of the name is compared, so
  // whichever standing point she lands on will do.
  EXPECT_TRUE(mia.transform().parent() &&
              mia.transform().parent()->gameObject().name().starts_with("StandingPoint"));
  EXPECT_EQ(parentOf("Teddy"), "Point2");
  EXPECT_TRUE(near(at("Teddy"), at("Sofa/SofaSeat/Point2")));
  EXPECT_FALSE(mia.hand(0)->activeSelf());
  EXPECT_EQ(layerOf(mia.gameObject()), "Character_Layer");

  pressBarButton();
  EXPECT_FALSE(bar().isCharacterPanelOpen);
  EXPECT_NEAR(at("Main Camera").y, 0, 1e-4);
  expectNothingStuck();
}

TEST_F(LivingRoomCharactersTest, ADressFromTheRackDressesACharacterAndTheOldOneFallsFolded) {
  panTo(12.3f);
  openBar();
  drag(torsoOf("Tom"), {13, -3.3f});
  ASSERT_EQ(parentOf("Tom"), "");
  EXPECT_EQ(wears("Tom"), "dress 1");
  // The reference is taken while the cloth still hangs on the rack; after the drag this path no
  // longer leads to it.
  auto& cloth = component<ClothAttacherObjects>("ClothesRack/Rail/Point1/Cloth0");
  drag(at2("ClothesRack/Rail/Point1/Cloth0"), {13, -2.6f});
  // The two numbers change places: Tom goes from 1 to 0, and the cloth that brought 0 now holds 1.
  EXPECT_EQ(wears("Tom"), "dress 0");
  EXPECT_EQ(cloth.currentIndexHolding, 1) << "the cloth is Tom's old stripes now";
  EXPECT_EQ(cloth.transform().parent(), nullptr);
  EXPECT_NEAR(cloth.transform().position().y, at("Floor").y, 1e-3) << "fell to the floor";
  EXPECT_EQ(cloth.getComponent<engine::SpriteRenderer>()->sprite()->name(), "folded1");
  expectNothingStuck();
}

TEST_F(LivingRoomCharactersTest, SeatedInTheArmchairACharacterWavesWithABentArm) {
  panTo(12.3f);
  openBar();
  CharacterManager& leo = character("Leo");
  const Vec3 seat = at("Armchair/Seat/Point1");
  drag(torsoOf("Leo"), {seat.x, seat.y + 0.35f});
  ASSERT_EQ(parentOf("Leo"), "Point1");
  run(0.1f);
  auto* animator = leo.getComponent<engine::Animator>();
  auto* arm = leo.transform()
                  .find("SpriteMeshes/LeftArm_2")
                  ->gameObject()
                  .getComponent<engine::SkinnedSpriteMesh>();
  EXPECT_EQ(animator->currentStateName(), "character_wave");
  // Equality with the character's highest order means that no other part of Leo is drawn over the
  // arm.
  EXPECT_EQ(arm->sortingOrder(), leo.GetHighestSortingOrder()) << "the waving arm in front";

  // Mid-wave the forearm's slice turns away from the upper arm's: the arm bends.
  run(0.4f);
  const auto slices = arm->slices();
  // Stops the test before the second slice is indexed if the arm has any other number of slices.
  ASSERT_EQ(slices.size(), 2u);
  const Vec3 upper = slices[0].world.transformVector({0, -1, 0});
  const Vec3 fore = slices[1].world.transformVector({0, -1, 0});
  // With both directions at unit length, the dot product is the cosine of the angle between them:
  // 1 gives 0 degrees for a straight arm, 0 gives 90 for a right angle.
  const float bend = std::acos(Vec3::dot(upper.normalized(), fore.normalized())) * 180 / 3.14159f;
  EXPECT_GT(bend, 20) << "degrees between upper arm and forearm";
  EXPECT_GT(leo.hand(0)->transform().position().y, seat.y + 0.5f) << "the hand is raised";

  run(2);
  EXPECT_EQ(animator->currentStateName(), "character_idle");
  const auto rest = arm->slices();
  // The absolute value accepts slices that point the same way or exactly opposite ways; in both
  // cases they lie along one line.
  EXPECT_NEAR(std::fabs(Vec3::dot(rest[0].world.transformVector({0, -1, 0}).normalized(),
                                  rest[1].world.transformVector({0, -1, 0}).normalized())),
              1, 1e-3)
      << "straight again";
  expectNothingStuck();
}

TEST_F(LivingRoomCharactersTest, TheHandsetRunsOnItsCordAndSlidesBackToItsCradle) {
  panTo(20);
  auto& handset = component<AttacherObjects>("SideTable/PhoneBase/Cradle/Point1/Handset");
  ThreadRenderer* cord = handset.thread();
  ASSERT_NE(cord, nullptr);
  engine::LineRenderer* line = cord->line();
  const Vec3 anchor = at("SideTable/PhoneBase/CordAnchor");
  const Vec3 home = handset.transform().position();

  // The touch is played by hand because drag() lifts the finger and runs a whole second, by which
  // time the cord at full stretch and the slide home could no longer be observed.
  finger.down(screen(Vec2(home)));
  // Six equal moves carry the handset 3 units left and 1.8 down from its cradle.
  for (int i = 1; i <= 6; ++i) finger.moveTo(screen(Vec2(home) + Vec2{-0.5f * i, -0.3f * i}));
  EXPECT_TRUE(near(line->position(0), anchor)) << "pinned";
  EXPECT_TRUE(
      near(line->position(line->positionCount() - 1), handset.transform().find("Plug")->position()))
      << "the cord follows the handset";
  finger.up();
  // Two looks at the same slide: at 0.15 s the handset must still be away from home, and by 0.45 s
  // it must have arrived.
  run(0.15f);
  EXPECT_GT(Vec3::distance(handset.transform().position(), home), 0.1f) << "still sliding";
  run(0.3f);
  EXPECT_EQ(parentOf("SideTable/PhoneBase/Cradle/Point1/Handset"), "Point1");
  EXPECT_TRUE(near(handset.transform().position(), home));
  EXPECT_TRUE(near(line->position(0), anchor));
  expectNothingStuck();
}

class BedroomCharactersTest : public CharactersTest {
 protected:
  void SetUp() override { load("6.2.BuildingScene", 17); }
};

TEST_F(BedroomCharactersTest, ACharacterFromTheBarLiesOnTheBed) {
  openBar();
  const Vec3 point = at("Bed/BedTop/Point2");
  drag(torsoOf("Rosa"), {point.x, point.y + 0.35f});
  EXPECT_EQ(parentOf("Rosa"), "Point2");
  EXPECT_TRUE(near(character("Rosa").transform().position(), point));
  expectNothingStuck();
}

// A slot shows its state in two ways that must agree: IsHandling, and the alpha of its own sprite,
// which is 1 while a garment hangs there and 0 once it is taken.
TEST_F(BedroomCharactersTest, GarmentsHangOnTheSlotsAndASlotGivesItsOneBack) {
  panTo(9.8f);
  auto& right = component<DummyBtn>("WardrobeScreen/SlotRight");
  auto& left = component<DummyBtn>("WardrobeScreen/SlotLeft");
  ASSERT_FALSE(right.IsHandling);
  ASSERT_FALSE(left.IsHandling);

  drag(at2("GarmentBench/BenchTop/Point3/Garment3"), at2("WardrobeScreen/SlotLeft"));
  drag(at2("GarmentBench/BenchTop/Point1/Garment1"), at2("WardrobeScreen/SlotRight"));
  EXPECT_TRUE(left.IsHandling);
  EXPECT_TRUE(right.IsHandling);
  // The slot draws the unfolded picture itself, while the folded garment remains a separate object
  // that the slot refers to.
  EXPECT_EQ(right.foldedObject.get(), world.find("Garment1"));
  EXPECT_EQ(right.getComponent<engine::SpriteRenderer>()->sprite()->name(), "unfolded1");
  EXPECT_EQ(right.getComponent<engine::SpriteRenderer>()->color().a, 1);
  EXPECT_TRUE(near(at("GarmentRail/Garment1"), {-14.75f, -0.32f, 0})) << "waits out of sight";
  EXPECT_TRUE(near(at("GarmentRail/Garment3"), {-14.75f, -0.32f, 0}));

  // The left slot gives its party dress back under the finger, which takes it to the
  // mannequin: the mannequin wears it and the garment becomes the mannequin's tee, folded.
  const Vec2 slot = at2("WardrobeScreen/SlotLeft");
  // Pressing alone already empties the slot, so the checks come between the press and the first
  // move.
  finger.down(screen(slot));
  EXPECT_FALSE(left.IsHandling);
  EXPECT_EQ(left.getComponent<engine::SpriteRenderer>()->color().a, 0);
  EXPECT_TRUE(near(at("Garment3"), {slot.x, slot.y, 0}, 0.02f)) << "under the finger";
  const Vec2 shirt = at2("Mannequin/Shirt");
  // Six equal parts of the way: i = 3 is halfway, and i = 6 is exactly on the shirt.
  for (int i = 1; i <= 6; ++i) finger.moveTo(screen(slot + (shirt - slot) * (float(i) / 6)));
  finger.up();
  run(1);
  // A three-way check of the exchange: the mannequin shows picture 3, the garment takes picture 0,
  // and the shirt keeps folded 3 for the next exchange.
  EXPECT_EQ(object("Mannequin/Shirt").getComponent<engine::SpriteRenderer>()->sprite()->name(),
            "unfolded3");
  EXPECT_EQ(object("Garment3").getComponent<engine::SpriteRenderer>()->sprite()->name(), "folded0");
  EXPECT_EQ(component<ClothChanging>("Mannequin/Shirt").Foolded->name(), "folded3");
  EXPECT_NEAR(at("Garment3").y, at("Floor").y, 1e-3) << "let go in the air, it fell";

  // Taken off its slot and let go where nothing is (below the room, over an empty part of the
  // open bar), a garment goes back to where it started, the bench.
  pressBarButton();
  // The bar must be open before these points are turned into pixels, because opening it moves the
  // camera and screen() uses the camera as it stands.
  const Vec2 other = at2("WardrobeScreen/SlotRight");
  finger.down(screen(other));
  finger.moveTo(screen({other.x - 2, -4.5f}));
  finger.moveTo(screen({other.x - 2, -6.5f}));
  finger.up();
  run(1);
  // The parent is the bench point the garment was first dragged from, not the slot it has just
  // left.
  EXPECT_EQ(parentOf("Garment1"), "Point1");
  EXPECT_TRUE(near(at("Garment1"), at("GarmentBench/BenchTop/Point1")));
  expectNothingStuck();
}

}  // namespace
}  // namespace game::scenario_test

// The wardrobe screen: folded garments, the mannequin's shirt and the display slots.
#include <gtest/gtest.h>

#include "engine/physics/polygon_collider2d.h"
#include "game/interactables/cloth_changing.h"
#include "game/interactables/dummy_btn.h"
#include "game/interactables/folded.h"
#include "tests/game/interactables/device_scene_fixture.h"

namespace game::interactables_test {
namespace {

using engine::Vec2;
using engine::Vec3;

bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  return Vec3::distance(a, b) < tolerance;
}

// A garment 1 unit wide lying at (0, 0), a shirt at (4, 0) and two slots at (-4, 0) and
// (-6, 0); every wearable is a 1.5-unit square polygon.
class WardrobeTest : public DeviceSceneTest {
 protected:
  void SetUp() override {
    DeviceSceneTest::SetUp();
    folded = sprite(1);
    open = sprite(1);
    shirtFolded = sprite(1);
    shirtOpen = sprite(1);
    engine::World::BuildScope build(world);
    garment = world.createObject("Garment");
    addSprite(*garment, 30)->setSprite(folded);
    cardigan = garment->addComponent<Folded>();
    cardigan->Foolded = folded;
    cardigan->Open = open;
    shirt = wearable("Shirt", {4, 0, 0}, "shirt");
    shirt->getComponent<engine::SpriteRenderer>()->setSprite(shirtOpen);
    auto* pair = shirt->addComponent<ClothChanging>();
    pair->Foolded = shirtFolded;
    pair->Open = shirtOpen;
    slot = wearable("Slot", {-4, 0, 0}, "dummy")->addComponent<DummyBtn>();
    slot->IsHandling = false;
    otherSlot = wearable("OtherSlot", {-6, 0, 0}, "dummy")->addComponent<DummyBtn>();
    cardigan->obejctCanWear = {&slot->gameObject(), &otherSlot->gameObject(), shirt};
    buildRig();
  }

  engine::GameObject* wearable(const std::string& name, Vec3 at, const std::string& tag) {
    engine::GameObject* w = world.createObject(name);
    w->setTag(tag);
    w->transform().setPosition(at);
    addSprite(*w, 10, 1.5f);
    w->addComponent<engine::PolygonCollider2D>()->setPoints(
        {{-0.75f, -0.75f}, {0.75f, -0.75f}, {0.75f, 0.75f}, {-0.75f, 0.75f}});
    return w;
  }
  // Pressed on the garment, carried over `to` (by hand: Folded does not carry), released.
  void carryAndRelease(Vec3 to, Vec2 pressAt = {0, 0}) {
    down(pressAt);
    garment->transform().setPosition(to);
    up();
  }
  engine::Sprite* pictureOf(engine::GameObject& o) {
    return o.getComponent<engine::SpriteRenderer>()->sprite();
  }
  engine::Color colourOf(DummyBtn& s) { return s.getComponent<engine::SpriteRenderer>()->color(); }

  engine::Ref<engine::Sprite> folded, open, shirtFolded, shirtOpen;
  engine::GameObject* garment = nullptr;
  Folded* cardigan = nullptr;
  engine::GameObject* shirt = nullptr;
  DummyBtn* slot = nullptr;
  DummyBtn* otherSlot = nullptr;
};

TEST_F(WardrobeTest, ReleasedOverAnEmptySlotItHangsThereAndThePressGivesItBack) {
  settle();
  carryAndRelease({-3.6f, 0.2f, 0});
  EXPECT_TRUE(near(garment->transform().position(), {-14.75f, -0.32f, 0}));
  EXPECT_TRUE(slot->IsHandling);
  EXPECT_EQ(slot->foldedObject.get(), garment);
  EXPECT_EQ(pictureOf(slot->gameObject()), open.get()) << "the slot shows it worn";
  EXPECT_EQ(colourOf(*slot), (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(otherSlot->IsHandling) << "already full, left alone";

  // Pressing the slot: the garment comes back under the finger and the slot stands empty.
  down({-4.2f, 0.3f});
  EXPECT_TRUE(near(garment->transform().position(), {-4.2f, 0.3f, 0}, 1e-3f));
  EXPECT_FALSE(slot->IsHandling);
  EXPECT_EQ(colourOf(*slot), (engine::Color{1, 1, 1, 0}));
  up();
  // The press began on the slot where the garment now is: the release hangs it again.
  EXPECT_TRUE(slot->IsHandling);
  EXPECT_TRUE(near(garment->transform().position(), {-14.75f, -0.32f, 0}));

  // An empty slot's press does nothing.
  slot->IsHandling = false;
  garment->transform().setPosition({0, 0, 0});
  tap({-4, 0});
  EXPECT_TRUE(near(garment->transform().position(), {0, 0, 0}));
}

TEST_F(WardrobeTest, ReleasedOverTheShirtItSwapsPicturesWithIt) {
  settle();
  carryAndRelease({3.7f, 0, 0});
  EXPECT_EQ(pictureOf(*shirt), open.get()) << "the mannequin wears the garment";
  EXPECT_EQ(pictureOf(*garment), shirtFolded.get()) << "the garment is the shirt, folded";
  EXPECT_EQ(cardigan->Open.get(), shirtOpen.get());
  auto* pair = shirt->getComponent<ClothChanging>();
  EXPECT_EQ(pair->Foolded.get(), folded.get());
  EXPECT_TRUE(near(garment->transform().position(), {3.7f, 0, 0}))
      << "it stays where it was let go";
}

TEST_F(WardrobeTest, OnlyAReleaseOfATouchThatBeganOnTheGarmentCounts) {
  settle();
  carryAndRelease({3.7f, 0, 0}, {1.5f, 3});  // the touch began beside it
  EXPECT_EQ(pictureOf(*shirt), shirtOpen.get());
  EXPECT_EQ(pictureOf(*garment), folded.get());
}

TEST_F(WardrobeTest, HungOnASlotItIsNoLongerOverTheShirtThatComesAfter) {
  slot->transform().setPosition({2.5f, 0, 0});  // slot and shirt both under the garment
  shirt->transform().setPosition({3.5f, 0, 0});
  settle();
  carryAndRelease({3, 0, 0});
  EXPECT_TRUE(slot->IsHandling);
  EXPECT_EQ(pictureOf(*shirt), shirtOpen.get()) << "tested where the garment is by then";
}

TEST_F(WardrobeTest, HiddenWearablesAreSkipped) {
  shirt->setActive(false);
  settle();
  carryAndRelease({3.7f, 0, 0});
  EXPECT_EQ(pictureOf(*garment), folded.get());
}

}  // namespace
}  // namespace game::interactables_test

#include "game/characters/character_bar_controller.h"

#include <gtest/gtest.h>

#include "game/interactables/attacher_objects.h"
#include "tests/game/characters/character_scene_fixture.h"

namespace game::characters_test {
namespace {

using engine::Vec2;
using engine::Vec3;

bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  return Vec3::distance(a, b) < tolerance;
}

// A bar of five standing points 2 units apart under a camera at the origin: 20 units wide and
// 2 high, it scrolls between -2 and 2 in the 16-unit view; open, it fills the view's bottom
// two units (y -7 to -5) and the camera stands at y -2.
class BarTest : public CharacterSceneTest {
 protected:
  // Where standing point `i` is in the world.
  Vec2 at(int i) { return Vec2(point(i).position()); }
  float barX() { return barObject->transform().localPosition().x; }
  float cameraY() { return cameraObject->transform().position().y; }
  engine::Vec3 scaleOf(Parts& p) { return p.manager->transform().localScale(); }
};

TEST_F(BarTest, StartsClosingAndOpensAndClosesInEightTenthsOfASecond) {
  CharacterBarController* b = bar(5);
  Parts mia = characterOnPoint("Mia", 0);
  settle();
  EXPECT_FALSE(button->interactable) << "closing at start";
  EXPECT_TRUE(barObject->activeSelf());
  runFor(0.85f);
  EXPECT_FALSE(barObject->activeSelf()) << "closed";
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(b->isCharacterPanelOpen);
  EXPECT_TRUE(near(scaleOf(mia), Vec3::one() * 0.1f));
  EXPECT_FALSE(mia.manager->isAllowToDrag);
  EXPECT_EQ(mia.manager->originalScale, (Vec3{0.7f, 0.7f, 1})) << "remembered at the open size";

  button->click();  // as the event system clicks it
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(CameraController::stop);
  EXPECT_FALSE(mia.leftHand->gameObject().activeSelf()) << "no hands on the bar";
  EXPECT_FALSE(mia.manager->getComponent<CharacterManager>()->isAllowToDrag);
  runFor(0.4f);
  EXPECT_LT(cameraY(), -0.5f);
  EXPECT_GT(cameraY(), -2);
  EXPECT_FALSE(b->isCharacterPanelOpen);
  runFor(0.45f);
  EXPECT_FLOAT_EQ(cameraY(), -2) << "down by exactly the bar's height";
  EXPECT_FLOAT_EQ(barObject->transform().localPosition().y, -4);
  EXPECT_FLOAT_EQ(b->barBounds().max().y, -5) << "just below the room";
  EXPECT_FLOAT_EQ(button->transform().localPosition().y, 160);
  EXPECT_TRUE(b->isCharacterPanelOpen);
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_TRUE(near(scaleOf(mia), Vec3::one() * 0.7f));
  EXPECT_TRUE(mia.manager->isAllowToDrag);

  button->click();
  EXPECT_FALSE(mia.manager->isAllowToDrag) << "at once";
  EXPECT_FALSE(button->interactable);
  runFor(0.85f);
  EXPECT_FLOAT_EQ(cameraY(), 0);
  EXPECT_FLOAT_EQ(button->transform().localPosition().y, 0);
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_FALSE(b->isCharacterPanelOpen);
}

TEST_F(BarTest, ScrollsWithTheFingerBetweenItsLimits) {
  CharacterBarController* b = bar(5);
  openBar(*b);
  EXPECT_FLOAT_EQ(b->minimumScrollX(), -2);
  EXPECT_FLOAT_EQ(b->maximumScrollX(), 2);
  const Vec2 empty{7, -6};  // on the bar, beside the last point
  down(empty);
  moveTo(empty + Vec2{-1.5f, 0});
  EXPECT_NEAR(barX(), -1.5f, 1e-3f) << "one to one";
  moveTo(empty + Vec2{-6, 0});
  EXPECT_FLOAT_EQ(barX(), -2);
  // Back the other way, the finger staying on the bar: it stops at the other limit.
  for (float dx = -5; dx <= 4; dx += 1) moveTo(empty + Vec2{dx, 0});
  EXPECT_FLOAT_EQ(barX(), 2);
  moveTo(empty + Vec2{6, 0});  // off the bar's end: no longer scrolls it
  EXPECT_FLOAT_EQ(barX(), 2);
  up();
  runFor(0.2f);
  EXPECT_FLOAT_EQ(barX(), 2);
  EXPECT_FLOAT_EQ(cameraObject->transform().position().x, 0) << "the room did not pan";
  EXPECT_FALSE(CameraController::stop);

  // A drag that starts in the room pans the room, not the bar.
  down({0, 1});
  moveTo({-3, 1});
  up();
  runFor(0.2f);
  EXPECT_FLOAT_EQ(barX(), 2);
  EXPECT_NEAR(cameraObject->transform().position().x, 3, 1e-3f);
}

TEST_F(BarTest, ABarNarrowerThanTheViewWithScrollingOffBecomesAsWideAsTheViewAndStays) {
  CharacterBarController* b = bar(3, 10);
  b->isScrollingOff = true;
  openBar(*b);
  EXPECT_FALSE(b->isScrollingOff) << "done once";
  EXPECT_NEAR(b->barBounds().size().x, 16, 1e-4f);
  EXPECT_FLOAT_EQ(b->minimumScrollX(), 0);
  EXPECT_FLOAT_EQ(b->maximumScrollX(), 0);
  down({3, -6});
  moveTo({0, -6});
  up();
  EXPECT_FLOAT_EQ(barX(), 0);
}

TEST_F(BarTest, CharactersMakeRoomForOneSlidAlongTheBar) {
  CharacterBarController* b = bar(5);
  std::vector<Parts> c;
  for (int i = 0; i < 5; ++i) c.push_back(characterOnPoint("C" + std::to_string(i), i));
  openBar(*b);

  down(at(1));
  ASSERT_EQ(ItemMover::selectedItem.get(), &c[1].manager->gameObject());
  for (float x = at(1).x; x <= at(3).x; x += 0.5f) moveTo({x, -6});
  EXPECT_EQ(onPoint(1), "C2");
  EXPECT_EQ(onPoint(2), "C3");
  EXPECT_EQ(onPoint(3), "");
  runFor(0.3f);
  EXPECT_TRUE(near(c[3].manager->transform().position(), point(2).position()))
      << "glided sideways onto its new point";
  up();
  runFor(0.3f);
  EXPECT_EQ(onPoint(3), "C1");
  EXPECT_EQ(c[1].manager->transform().localPosition(), Vec3::zero());
  EXPECT_EQ(scaleOf(c[1]), (Vec3{0.7f, 0.7f, 1}));
  EXPECT_EQ(layers(c[1].manager->gameObject()),
            std::vector<std::string>(layers(c[1].manager->gameObject()).size(), "Character_Layer"));
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_FALSE(ItemMover::instance->stop);
}

TEST_F(BarTest, MakingRoomTheOtherWayCarriesOverFreePoints) {
  CharacterBarController* b = bar(5);
  Parts a = characterOnPoint("A", 0);
  Parts d = characterOnPoint("D", 3);
  Parts e = characterOnPoint("E", 4);
  openBar(*b);
  // E dragged over point 3: the first free point is 1, and D is carried over 2 down to it.
  down(at(4));
  moveTo(at(3) + Vec2{0, 0.1f});
  EXPECT_EQ(onPoint(3), "");
  EXPECT_EQ(onPoint(2), "");
  EXPECT_EQ(onPoint(1), "D");
  EXPECT_EQ(onPoint(0), "A");
  up();
  runFor(0.3f);
  EXPECT_EQ(onPoint(3), "E");
}

TEST_F(BarTest, ReleasedOverAFullBarACharacterJoinsPointZero) {
  CharacterBarController* b = bar(2);
  characterOnPoint("A", 0);
  characterOnPoint("B", 1);
  Parts mia = character("Mia", {0, 0, 0});
  openBar(*b);
  down({0, 0});
  moveTo({0.5f, -4});
  moveTo({1, -6});
  up();
  runFor(0.3f);
  EXPECT_EQ(onPoint(0), "A+Mia");
  EXPECT_EQ(onPoint(1), "B");
  EXPECT_EQ(b->FindTheNearestChild_WithoutParent(mia.manager->transform()), 0);
}

TEST_F(BarTest, ACharacterHoldingSomethingGivesItBackWhenPutOnTheBar) {
  CharacterBarController* b = bar(3);
  Parts mia = character("Mia", {0, -1, 0});
  PlacingObjectData* own = mia.manager->gameObject().addComponent<PlacingObjectData>();
  Interactable* teddy = item("Teddy", {5, 1, 0}, 0.5f, 20);
  teddy->isLoopType = true;
  teddy->arrayOfObjectPlacedSounds = {sound("hum")};
  openBar(*b);
  // The teddy goes into the left hand.
  teddy->transform().setParent(&mia.leftHand->arrayOfPoints[0]->transform());
  teddy->transform().setLocalPosition(Vec3::zero());
  teddy->PlayLoopSound();

  down({0, -1});
  moveTo({-1, -4});
  moveTo({-2, -6});
  up();
  runFor(0.3f);
  EXPECT_EQ(onPoint(0), "Mia");
  EXPECT_EQ(teddy->transform().parent(), nullptr) << "back to its start";
  EXPECT_TRUE(near(teddy->transform().position(), {5, 1, 0}));
  EXPECT_FALSE(teddy->myAudioSource->isPlaying());
  EXPECT_FALSE(mia.leftHand->gameObject().activeSelf());
  EXPECT_FALSE(mia.rightHand->gameObject().activeSelf());
  EXPECT_FALSE(own->enabled());
  EXPECT_EQ(mia.animator->currentStateName(), "idle");
}

// A prop that is still gliding into a hand when its character is put on the bar goes back to
// its start and stays there, instead of gliding on to where the hand was.
TEST_F(BarTest, APropStillGlidingIntoAHandGoesHomeWhenTheCharacterIsPutOnTheBar) {
  CharacterBarController* b = bar(3);
  Parts mia = character("Mia", {0, -1, 0});
  Interactable* teddy = item("Teddy", {5, 1, 0}, 0.5f, 20);
  teddy->arrayOfAreasToCollideWith.push_back(mia.leftHand->getComponent<engine::Collider2D>());
  openBar(*b);
  teddy->transform().setPosition(mia.leftHand->arrayOfPoints[0]->transform().position() +
                                 Vec3{0.1f, 0.05f, 0});
  teddy->InteractedWith();  // the glide into the hand begins
  ASSERT_EQ(teddy->transform().parent(), &mia.leftHand->arrayOfPoints[0]->transform());
  down({0, -1});
  moveTo({-2, -6});
  up();
  runFor(0.5f);
  EXPECT_EQ(onPoint(0), "Mia");
  EXPECT_EQ(teddy->transform().parent(), nullptr);
  EXPECT_TRUE(near(teddy->transform().position(), {5, 1, 0})) << teddy->transform().position();
}

TEST_F(BarTest, TheButtonPressedWhileACharacterIsHeldOverTheBarDropsItThereFirst) {
  CharacterBarController* b = bar(3);
  Parts mia = character("Mia", {0, -1, 0});
  openBar(*b);
  down({0, -1});
  moveTo({0, -6});
  button->click();  // a second finger on the button
  EXPECT_EQ(onPoint(1), "Mia") << "on the bar before the bar closes";
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
  EXPECT_FALSE(mia.manager->isAllowToDrag) << "the closing made it undraggable";
  up();
  runFor(1);
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_TRUE(near(scaleOf(mia), Vec3::one() * 0.1f));
  EXPECT_EQ(onPoint(1), "Mia") << "not dropped in the room as well";
  EXPECT_FALSE(CameraController::stop);
  EXPECT_FALSE(ItemMover::instance->stop);
}

TEST_F(BarTest, ReleasingAnythingButACharacterOverTheBarLeavesItToItsOwnDrop) {
  CharacterBarController* b = bar(3);
  Interactable* ball = item("Ball", {3, 0, 0}, 0.5f, 20);
  openBar(*b);
  down({3, 0});
  moveTo({3, -6});
  up();
  runFor(0.6f);
  EXPECT_EQ(onPoint(2), "");
  EXPECT_TRUE(near(ball->transform().position(), {3, 0, 0})) << "nothing there: back home";
}

// The bar closes at start, before the attacher has captured its home: it must stay where the
// scene put it.
TEST_F(BarTest, ClosingSendsTheAttachersOnTheBarHome) {
  CharacterBarController* b = bar(3);
  Parts mia = characterOnPoint("Mia", 0);
  engine::GameObject* phone = world.createObject("Phone", &mia.manager->transform());
  addSprite(*phone, 320, 0.3f);
  auto* handset = phone->addComponent<AttacherObjects>();
  openBar(*b);
  EXPECT_EQ(handset->transform().parent(), &mia.manager->transform());
  handset->transform().setPosition({30, 30, 0});
  button->click();
  runFor(0.3f);
  EXPECT_EQ(handset->transform().localPosition(), Vec3::zero());
}

TEST_F(BarTest, NearestStandingPointsTieToTheLowerIndex) {
  CharacterBarController* b = bar(3);
  settle();
  engine::GameObject* probe = world.createObject("probe");
  probe->transform().setPosition(point(0).position() + Vec3{1, 0, 0});  // between 0 and 1
  EXPECT_EQ(b->FindTheNearestChild_WithoutParent(probe->transform()), 0);
  world.createObject("taken", &point(0));
  EXPECT_EQ(b->FindTheNearestChild_WithoutParent(probe->transform()), 1);
}

}  // namespace
}  // namespace game::characters_test

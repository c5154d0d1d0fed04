/*
 * Drags props and characters with a simulated finger and checks where the light scene controller
 * leaves them: on the closest object inside an allowed area, on the area itself, or where they
 * were let go. Each test calls buildLightController() first, because prop() and character() add to
 * the lists that controller owns, and calls settle() before touching the screen. The last two
 * tests cover picking and camera panning instead.
 */
#include "game/scenes/park_scene_controller.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "tests/game/scenes/park_scene_fixture.h"

namespace game::scenes_test {
namespace {

class ParkSceneControllerTest : public ParkSceneTest {};

TEST_F(ParkSceneControllerTest, CharacterLandsLiftedBelowThePointAndAToyExactlyOnIt) {
  buildLightController();
  auto* shelf = area("Shelf", {-10, 0, 0}, {6, 1}, {{-12, 0.5f, 0}, {-9, 0.5f, 0}});
  engine::GameObject* doll = character("Doll", {-5, 3, 0}, 1, 20, {shelf});
  engine::GameObject* car = prop("Car", {-3, 3, 0}, 1, 20, {shelf});
  settle();
  // The finger ends about 0.36 from ShelfPoint1 and 2.8 from ShelfPoint0, so the closer point
  // becomes the parent.
  drag({-5, 3}, {-9.2f, 0.2f});
  EXPECT_EQ(parentOf(doll), "ShelfPoint1");
  // Half its 2-unit height, less 0.2, below the point.
  EXPECT_TRUE(near(at(doll), {-9, 0.5f - 0.8f, 0}));
  drag({-3, 3}, {-11.7f, 0.3f});
  EXPECT_EQ(parentOf(car), "ShelfPoint0");
  EXPECT_TRUE(near(at(car), {-12, 0.5f, 0}));
  EXPECT_EQ(logged("Object is dragged inside an area"), 2u);
  EXPECT_EQ(logged("here"), 2u);
  EXPECT_TRUE(played().empty()) << "no sounds here";
}

TEST_F(ParkSceneControllerTest, ToyLetGoBesideASeatedCharacterLandsOnThatCharacter) {
  buildLightController();
  auto* shelf = area("Shelf", {-10, 0, 0}, {6, 2}, {{-10, 0, 0}});
  engine::GameObject* doll = character("Doll", {0, 0, 0}, 1, 20, {shelf});
  // Passing false keeps the local position of zero, so the doll sits on the point at (-10, 0) and
  // its head is at y 0.8. The crown is then let go 0.05 from the head but 0.75 from the point.
  doll->transform().setParent(&world.find("ShelfPoint0")->transform(), false);
  engine::GameObject* crown = prop("Crown", {-5, 3, 0}, 0.6f, 20, {shelf});
  settle();
  drag({-5, 3}, {-10, 0.75f});  // just under the doll's head, at 0.8 above its middle
  EXPECT_EQ(parentOf(crown), "DollHead") << "occupancy is not considered";
  EXPECT_TRUE(near(at(crown), {-10, 0.8f, 0}));
}

TEST_F(ParkSceneControllerTest, NothingInsideTheAreaWithinTenUnitsMakesTheAreaItselfTheTarget) {
  buildLightController();
  auto* wide = area("Wide", {-8, 0, 0}, {16, 4}, {{-8, 11, 0}});
  engine::GameObject* car = prop("Car", {-5, 3, 0}, 1, 20, {wide});
  settle();
  // The only point is at (-8, 11), about 10.8 from this drop and so out of reach, which leaves the
  // area's own centre at (-8, 0) to take the car.
  drag({-5, 3}, {-12, 1});
  EXPECT_EQ(parentOf(car), "Wide");
  EXPECT_TRUE(near(at(car), {-8, 0, 0}));
}

TEST_F(ParkSceneControllerTest, AreaWithNothingInsideAndNoAllowedAreaBothLeaveTheToyWhereLetGo) {
  buildLightController();
  auto* empty = area("Empty", {-12, 0, 0}, {4, 2});
  area("Other", {-4, 0, 0}, {4, 2});  // not one of the car's areas
  engine::GameObject* car = prop("Car", {-8, 3, 0}, 1, 5, {empty});
  settle();
  drag({-8, 3}, {-12, 0});
  EXPECT_EQ(parentOf(car), "");
  EXPECT_TRUE(near(at(car), {-12, 0, 0}));
  EXPECT_EQ(logged("here"), 0u);
  drag({-12, 0}, {-4, 0});
  EXPECT_EQ(parentOf(car), "");
  EXPECT_TRUE(near(at(car), {-4, 0, 0}));
  EXPECT_EQ(layers(*car), std::vector<std::string>{"Default"});
  EXPECT_EQ(orders(*car), std::vector<int>{12}) << "its drag order, one more per pick";
}

TEST_F(ParkSceneControllerTest, PicksWhateverTheDragFlagAndKeepsTheTurnAndForcesLandscape) {
  buildLightController();
  engine::GameObject* car = prop("Car", {-8, 0, 0}, 1.5f);
  car->getComponent<DraggableObjectData>()->isAllow = false;
  settle();
  car->transform().setEulerAngles({0, 0, 30});
  engine::Screen::of(world).setOrientation(engine::ScreenOrientation::Portrait);
  down({-8, 0});
  EXPECT_EQ(light->selectedItem.get(), car);
  EXPECT_NEAR(car->transform().eulerAngles().z, 30, 1e-3);
  EXPECT_EQ(engine::Screen::of(world).orientation(), engine::ScreenOrientation::LandscapeLeft);
  up();
}

TEST_F(ParkSceneControllerTest, OpensAtTheLeftEndAndPansWithinTheBackground) {
  buildLightController();
  settle();
  EXPECT_EQ(at(cameraObject), (Vec3{-8, 0, -10}));
  // With 1280 pixels showing 16 units, this 21200-pixel drag asks for 265 units of travel. Only 16
  // are available, so the camera must stop at x 8.
  testing_support::Finger(world).drag({1200, 400}, {-20000, 400}, 3);
  EXPECT_EQ(at(cameraObject), (Vec3{8, 0, -10}));
}

}  // namespace
}  // namespace game::scenes_test

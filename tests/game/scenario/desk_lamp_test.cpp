// The living room's desk lamp: its head is a handle that bends the jointed arm after the finger.
#include <gtest/gtest.h>

#include "game/input/camera_controller.h"
#include "tests/game/scenario/real_scene_rig.h"

namespace game::scenario_test {
namespace {

class DeskLampTest : public RealSceneTest {
 protected:
  void SetUp() override {
    RealSceneTest::SetUp();
    open("6.1.BuildingScene");
    dragScreen({1200, 600}, {100, 600});  // pan right to the lamp above the table
  }
  float headTurn() { return object("LampHead").transform().eulerAngles().z; }
};

TEST_F(DeskLampTest, DraggingTheHeadBendsTheArmAfterTheFingerWithoutPanning) {
  const float cameraX = at("Main Camera").x;
  const Vec3 head = at("LampHead");
  const Vec3 grab = head + Vec3{0.4f, -0.1f, 0};  // on the shade, beside its joint
  const Vec3 handleLessTarget = head - at("LampTarget");
  const float turnBefore = headTurn();
  finger.down(screen(grab));
  EXPECT_TRUE(CameraController::stop);
  const Vec3 to{3.4f, 0.1f, 0};
  for (int i = 1; i <= 8; ++i) finger.moveTo(screen(grab + (to - grab) * (i / 8.0f)));
  runFor(0.5f);  // held still: the arm settles and the head keeps turning
  EXPECT_TRUE(near(at("LampTarget"), to - handleLessTarget)) << "the target follows the finger";
  EXPECT_LT(Vec3::distance(at("LampHead"), at("LampTarget")), 0.05f) << "the arm reached it";
  EXPECT_NE(headTurn(), turnBefore);
  finger.up();
  EXPECT_FALSE(CameraController::stop);
  EXPECT_EQ(at("Main Camera").x, cameraX) << "holding the lamp never pans";
  const Vec3 bent = at("LampHead");
  runFor(1);
  EXPECT_TRUE(near(at("LampHead"), bent)) << "it stays where it was bent";
  EXPECT_EQ(at("LampArmLower"), at("DeskLamp")) << "the arm stays on its wall plate";
}

}  // namespace
}  // namespace game::scenario_test

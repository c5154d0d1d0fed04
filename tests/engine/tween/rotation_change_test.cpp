#include "engine/tween/rotation_change.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RotationChange, ZAxisTable) {
  const struct {
    float start, target;
    RotateMode mode;
    float change;
  } cases[] = {
      {350, 10, RotateMode::ShortestWay, 20},
      {0, 270, RotateMode::ShortestWay, -90},
      {0, 270, RotateMode::FullTurns, 270},
      {0, 720, RotateMode::FullTurns, 720},     // two full turns
      {10, 190, RotateMode::ShortestWay, 180},  // exactly half a turn is kept
      {190, 10, RotateMode::ShortestWay, -180},
      {0, -90, RotateMode::ShortestWay, -90},  // negative targets keep their sign
      {0, 540, RotateMode::ShortestWay, 180},  // reduced to 180
      {0, 360, RotateMode::ShortestWay, 0},    // 360 is kept, then the short way is no turn
      {0, 720, RotateMode::ShortestWay, 0},
      {90, -450, RotateMode::ShortestWay, -180},  // -450 reduces to -90; half a turn is kept
      {330, 0, RotateMode::FullTurns, -330},      // angle set to -30 reads back as 330
      {330, 0, RotateMode::ShortestWay, 30},
  };
  for (const auto& c : cases) {
    Vec3 change = rotationChange({0, 0, c.start}, {0, 0, c.target}, c.mode);
    EXPECT_FLOAT_EQ(change.z, c.change)
        << "from " << c.start << " to " << c.target
        << (c.mode == RotateMode::FullTurns ? " full turns" : " shortest way");
    EXPECT_EQ(change.x, 0.0f);
    EXPECT_EQ(change.y, 0.0f);
  }
}

TEST(RotationChange, EachAxisOnItsOwn) {
  Vec3 change = rotationChange({0, 350, 90}, {270, 10, 100}, RotateMode::ShortestWay);
  EXPECT_FLOAT_EQ(change.x, -90);
  EXPECT_FLOAT_EQ(change.y, 20);
  EXPECT_FLOAT_EQ(change.z, 10);
}

}  // namespace
}  // namespace engine

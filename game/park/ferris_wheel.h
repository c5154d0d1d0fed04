#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace game {

// The ferris wheel: the start button sets the wheel turning, seen from afar (the wheel shrunk
// and lowered before the far background), with the riders kept in their cabins and the way
// back hidden; the stop button brings everything back as it was. The wheel turns until
// stopped.
class FerrisWheel : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "FerrisWheel";
  static void describe(engine::TypeBuilder<FerrisWheel>& t);

  static constexpr std::string_view kSoundObject = "FerrisWheelSound";
  static constexpr std::string_view kBackScene = "5.Swings";
  static constexpr float kCameraAspect = 1.5f;
  // Seen from afar while it turns.
  static constexpr float kTurningScale = 0.5f;
  static constexpr float kTurningY = -1.94f;
  // Each cabin seats two.
  static constexpr size_t kSeatsPerCabin = 2;

  engine::Ref<engine::GameObject> btnOn;
  engine::Ref<engine::GameObject> btnOff;
  engine::Ref<engine::GameObject> wheel;
  engine::Ref<engine::Sprite> bg1;
  engine::Ref<engine::Sprite> bg2;
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::GameObject> Startbox;
  engine::Ref<engine::GameObject> Stopbox;
  engine::Ref<engine::GameObject> MainSwing;
  engine::Ref<engine::GameObject> ground;
  engine::Ref<engine::GameObject> backbtn;
  std::vector<engine::Ref<engine::GameObject>> forPlacingArea;
  engine::Ref<engine::GameObject> characterBarButton;

  void backfun();
  bool turning() const;

 protected:
  void start() override;
  void update() override;

 private:
  void startTurning();
  void stopTurning();
  void showBackground(const engine::Ref<engine::Sprite>& picture);

  // Where in its turn the wheel stopped (a fraction of a turn), so the next start goes on
  // from there instead of jumping back to the animation's first pose.
  float stoppedAt_ = 0;
};

}  // namespace game

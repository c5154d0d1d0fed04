#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/collision2d.h"
#include "game/scenes/scene_state_saver.h"

namespace engine {
class AudioSource;
}

namespace game {

// The claw machine. Held, the joystick slides the claw left or right over the toys; the go
// button sends it on a run (down 2 units, close, up 2 units, over to the drop point at the left,
// open), during which the joystick and the button rest. A doll that then touches the object
// carrying this component is won: its picture joins the won dolls and the shop is loaded, where
// the shelf shows it.
class ClawMachine : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ClawMachine";
  static void describe(engine::TypeBuilder<ClawMachine>& t);

  // The joystick slides the claw no further than these, at this speed (units a second, started
  // afresh every frame the joystick is held) and tilts this far (degrees) in this long.
  static constexpr float kRightLimit = 2.46f;
  static constexpr float kDropPointX = -2;
  static constexpr float kJoystickSpeed = 0.5f;
  static constexpr float kHandleTilt = 15;
  static constexpr float kHandleTiltSeconds = 1;
  // A run goes this far down and back up, at 1 unit a second of physics time.
  static constexpr float kRunDepth = 2;
  static constexpr float kRunSpeed = 1;
  // The fingers close to this angle (degrees, the first one counter-clockwise) in this long,
  // and open back to 0 as long.
  static constexpr float kFingerAngle = 25;
  static constexpr float kFingerSeconds = 1;
  static constexpr int kBackBuildIndex = 2;  // the shop front
  static constexpr int kWinBuildIndex = 9;   // the shop, where the won dolls stand
  static constexpr std::string_view kDollTag = "Doll";
  static constexpr std::string_view kHumName = "ClawMachineSound";
  static constexpr std::string_view kToySoundName = "toySound";

  engine::Ref<engine::GameObject> Handle;
  engine::Ref<engine::GameObject> Catcher;
  engine::Ref<SceneStateSaver> databaseObject;
  engine::Ref<engine::GameObject> tick;
  engine::Ref<engine::GameObject> back;
  engine::Ref<engine::GameObject> rateus;

  void onCollisionEnter2D(const engine::Collision2D& collision) override;

  // For tests and the rules the monkey checks.
  bool handleHeld() const { return isHandle; }
  bool running() const { return isMoving; }
  bool descending() const { return IsDown; }
  bool rising() const { return IsUp; }
  bool carrying() const { return IsMove; }
  // The claw's height when the machine started (before that, none): a run never takes it
  // above, nor more than kRunDepth below.
  std::optional<float> restHeight() const { return restHeight_; }

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  engine::AudioSource* sourceNamed(std::string_view name) const;
  void steer(float fingerX);
  void letGoOfHandle();
  void startRun();
  void turnFingers(float angle, bool thenToySound);

  bool isHandle = false;
  bool isMoving = false;
  bool IsDown = false;
  bool IsUp = false;
  bool IsMove = false;
  float yPos = 0;
  float xPos = kDropPointX;

  std::optional<float> restHeight_;
  // The dolls already counted in this visit: a doll that bounces in the chute and touches again
  // before the shop has loaded is not won twice.
  std::vector<engine::Ref<engine::GameObject>> counted_;
};

}  // namespace game

#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace game {

// The park's entrance: a ticket machine whose pulsing button issues a paper ticket at its
// outlet, and a turnstile gate. A ticket put into the gate's slot (or a coin into its coin
// entry, or a tap on the arm itself) opens the gate: the light turns green, the arm swings
// open and an arrow grows to show the way on; three seconds after each opening it closes
// again. Other components find it on the object named "ticketScene".
class TicketScene : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TicketScene";
  static void describe(engine::TypeBuilder<TicketScene>& t);

  static constexpr const char* kObjectName = "ticketScene";

  // The button pulses to grey and back, this long each way round.
  static constexpr float kPulseSeconds = 0.8f;
  static constexpr engine::Color kPulseGrey{0.5f, 0.5f, 0.5f, 1};
  // A waiting ticket pushed out by the next one drops to the floor with a bounce.
  static constexpr float kFloorY = -2.5f;
  static constexpr float kDropSeconds = 0.8f;
  // A new ticket slides this far down out of the outlet.
  static constexpr float kSlideOut = 0.05f;
  static constexpr float kSlideOutSeconds = 0.2f;
  // The arm swings this far (degrees about z) to open, and back, in this long.
  static constexpr float kOpenAngle = -60;
  static constexpr float kTurnSeconds = 1;
  static constexpr float kArrowGrowSeconds = 1;
  static constexpr float kArrowShrinkSeconds = 0.5f;
  // Each opening closes the gate again this long afterwards.
  static constexpr float kCloseAfterSeconds = 3;

  engine::Ref<engine::GameObject> ticketBtn;
  engine::Ref<engine::GameObject> ticketHolder;
  engine::Ref<engine::GameObject> ticketPrefeb;
  // Tickets issued and still waiting at the outlet, oldest first.
  std::vector<engine::Ref<engine::GameObject>> ticketList;
  engine::Ref<engine::GameObject> gate;
  engine::Ref<engine::GameObject> gateColor;
  engine::Ref<engine::Sprite> green;
  engine::Ref<engine::Sprite> red;
  engine::Ref<engine::GameObject> arrow;
  // Optional sounds: the machine printing a ticket, the turnstile turning.
  engine::Ref<engine::AudioClip> ticketSound;
  engine::Ref<engine::AudioClip> gateSound;

  void gateOpening();
  void closingGate();

 protected:
  void start() override;
  void update() override;

 private:
  void issueTicket();
  void setLight(const engine::Ref<engine::Sprite>& sprite);
  void enableCollider(const engine::Ref<engine::GameObject>& object, bool on);

  engine::Ref<engine::GameObject> generatedTicket;
};

}  // namespace game

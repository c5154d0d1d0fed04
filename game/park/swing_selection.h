#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

// The ride selection: five ride pictures that lead to their rides, a way back to the park, and
// on every third visit (while the app runs) a prompt that asks to rate the game, until the
// child has chosen to. The pictures are tap targets tested against their own box colliders.
class SwingSelection : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SwingSelection";
  static void describe(engine::TypeBuilder<SwingSelection>& t);

  // Stored preference: 1 once the child has chosen to rate, 0 (or absent) until then.
  static constexpr std::string_view kRateUsKey = "RateUs";
  // The prompt comes up on visits that are a multiple of this.
  static constexpr int kVisitsPerPrompt = 3;

  static constexpr std::string_view kBoatScene = "6.Boat";
  static constexpr std::string_view kVerticalScene = "7.RollerVerticle";
  static constexpr std::string_view kCoasterScene = "8.RollerCoaster";
  static constexpr std::string_view kFerrisScene = "9.FerrisWheel";
  static constexpr std::string_view kHorseScene = "9.HorseRide";
  static constexpr std::string_view kParkScene = "3.Park";

  engine::Ref<engine::GameObject> boat;
  engine::Ref<engine::GameObject> vertical;
  engine::Ref<engine::GameObject> coaster;
  engine::Ref<engine::GameObject> ferris;
  engine::Ref<engine::GameObject> horse;
  engine::Ref<engine::GameObject> back;
  engine::Ref<engine::GameObject> RateusPopup;

  // The prompt's two buttons: rate (the store page, behind the grown-ups' gate) and later.
  void rateUs();
  void Later();
  // Counts one more chance to show an advert on the way back to the park.
  void showingAdd();

 protected:
  void start() override;
  void update() override;

 private:
  bool deviceHasNetwork();
};

}  // namespace game

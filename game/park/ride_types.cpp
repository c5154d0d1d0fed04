/*
 * Asks the engine for the type info of seven park components, one call each, and drops the
 * results, so the calls matter only for what typeInfoOf does when asked.
 */
#include "game/park/ride_types.h"

#include "engine/core/type_info.h"
#include "game/park/animation_controller.h"
#include "game/park/boat_scene.h"
#include "game/park/ferris_wheel.h"
#include "game/park/for_tiger_swing_animation.h"
#include "game/park/roller_coaster_curve.h"
#include "game/park/seat_belt.h"
#include "game/park/verticle_swing.h"

namespace game {

void registerRideTypes() {
  engine::typeInfoOf<BoatScene>();
  engine::typeInfoOf<VerticleSwing>();
  engine::typeInfoOf<rollerCoasterCurve>();
  engine::typeInfoOf<FerrisWheel>();
  engine::typeInfoOf<AnimationController>();
  engine::typeInfoOf<SeatBelt>();
  engine::typeInfoOf<forTigerSwingAnimation>();
}

}  // namespace game

#pragma once

#include <functional>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"

// What the park's self-dragged tickets and coins share: they follow the finger through the
// engine's pointer events on their own box collider, and on release go to a named target they
// were let go near, or drop to the floor.
namespace game::park {

// Let go this close to a target (strictly, on x and on y alike) counts as near it.
inline constexpr float kNearness = 0.2f;
// Let go near nothing above this height, they drop to it with a bounce, in this long.
inline constexpr float kFloorY = -2.5f;
inline constexpr float kFloorDropSeconds = 0.8f;
// Delivered into a slot, they rise this far into it, in this long, before they are gone.
inline constexpr float kSlipIn = 0.01f;
inline constexpr float kSlipInSeconds = 0.2f;
inline constexpr int kInSlotOrder = 6;

// The pointer in the scene at the given depth from the camera (0 gives the camera's own depth).
engine::Vec3 pointerAtDepth(engine::World& world, float depth);

// Whether `at` lies strictly within kNearness of the target's position on both axes; never
// near a missing target.
bool isNear(const engine::Vec3& at, const engine::GameObject* target);

// The scene controller lets go of `object` when it is what the controller carries and it is the
// controller's kind of draggable (it carries drag data): the controller on "Main Camera" then
// sees no drop. Anything else the controller carries keeps its drop.
void releaseFromController(engine::World& world, const engine::GameObject& object);

// Switches the object's box collider, which takes its pointer events, on or off.
void setTouchable(engine::GameObject& object, bool on);

// Moves the object after the finger, read at `depth` from the camera, keeping the `offset` it
// was taken at; it stays on the z = 0 plane.
void followFinger(engine::GameObject& object, float depth, const engine::Vec3& offset);

// At the finger's lift: the cursor shows again, the scene controller lets go of the object, and
// the object takes no touch until it has gone where it is going.
void beginLetGo(engine::GameObject& object);

// Let go near nothing: above the floor it drops to it with a bounce, then `landed` runs and it
// takes touches again; on or below the floor it takes them again at once.
void letFall(engine::GameObject& object, std::function<void(engine::GameObject&)> landed);

// Delivered to the gate: set onto `slot` above it (kInSlotOrder), it slips in; then the gate
// opens, `inside` runs and the object is destroyed. The caller takes it off its lists first.
void slipIntoGate(engine::GameObject& object, const engine::GameObject& slot,
                  std::function<void(engine::GameObject&)> inside);

}  // namespace game::park

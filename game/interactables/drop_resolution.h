#pragma once

#include <functional>
#include <string_view>

#include "engine/render/sorting_layers.h"

namespace engine {
class AnimationClip;
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PlacingObjectData;

// Timings and rules shared by the drop of plain objects and the variants of characters,
// clothes and attachers.
namespace drop {

// Seconds for an object to glide onto a point (and to shrink away on a resetting area).
inline constexpr float kMoveToPointSeconds = 0.25f;
// Seconds for an object to fall onto a floor or a pointless area below it.
inline constexpr float kFallSeconds = 0.5f;
// A floor this far away (units) or farther is not fallen to: nothing in a scene is that tall.
inline constexpr float kGroundSearchLimit = 100;
// Score of a point that cannot take the object: as if it were far outside any scene.
inline constexpr float kUnavailablePointScore = 100;
// Score of the occupied point that already holds this very object, so a re-seated object keeps
// its own point over any free one.
inline constexpr float kOwnPointScore = -1;
// Radius (units) of the check whether an object already stands on the floor.
inline constexpr float kStandingCheckRadius = 0.1f;

inline constexpr std::string_view kGroundTag = "Ground";

// The log lines of a drop that found an area around the object, and one below it.
inline constexpr std::string_view kInsideAreaLine = "Object is dragged inside an area";
inline constexpr std::string_view kBelowAreaLine =
    "We raycasted and get an area with points or nor..";
// Placed objects are re-sorted in this layer whatever the area's layer name says.
inline constexpr std::string_view kPlacedSortingLayer = engine::kDefaultSortingLayer;

// The depth order of something standing at world height `worldY`, plus `bonus`:
// |trunc(half height x 100) - trunc(y x 100)|, so that lower on the screen draws in front.
int floorDepthOrder(float worldY, int bonus = 0);

// Glides `object`, just made a child of `point`, onto the point in kMoveToPointSeconds, then
// runs `then`. A point that moves meanwhile (a hand of a character being carried off) still
// ends with its object exactly on it, rather than where the point was when the glide began.
void glideOntoPoint(engine::Transform& object, engine::Transform& point,
                    std::function<void()> then = {});

// The area behind a query hit when it takes part in drops: its object carries an enabled
// PlacingObjectData. Null otherwise.
PlacingObjectData* validAreaOf(const engine::Collider2D& hit);
// A hit on a floor collider.
bool isGround(const engine::Collider2D& hit);

// Plays `clip` (an area's or an object's state) on the object's animator; a warning without one.
void playState(engine::GameObject& object, const engine::AnimationClip& clip);

}  // namespace drop
}  // namespace game

#pragma once

#include <functional>

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/tween/rotation_change.h"
#include "engine/tween/tween_handle.h"

// Ready-made tweens. Each one reads its start value on its first update after any delay, uses
// out-quad easing, no delay and no loops unless the handle says otherwise, and runs in the
// target's world (see TweenManager). Transform tweens have the transform as their target.
namespace engine::tween {

// World position, all three axes.
TweenHandle move(Transform& target, const Vec3& to, float duration);
TweenHandle localMove(Transform& target, const Vec3& to, float duration);
// One axis only: each update reads the current position and writes just that axis, so an x and
// a y tween on the same object combine.
TweenHandle moveX(Transform& target, float to, float duration);
TweenHandle moveY(Transform& target, float to, float duration);
TweenHandle localMoveX(Transform& target, float to, float duration);
TweenHandle localMoveY(Transform& target, float to, float duration);

// Rotation to euler angles in degrees, from the angles read back at start (0..360).
TweenHandle rotate(Transform& target, const Vec3& eulerTo, float duration,
                   RotateMode mode = RotateMode::ShortestWay);
TweenHandle localRotate(Transform& target, const Vec3& eulerTo, float duration,
                        RotateMode mode = RotateMode::ShortestWay);

// Local scale; the single number scales all three axes, z included.
TweenHandle scale(Transform& target, float to, float duration);
TweenHandle scale(Transform& target, const Vec3& to, float duration);

// Hops from the current world position to `end`: `jumps` hops (below 1 counts as 1) of
// `height` world units each, in `duration` seconds. Speed-based mode does not apply.
TweenHandle jump(Transform& target, const Vec3& end, float height, int jumps, float duration);
TweenHandle localJump(Transform& target, const Vec3& end, float height, int jumps, float duration);

// Colour of anything that shows one (a sprite, an image, a text), through a getter and a setter
// that must touch only `target`, a component or game object the tween stops with. Channels are
// not clamped, so an overshooting ease may push them past 1.
using ColorGetter = std::function<Color()>;
using ColorSetter = std::function<void(const Color&)>;
TweenHandle color(Object& target, ColorGetter get, ColorSetter set, const Color& to,
                  float duration);
// Alpha only: red, green and blue are read afresh at every update and kept.
TweenHandle fade(Object& target, ColorGetter get, ColorSetter set, float alpha, float duration);

// Any float of `target` (a fill amount, a volume), under the same rule as colours.
using FloatGetter = std::function<float()>;
using FloatSetter = std::function<void(float)>;
TweenHandle value(Object& target, FloatGetter get, FloatSetter set, float to, float duration);

// By target, as in TweenManager; the target must be a transform, component or game object.
int kill(Object& target, bool complete = false);
int pause(Object& target);
int play(Object& target);
bool isTweening(Object& target);

}  // namespace engine::tween

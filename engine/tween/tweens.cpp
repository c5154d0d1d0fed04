/*
 * Builds ready-made tweens for transforms, colours and numbers, and controls them by target. A
 * value tween packs its target into a small access struct, which start() wraps in a LerpDriver and
 * hands to the TweenManager of the target's world; jumps bring their own driver. Nothing is read
 * at creation: the tween reads its start value on its first update after the delay, then writes
 * through the same struct on its updates. The control functions at the end look up the same
 * manager, so they also reach tweens of that object that were added to it directly.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/check.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/tween/jump_path.h"
#include "engine/tween/lerp_driver.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {
namespace {

// Colour tweens take 1/speed when speed-based, whatever the change.
constexpr float kColorSpeedSize = 1.0f;

// Null for an object no world owns (an asset, say): nothing can tween it.
TweenManager* managerOf(Object& target) {
  // The target's run-time type decides the way to its world: through the game object for a
  // transform, directly for the other two. Any other type leaves this null and fails the check
  // below.
  World* world = nullptr;
  if (auto* t = dynamic_cast<Transform*>(&target)) {
    world = &t->gameObject().world();
  } else if (auto* c = dynamic_cast<Component*>(&target)) {
    world = &c->world();
  } else if (auto* go = dynamic_cast<GameObject*>(&target)) {
    world = &go->world();
  }
  if (!ENGINE_CHECK(world, "a tween target must be a transform, a component or a game object")) {
    return nullptr;
  }
  return &world->system<TweenManager>();
}

// `to` takes its type from Access alone, so it converts to the animated value's type and plays no
// part in deduction. Without a manager the caller gets an empty handle, on which setters do
// nothing.
template <class Access>
TweenHandle start(Object& target, Access access, const typename Access::Value& to, float duration) {
  TweenManager* manager = managerOf(target);
  if (!manager) return {};
  return manager->add(target, std::make_unique<LerpDriver<Access>>(std::move(access), to),
                      duration);
}

// The plain difference, for everything but rotations.
template <class V>
struct Straight {
  // This is the same difference LerpDriver::begin() compares with, so the tween ends on the
  // caller's target itself and not on start + change, which can round differently.
  V change(const V& start, const V& target) const { return target - start; }
};

// `local` picks the space for reading and writing alike; mixing the two would make the object leap
// on its first write. With speed, the size is the straight distance: a change of (3, 4, 0) at
// speed 2 takes 2.5 s.
struct Position : Straight<Vec3> {
  using Value = Vec3;
  Transform* t;
  bool local;
  Vec3 read() const { return local ? t->localPosition() : t->position(); }
  void write(const Vec3& v) const { local ? t->setLocalPosition(v) : t->setPosition(v); }
  float size(const Vec3& change) const { return change.length(); }
  std::string_view kind() const { return local ? "localMove" : "move"; }
};

// Animates one coordinate and leaves the others to whoever else moves them.
struct PositionAxis : Straight<float> {
  using Value = float;
  Transform* t;
  bool local;
  int axis;  // 0 = x, 1 = y
  float read() const {
    Vec3 p = local ? t->localPosition() : t->position();
    return axis == 0 ? p.x : p.y;
  }
  // The position is read afresh on each write and only one coordinate replaced, so a moveX and a
  // moveY can run together on one transform. Writing back a position saved at the start would undo
  // the other tween's progress.
  void write(float v) const {
    Vec3 p = local ? t->localPosition() : t->position();
    (axis == 0 ? p.x : p.y) = v;
    local ? t->setLocalPosition(p) : t->setPosition(p);
  }
  float size(float change) const { return std::fabs(change); }
  std::string_view kind() const {
    if (axis == 0) return local ? "localMoveX" : "moveX";
    return local ? "localMoveY" : "moveY";
  }
};

// Interpolates the three euler angles separately and builds a quaternion from them on each write,
// which is what lets a change of more than half a turn be played out in full.
struct Rotation {
  using Value = Vec3;
  Transform* t;
  bool local;
  RotateMode mode;
  Vec3 read() const { return local ? t->localEulerAngles() : t->eulerAngles(); }
  void write(const Vec3& euler) const {
    local ? t->setLocalRotation(Quat::euler(euler)) : t->setRotation(Quat::euler(euler));
  }
  // The result may differ from target - start, and the end angle then follows the change: from 350
  // to 10 the short way is +20, so the tween ends at 370, the same orientation as 10. With
  // FullTurns it would run back by 340.
  Vec3 change(const Vec3& start, const Vec3& target) const {
    return rotationChange(start, target, mode);
  }
  float size(const Vec3& change) const { return change.length(); }
  std::string_view kind() const { return local ? "localRotate" : "rotate"; }
};

struct Scale : Straight<Vec3> {
  using Value = Vec3;
  Transform* t;
  Vec3 read() const { return t->localScale(); }
  void write(const Vec3& v) const { t->setLocalScale(v); }
  float size(const Vec3& change) const { return change.length(); }
  std::string_view kind() const { return "scale"; }
};

struct WholeColor : Straight<Color> {
  using Value = Color;
  ColorGetter get;
  ColorSetter set;
  Color read() const { return get(); }
  void write(const Color& c) const { set(c); }
  // A constant size makes the speed a plain rate: speed 2 gives 1 / 2 = 0.5 s for any two colours.
  float size(const Color&) const { return kColorSpeedSize; }
  std::string_view kind() const { return "color"; }
};

struct Alpha : Straight<float> {
  using Value = float;
  ColorGetter get;
  ColorSetter set;
  float read() const { return get().a; }
  // Fetches the current colour each time and replaces only its alpha, so changes made to red,
  // green and blue during the fade survive.
  void write(float a) const {
    Color c = get();
    c.a = a;
    set(c);
  }
  float size(float) const { return kColorSpeedSize; }
  std::string_view kind() const { return "fade"; }
};

struct Number : Straight<float> {
  using Value = float;
  FloatGetter get;
  FloatSetter set;
  float read() const { return get(); }
  void write(float v) const { set(v); }
  // The size must not be negative, since Tween::begin() takes that to mean speed does not apply.
  // Counting down from 10 to 4 at speed 3 therefore takes 6 / 3 = 2 s.
  float size(float change) const { return std::fabs(change); }
  std::string_view kind() const { return "value"; }
};

// Jumps follow their own closed-form path rather than a straight line.
class JumpDriver final : public TweenDriver {
 public:
  JumpDriver(Transform& t, bool local, const Vec3& end, float height, int jumps)
      : t_(&t), local_(local) {
    path_.end = end;
    path_.height = height;
    path_.jumps = jumps;
  }
  // Fills in the one part of the path the constructor leaves open; apply() and shift() rely on it.
  void begin() override { path_.start = local_ ? t_->localPosition() : t_->position(); }
  // Negative, so Tween::begin() keeps the given duration in seconds even when the tween is set
  // speed-based.
  float changeSize() const override { return -1; }
  void apply(float factor) override {
    Vec3 p = path_.at(factor);
    local_ ? t_->setLocalPosition(p) : t_->setPosition(p);
  }
  // Moves the whole path on by one jump, with the change taken before start is overwritten: x from
  // 0 to 3 becomes 3 to 6. Height and hop count stay, so each cycle repeats the same shape.
  void shift() override {
    Vec3 change = path_.end - path_.start;
    path_.start = path_.end;
    path_.end = path_.end + change;
  }
  std::string_view kind() const override { return local_ ? "localJump" : "jump"; }

 private:
  Transform* t_;
  bool local_;
  JumpPath path_;
};

TweenHandle startJump(Transform& target, bool local, const Vec3& end, float height, int jumps,
                      float duration) {
  return managerOf(target)->add(
      target, std::make_unique<JumpDriver>(target, local, end, height, jumps), duration);
}

}  // namespace

TweenHandle move(Transform& target, const Vec3& to, float duration) {
  return start(target, Position{.t = &target, .local = false}, to, duration);
}

TweenHandle localMove(Transform& target, const Vec3& to, float duration) {
  return start(target, Position{.t = &target, .local = true}, to, duration);
}

TweenHandle moveX(Transform& target, float to, float duration) {
  return start(target, PositionAxis{.t = &target, .local = false, .axis = 0}, to, duration);
}

TweenHandle moveY(Transform& target, float to, float duration) {
  return start(target, PositionAxis{.t = &target, .local = false, .axis = 1}, to, duration);
}

TweenHandle localMoveX(Transform& target, float to, float duration) {
  return start(target, PositionAxis{.t = &target, .local = true, .axis = 0}, to, duration);
}

TweenHandle localMoveY(Transform& target, float to, float duration) {
  return start(target, PositionAxis{.t = &target, .local = true, .axis = 1}, to, duration);
}

TweenHandle rotate(Transform& target, const Vec3& eulerTo, float duration, RotateMode mode) {
  return start(target, Rotation{.t = &target, .local = false, .mode = mode}, eulerTo, duration);
}

TweenHandle localRotate(Transform& target, const Vec3& eulerTo, float duration, RotateMode mode) {
  return start(target, Rotation{.t = &target, .local = true, .mode = mode}, eulerTo, duration);
}

// Uniform scale: the same factor on all three axes, passed on to the overload below.
TweenHandle scale(Transform& target, float to, float duration) {
  return scale(target, Vec3{to, to, to}, duration);
}

TweenHandle scale(Transform& target, const Vec3& to, float duration) {
  return start(target, Scale{.t = &target}, to, duration);
}

TweenHandle jump(Transform& target, const Vec3& end, float height, int jumps, float duration) {
  return startJump(target, false, end, height, jumps, duration);
}

TweenHandle localJump(Transform& target, const Vec3& end, float height, int jumps, float duration) {
  return startJump(target, true, end, height, jumps, duration);
}

// The colour is reached only through `get` and `set`. `target` supplies the world and the
// lifetime: once it is gone the tween stops calling them, so they may refer to things that live as
// long as the target.
TweenHandle color(Object& target, ColorGetter get, ColorSetter set, const Color& to,
                  float duration) {
  // Checked here because the first call to either comes only when the tween starts, long after the
  // faulty call has returned.
  if (!ENGINE_CHECK(get && set, "a colour tween needs a getter and a setter")) return {};
  return start(target, WholeColor{.get = std::move(get), .set = std::move(set)}, to, duration);
}

TweenHandle fade(Object& target, ColorGetter get, ColorSetter set, float alpha, float duration) {
  if (!ENGINE_CHECK(get && set, "a fade needs a colour getter and setter")) return {};
  return start(target, Alpha{.get = std::move(get), .set = std::move(set)}, alpha, duration);
}

TweenHandle value(Object& target, FloatGetter get, FloatSetter set, float to, float duration) {
  if (!ENGINE_CHECK(get && set, "a value tween needs a getter and a setter")) return {};
  return start(target, Number{.get = std::move(get), .set = std::move(set)}, to, duration);
}

// Matches the exact object passed at creation: killing a game object does not stop tweens made on
// its transform or components. Returns the number of tweens stopped, 0 also when there is no
// manager.
int kill(Object& target, bool complete) {
  TweenManager* manager = managerOf(target);
  return manager ? manager->kill(target, complete) : 0;
}

// Tweens already paused are not counted again.
int pause(Object& target) {
  TweenManager* manager = managerOf(target);
  return manager ? manager->pause(target) : 0;
}

int play(Object& target) {
  TweenManager* manager = managerOf(target);
  return manager ? manager->play(target) : 0;
}

// Paused tweens count too, as do those still waiting out their delay.
bool isTweening(Object& target) {
  TweenManager* manager = managerOf(target);
  return manager && manager->isTweening(target);
}

}  // namespace engine::tween

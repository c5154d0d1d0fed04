/*
 * Checks the running mini-games against three rules and records a breach together with the
 * object's path. The piece and claw checks judge the current state alone, while the ball check
 * also keeps positions from the frame before, so it can notice a wall crossed between two frames.
 * A check adds to the failures list and carries on, so one object can be reported for several
 * reasons at once.
 */
#include "game/minigames/minigame_invariants.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_path.h"
#include "game/invariants.h"
#include "game/minigames/claw_machine.h"
#include "game/minigames/maze_game1.h"
#include "game/minigames/outline_piece_drag.h"

namespace game {
namespace {

// Float slack on positions compared with their places, in world units.
constexpr float kSlack = 1e-3f;
// How deep a ball may sink into a wall: the physics engine lets touching shapes overlap by a
// few thousandths of a unit; this is well past that and well short of passing through.
constexpr float kWallOverlap = 0.02f;
// A run moves the claw by one physics step's distance past its target at most.
constexpr float kClawSlack = 0.03f;
constexpr float kAngleSlack = 0.01f;  // degrees

// Four significant digits: 1.23456 becomes 1.235.
std::string format(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", double(v));
  return buf;
}
// z is left out; checkPieces() reports depth on its own.
std::string format(engine::Vec3 v) {
  return "(" + format(v.x) + ", " + format(v.y) + ")";
}

void fail(std::vector<InvariantFailure>& failures, std::string_view rule,
          const engine::GameObject& o, std::string what) {
  failures.push_back({std::string(rule), engine::objectPath(o), std::move(what)});
}

// --- pieces -----------------------------------------------------------------------------------

void checkPieces(const InvariantContext& context, std::string_view rule,
                 std::vector<InvariantFailure>& failures) {
  if (!context.settled) return;
  engine::World& world = context.world;
  engine::Camera* camera = engine::Camera::main(world);
  for (engine::Transform* root : world.roots()) {
    engine::GameObject& piece = root->gameObject();
    if (!piece.activeInHierarchy() || piece.isBeingDestroyed()) continue;
    auto* sprite = piece.getComponent<engine::SpriteRenderer>();
    // The name pairs a piece with its outline: Star goes with StarShadow. Root objects without a
    // sprite or such a partner are passed over.
    engine::GameObject* outline = world.find(piece.name() + "Shadow");
    if (!sprite || !outline || outline == &piece) continue;
    const engine::Vec3 at = piece.transform().position();
    // A missing OutlinePieceDrag is what marks a piece as locked here. It then has to sit within
    // kSlack of its outline, draw at the locked order and have no box collider; a piece that still
    // has the component is held to the rules for loose ones further down.
    if (!piece.getComponent<OutlinePieceDrag>()) {
      const engine::Vec3 place = outline->transform().position();
      if (engine::Vec3::distance(at, place) > kSlack)
        fail(failures, rule, piece,
             "locked at " + format(at) + ", its outline is at " + format(place));
      if (sprite->sortingOrder() != OutlinePieceDrag::kLockedOrder)
        fail(failures, rule, piece, "locked at order " + std::to_string(sprite->sortingOrder()));
      if (piece.getComponent<engine::BoxCollider2D>())
        fail(failures, rule, piece, "locked but still has its collider");
      continue;
    }
    auto* box = piece.getComponent<engine::BoxCollider2D>();
    if (!box || !box->enabled()) fail(failures, rule, piece, "loose with its collider off");
    if (sprite->sortingOrder() != OutlinePieceDrag::kReturnedOrder)
      fail(failures, rule, piece, "loose at order " + std::to_string(sprite->sortingOrder()));
    if (camera) {
      const engine::Vec3 c = camera->transform().position();
      // Only the piece's middle is tested. orthographicSize() is half the view's height, so a size
      // of 5 at the games' aspect of 1.5 allows 5 up or down and 7.5 to either side.
      if (std::abs(at.x - c.x) > camera->halfWidth() ||
          std::abs(at.y - c.y) > camera->orthographicSize())
        fail(failures, rule, piece, "loose out of sight at " + format(at));
    }
    // Compared without slack: a loose piece has to be at exactly z = 0.
    if (at.z != 0) fail(failures, rule, piece, "at depth " + format(at.z));
  }
}

// --- the maze ball ----------------------------------------------------------------------------

// A wall: a solid collider fixed in the scene.
bool isWall(const engine::Collider2D& c, const engine::GameObject& ball) {
  // Triggers block nothing and a collider with a rigid body can move, so neither counts as a wall.
  // The ball itself is excluded because the query around its own middle can return it.
  return !c.isTrigger && !c.attachedRigidbody() && &c.gameObject() != &ball;
}

// The ball's middle at the end of the last frame checked, to see what it crossed since.
struct BallTrack {
  engine::Ref<engine::GameObject> ball;
  engine::Vec2 last;
  // The frame the position was taken in, by which checkBall() tells whether it is exactly one
  // frame old.
  long frame = -1;
};

void checkBall(const std::shared_ptr<std::vector<BallTrack>>& tracks,
               const InvariantContext& context, std::string_view rule,
               std::vector<InvariantFailure>& failures) {
  engine::World& world = context.world;
  auto& physics = world.system<engine::Physics2D>();
  const long frame = world.time().frameCount;
  // Built anew on each call, so a ball that is gone, inactive or without an enabled circle drops
  // out and starts with no history when it returns.
  std::vector<BallTrack> next;
  for (MazeGame1* maze : world.findObjectsOfType<MazeGame1>()) {
    engine::GameObject* ball = maze->objectDragged.get();
    if (!ball || !ball->activeInHierarchy()) continue;
    auto* circle = ball->getComponent<engine::CircleCollider2D>();
    if (!circle || !circle->enabled()) continue;
    const engine::Vec3 c = circle->bounds().center;
    const engine::Vec2 now{c.x, c.y};
    const float radius = circle->bounds().extents.x;
    // The query circle is the ball shrunk by the allowed overlap: a radius of 0.3 asks with 0.28,
    // so a ball merely resting against a wall is not reported.
    for (engine::Collider2D* other : physics.overlapCircleAll(now, radius - kWallOverlap)) {
      if (isWall(*other, *ball))
        fail(failures, rule, *ball,
             "overlaps the wall " + engine::objectPath(other->gameObject()) + " at " + format(c));
    }
    for (const BallTrack& t : *tracks) {
      // Positions are joined only across consecutive frames; over a longer gap a straight line
      // would say little about the path taken.
      if (t.ball.get() != ball || t.frame != frame - 1) continue;
      const engine::Vec2 step = now - t.last;
      const float length = step.length();
      // A ball that hardly moved is skipped, which also keeps the 1 / length below from dividing
      // by zero.
      if (length <= kSlack) break;
      // Finds a ball that ended up clear on the far side of a wall, which the overlap test cannot
      // see. The ray follows the middle alone, and the first wall hit is enough for a report.
      for (const auto& hit : physics.raycastAll(t.last, step * (1 / length), length)) {
        if (isWall(*hit.collider, *ball)) {
          fail(failures, rule, *ball,
               "went through the wall " + engine::objectPath(hit.collider->gameObject()) +
                   " from (" + format(t.last.x) + ", " + format(t.last.y) + ") to " + format(c));
          break;
        }
      }
      break;
    }
    next.push_back({ball, now, frame});
  }
  *tracks = std::move(next);
}

// --- the claw ---------------------------------------------------------------------------------

float zAngle(const engine::Transform& t) {
  // Brings angles from 0 to 360 into -180 to 180, so 345 reads as -15 and 359.995 as -0.005, which
  // passes the slack tests.
  float z = t.localEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

void checkClaw(const InvariantContext& context, std::string_view rule,
               std::vector<InvariantFailure>& failures) {
  for (ClawMachine* machine : context.world.findObjectsOfType<ClawMachine>()) {
    engine::GameObject* claw = machine->Catcher.get();
    if (!claw || !machine->restHeight()) continue;  // not started yet
    const engine::Vec3 at = claw->transform().position();
    // With the slack the limits are -2.03 and 2.49, and they apply during a run as well as under
    // the joystick.
    if (at.x < ClawMachine::kDropPointX - kClawSlack ||
        at.x > ClawMachine::kRightLimit + kClawSlack)
      fail(failures, rule, *claw, "x " + format(at.x) + " is beyond the joystick's range");
    const float top = *machine->restHeight();
    // From a rest height of 3 the allowed band is 0.97 to 3.03.
    if (at.y > top + kClawSlack || at.y < top - ClawMachine::kRunDepth - kClawSlack)
      fail(failures, rule, *claw,
           "height " + format(at.y) + " is outside a run from " + format(top));
    // running() turns false when the opening tween starts, not when it ends, so it alone does not
    // show that the fingers are at rest; the rules below wait for settled as well.
    if (!context.settled || machine->running()) continue;
    if (std::abs(at.y - top) > kClawSlack)
      fail(failures, rule, *claw, "rests at height " + format(at.y) + ", not " + format(top));
    // The first two children are the ones turnFingers() turns; further ones are not looked at.
    for (size_t i = 0; i < claw->transform().childCount() && i < 2; ++i) {
      const float a = zAngle(*claw->transform().child(i));
      if (std::abs(a) > kAngleSlack)
        fail(failures, rule, claw->transform().child(i)->gameObject(),
             "rests closed at " + format(a));
    }
    // startRun() switches this collider off and the end of the run switches it on again.
    if (engine::GameObject* tick = machine->tick.get()) {
      auto* box = tick->getComponent<engine::BoxCollider2D>();
      if (box && !box->enabled()) fail(failures, rule, *tick, "the go button rests switched off");
    }
    if (engine::GameObject* handle = machine->Handle.get()) {
      if (std::abs(zAngle(handle->transform())) > kAngleSlack)
        fail(failures, rule, *handle,
             "the joystick rests tilted at " + format(zAngle(handle->transform())));
    }
    if (machine->handleHeld())
      fail(failures, rule, machine->gameObject(), "the joystick is held at rest");
    engine::GameObject* hum = context.world.find(ClawMachine::kHumName);
    auto* source = hum ? hum->getComponent<engine::AudioSource>() : nullptr;
    if (source && source->isPlaying()) fail(failures, rule, *hum, "the machine hums at rest");
  }
}

}  // namespace

void registerMinigameInvariants() {
  addInvariant("a game piece is locked on its outline or free to pick up", checkPieces);
  // Held by a shared pointer so that the history outlives this call and stays the same one if the
  // lambda is copied.
  auto tracks = std::make_shared<std::vector<BallTrack>>();
  addInvariant("the maze ball stays inside the maze's walls",
               [tracks](const InvariantContext& c, std::string_view rule,
                        std::vector<InvariantFailure>& f) { checkBall(tracks, c, rule, f); });
  addInvariant("the claw stays within its limits", checkClaw);
}

}  // namespace game

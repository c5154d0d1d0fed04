/*
 * Carries a piece from press to release. The press stores the start position and the grab offset,
 * each drag step adds that offset to the finger's new point, and the release hands over to the
 * subtype, which calls onTarget, outline and returnToStart to settle the piece.
 */
#include "game/minigames/piece_drag.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

constexpr std::string_view kLogTag = "minigames";
constexpr std::string_view kOutlineSuffix = "Shadow";

}  // namespace

// With an outline at x = 1, a piece at x = 1.15 passes and one at 1.25 fails; y must pass as well.
bool PieceDrag::onTarget(const engine::Vec3& piece, const engine::Vec3& outline) {
  return piece.x > outline.x - kLockDistance && piece.x < outline.x + kLockDistance &&
         piece.y > outline.y - kLockDistance && piece.y < outline.y + kLockDistance;
}

bool PieceDrag::fingerPoint(engine::Vec3& out) const {
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return false;
  const engine::Vec2 p = world().system<engine::Input>().pointerPosition();
  out = camera->screenToWorldPoint({p.x, p.y, screenPoint.z});
  return true;
}

void PieceDrag::onPointerDown() {
  engine::Vec3 finger;
  // Without a main camera the press ends here, and pos and offset keep their earlier values.
  if (!fingerPoint(finger)) return;
  pos = transform().position();
  offset = pos - finger;
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
  sortWhileHeld();
  ActionDownEvent.raise();
}

void PieceDrag::onPointerDrag() {
  engine::Vec3 finger;
  if (!fingerPoint(finger)) return;
  const engine::Vec3 to = finger + offset;
  // For a piece at x = 3 grabbed at 2.5, the offset is 0.5, so a finger at 4 puts it at 4.5. Depth
  // is forced to 0 whatever the sum gives.
  transform().setPosition({to.x, to.y, 0});
  ActionMoveEvent.raise();
}

void PieceDrag::onPointerUp() {
  world().system<engine::Input>().setCursorVisible(true);
  release();
}

void PieceDrag::setOwnOrder(int order) {
  if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setSortingOrder(order);
}

void PieceDrag::returnToStart(int restOrder) {
  engine::Ref<engine::BoxCollider2D> box = getComponent<engine::BoxCollider2D>();
  if (box) box->setEnabled(false);
  engine::Ref<engine::SpriteRenderer> sprite = getComponent<engine::SpriteRenderer>();
  // The callback runs a second later, so it captures Refs and tests them again.
  engine::tween::move(transform(), pos, kReturnSeconds).onComplete([box, sprite, restOrder] {
    if (box) box->setEnabled(true);
    if (sprite) sprite->setSortingOrder(restOrder);
  });
}

engine::GameObject* PieceDrag::outline() const {
  const std::string name = gameObject().name() + std::string(kOutlineSuffix);
  // A piece named "Star" looks for "StarShadow", so renaming either object breaks the pair.
  engine::GameObject* found = world().find(name);
  if (!found) {
    engine::logWarning(kLogTag, "piece \"" + gameObject().name() + "\" has no outline \"" + name +
                                    "\" in the scene; it stays where it was let go");
  }
  return found;
}

}  // namespace game

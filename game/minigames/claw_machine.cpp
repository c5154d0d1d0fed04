/*
 * Drives the claw from pointer input, by tween or by physics. While the joystick is held, update()
 * slides the claw with a tween; a press on the go button makes startRun() set the flags that
 * fixedUpdate() works through in the order IsDown, IsUp, IsMove. isMoving stays true for the whole
 * run and bars the joystick, so the two ways of moving do not compete. A doll's collision is
 * handled apart from this and ends in a scene load.
 */
#include "game/minigames/claw_machine.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "game/minigames/game_board.h"
#include "game/minigames/tap_targets.h"
#include "game/shell/game_manager.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

void click() {
  if (SoundManager::instance)
    SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
}

void setColliderEnabled(engine::GameObject* object, bool enabled) {
  if (!object) return;
  if (auto* box = object->getComponent<engine::BoxCollider2D>()) box->setEnabled(enabled);
}

}  // namespace

void ClawMachine::describe(engine::TypeBuilder<ClawMachine>& t) {
  engine::fields(t)
      .field("Handle", &ClawMachine::Handle)
      .field("Catcher", &ClawMachine::Catcher)
      .field("databaseObject", &ClawMachine::databaseObject)
      .field("tick", &ClawMachine::tick)
      .field("back", &ClawMachine::back)
      .field("rateus", &ClawMachine::rateus);
}

// Searches by name on each call and gives null when the object or its audio source is absent, so
// callers test the result.
engine::AudioSource* ClawMachine::sourceNamed(std::string_view name) const {
  engine::GameObject* holder = world().find(name);
  return holder ? holder->getComponent<engine::AudioSource>() : nullptr;
}

void ClawMachine::start() {
  game_board::setUpCamera(world());
  if (Catcher) restHeight_ = Catcher->transform().position().y;
}

void ClawMachine::update() {
  game_board::keepLandscape(world());
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return;
  const engine::Vec3 p = minigames::pointerPoint(world(), *camera);
  auto& input = world().system<engine::Input>();

  // The finger has to be on the handle for steer() to run, but isHandle stays set if it slides
  // off: the last tween then carries the claw on until the pointer goes up.
  if (input.pointerHeld() && !isMoving &&
      minigames::holds<engine::CircleCollider2D>(Handle.get(), p)) {
    engine::AudioSource* hum = sourceNamed(kHumName);
    if (hum && !hum->isPlaying()) hum->play();
    isHandle = true;
    steer(p.x);
  }
  if (input.pointerUp() && isHandle) letGoOfHandle();
  if (input.pointerDown()) {
    if (minigames::holds<engine::BoxCollider2D>(tick.get(), p)) startRun();
    if (minigames::holds<engine::BoxCollider2D>(back.get(), p)) {
      click();
      world().system<engine::SceneManager>().loadScene(kBackBuildIndex);
    }
  }
}

// Being speed-based, a slide from x = 0 to 2.46 at 0.5 takes 4.92 seconds. A finger exactly at the
// handle's x starts no new tween.
void ClawMachine::steer(float fingerX) {
  if (!Handle || !Catcher) return;
  const float handleX = Handle->transform().position().x;
  // Started afresh every frame the finger stays on the joystick; the newest tween writes last.
  if (fingerX > handleX) {
    engine::tween::rotate(Handle->transform(), {0, 0, -kHandleTilt}, kHandleTiltSeconds);
    engine::tween::moveX(Catcher->transform(), kRightLimit, kJoystickSpeed).setSpeedBased();
  } else if (fingerX < handleX) {
    engine::tween::rotate(Handle->transform(), {0, 0, kHandleTilt}, kHandleTiltSeconds);
    engine::tween::moveX(Catcher->transform(), kDropPointX, kJoystickSpeed).setSpeedBased();
  }
}

void ClawMachine::letGoOfHandle() {
  if (engine::AudioSource* hum = sourceNamed(kHumName)) hum->stop();
  if (Handle) engine::tween::rotate(Handle->transform(), {0, 0, 0}, kHandleTiltSeconds);
  // The claw stops at once where it is.
  if (Catcher) engine::tween::kill(Catcher->transform());
  isHandle = false;
}

void ClawMachine::startRun() {
  if (!Catcher) return;
  if (engine::AudioSource* hum = sourceNamed(kHumName)) hum->play();
  click();
  setColliderEnabled(tick.get(), false);
  isMoving = true;
  IsDown = true;
  // The lower target: a claw at height 3 gets yPos = 1, and fixedUpdate() adds the depth back at
  // the bottom to get the upper target.
  yPos = Catcher->transform().position().y - kRunDepth;
}

// Child 0 turns to the angle and child 1 to its negative. Missing children are skipped; with fewer
// than two there is no toy sound, since it hangs on the second tween.
void ClawMachine::turnFingers(float angle, bool thenToySound) {
  if (!Catcher) return;
  engine::Transform& claw = Catcher->transform();
  if (claw.childCount() > 0) engine::tween::rotate(*claw.child(0), {0, 0, angle}, kFingerSeconds);
  if (claw.childCount() > 1) {
    auto second = engine::tween::rotate(*claw.child(1), {0, 0, -angle}, kFingerSeconds);
    if (thenToySound) {
      // The back button can load another scene in mid-run, so the callback holds a Ref and tests
      // it rather than relying on the component still being there.
      engine::Ref<ClawMachine> self = this;
      second.onComplete([self] {
        if (!self) return;
        if (engine::AudioSource* toy = self->sourceNamed(kToySoundName)) toy->play();
      });
    }
  }
}

// A phase moves until its target is reached or passed, so it may overshoot by up to one step. The
// phases are not chained with else: one that ends hands over within the same physics step, and a
// claw already at or left of xPos finishes at once.
void ClawMachine::fixedUpdate() {
  if (!isMoving || !Catcher) return;
  auto* body = Catcher->getComponent<engine::Rigidbody2D>();
  if (!body) return;
  const float step = kRunSpeed * world().time().deltaTime;  // the physics step inside one
  const engine::Vec3 at = Catcher->transform().position();
  if (IsDown) {
    if (at.y > yPos) {
      body->movePosition({at.x, at.y - step});
    } else {
      IsDown = false;
      // Closing takes one second and the rise about two, so the toy sound comes about halfway up.
      turnFingers(kFingerAngle, /*thenToySound=*/true);
      IsUp = true;
      yPos += kRunDepth;
    }
  }
  if (IsUp) {
    if (at.y < yPos) {
      body->movePosition({at.x, at.y + step});
    } else {
      IsUp = false;
      IsMove = true;
    }
  }
  if (IsMove) {
    if (at.x > xPos) {
      body->movePosition({at.x - step, at.y});
    } else {
      // The joystick and the button come back as the fingers begin to open, not once they are
      // open.
      isMoving = false;
      IsMove = false;
      if (engine::AudioSource* hum = sourceNamed(kHumName)) hum->stop();
      turnFingers(0, /*thenToySound=*/false);
      setColliderEnabled(tick.get(), true);
    }
  }
}

void ClawMachine::onCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.collider) return;
  engine::GameObject& doll = collision.collider->gameObject();
  if (!doll.compareTag(kDollTag)) return;
  if (std::any_of(counted_.begin(), counted_.end(),
                  [&](const engine::Ref<engine::GameObject>& d) { return d == &doll; })) {
    return;
  }
  counted_.emplace_back(&doll);
  auto* picture = doll.getComponent<engine::SpriteRenderer>();
  // A doll without a sprite renderer still counts and adds a null picture.
  GameManager::Instance().DollToBeGenerated.emplace_back(picture ? picture->sprite() : nullptr);
  world().system<engine::SceneManager>().loadScene(kWinBuildIndex);
}

}  // namespace game

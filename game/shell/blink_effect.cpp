/*
 * Makes a sprite twinkle by switching its alpha between 0 and 1. Each Blink routine does one
 * hidden and one shown wait, then starts the next routine, so the single call from start keeps it
 * going.
 */
#include "game/shell/blink_effect.h"

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

void BlinkEffect::describe(engine::TypeBuilder<BlinkEffect>& t) {
  t.requireComponent<engine::SpriteRenderer>();
  engine::fields(t).field("time", &BlinkEffect::time, {.hidden = true});
}

void BlinkEffect::start() {
  startBlinking();
}

void BlinkEffect::startBlinking() {
  startRoutine(Blink());
}

void BlinkEffect::show(float alpha) {
  // Sets the whole colour, so a tint the sprite had becomes white.
  if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setColor({1, 1, 1, alpha});
}

engine::Routine BlinkEffect::Blink() {
  show(0);
  time = world().random().range(0.0f, kMaxWaitSeconds);
  co_await engine::waitSeconds(time);
  show(1);
  time = world().random().range(0.0f, kMaxWaitSeconds);
  co_await engine::waitSeconds(time);
  // A fresh routine each round, so none grows longer however long the star lives.
  startBlinking();
}

}  // namespace game

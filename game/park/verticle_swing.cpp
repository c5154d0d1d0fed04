/*
 * Starts the drop tower on a tap and leaves the ride itself to an animation. The tap locks the
 * controls first, then schedules the second step by its registered name; that step starts the
 * sound and switches on the seats' animator. This component never unlocks the controls itself.
 */
#include "game/park/verticle_swing.h"

#include "engine/anim/animator.h"
#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/event_journal.h"
#include "engine/scene/scene_manager.h"
#include "game/park/ride_controls.h"
#include "game/services/ads_manager.h"

namespace game {

void VerticleSwing::describe(engine::TypeBuilder<VerticleSwing>& t) {
  t.method("backfun", &VerticleSwing::backfun).method("delayForBar", &VerticleSwing::delayForBar);
  engine::fields(t)
      .field("backbtn", &VerticleSwing::backbtn)
      .field("btn", &VerticleSwing::btn)
      .field("seats", &VerticleSwing::seats)
      .field("CharacterBar", &VerticleSwing::CharacterBar)
      .field("green", &VerticleSwing::green)
      .field("red", &VerticleSwing::red);
}

void VerticleSwing::start() {
  if (engine::Camera* camera = engine::Camera::main(world())) camera->setAspect(kCameraAspect);
  AdsManager::showAltVideoAds();
}

void VerticleSwing::backfun() {
  world().system<engine::SceneManager>().loadScene(kBackScene);
}

void VerticleSwing::update() {
  if (!rides::tapped(world(), btn.get())) return;
  rides::setBackLocked(backbtn.get(), true);
  rides::closeBar(CharacterBar.get());
  // Off before the delayed call is scheduled, so a second tap during the one-second wait cannot
  // start another climb.
  rides::setTappable(btn.get(), false);
  rides::showOnButton(btn.get(), red);
  invoke("delayForBar", kClimbDelaySeconds);
  engine::EventJournal::note(world(), &gameObject(), "tower started");
}

// Without seats or an animator the sound is still asked for, but nothing climbs.
void VerticleSwing::delayForBar() {
  rides::playRideSound(world(), kSoundObject);
  if (auto* animator = seats ? seats->getComponent<engine::Animator>() : nullptr) {
    animator->setEnabled(true);
  }
}

}  // namespace game

/*
 * Runs the boat as a two-state toggle driven by taps on one button. Each tap reads isOn and calls
 * startBoat or stopBoat, which switch the sound, the seats, the animator's parameter and the
 * button's picture together. Both must change the same set of things, or the next tap starts from
 * a mixed state.
 */
#include "game/park/boat_scene.h"

#include "engine/anim/animator.h"
#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/scene/event_journal.h"
#include "engine/scene/scene_manager.h"
#include "game/park/ride_controls.h"

namespace game {

namespace {
// Only the first seat of each of the boat's benches keeps its rider aboard while it sails.
constexpr size_t kBlockedSeats = 1;
}  // namespace

void BoatScene::describe(engine::TypeBuilder<BoatScene>& t) {
  t.method("backBtn", &BoatScene::backBtn);
  engine::fields(t)
      .field("backbtnRef", &BoatScene::backbtnRef)
      .field("btn", &BoatScene::btn)
      .field("boat", &BoatScene::boat)
      .field("CharacterBtn", &BoatScene::CharacterBtn)
      .field("green", &BoatScene::green)
      .field("red", &BoatScene::red)
      .field("placingAreaForBoat", &BoatScene::placingAreaForBoat);
}

void BoatScene::backBtn() {
  world().system<engine::SceneManager>().loadScene(kBackScene);
}

void BoatScene::update() {
  if (!rides::tapped(world(), btn.get())) return;
  if (!isOn) {
    startBoat();
  } else {
    stopBoat();
  }
}

void BoatScene::startBoat() {
  rides::playRideSound(world(), kSoundObject);
  rides::closeBar(CharacterBtn.get());
  for (const auto& area : placingAreaForBoat) {
    // The same seat count goes to the reopening call in stopBoat, so the seats closed here are the
    // ones opened there.
    if (area) rides::setSeatAreaOpen(*area, false, kBlockedSeats);
  }
  // stopBoat does not undo this lock: the boat may still be swinging home, and the animation's
  // BoatEnd releases it.
  rides::setBackLocked(backbtnRef.get(), true);
  // A missing boat or animator skips only the motion; the ride still counts as running.
  if (auto* animator = boat ? boat->getComponent<engine::Animator>() : nullptr) {
    animator->setBool(kStartedParameter, true);
  }
  isOn = true;
  rides::showOnButton(btn.get(), green);
  engine::EventJournal::note(world(), &gameObject(), "boat started");
}

void BoatScene::stopBoat() {
  isOn = false;
  if (auto* animator = boat ? boat->getComponent<engine::Animator>() : nullptr) {
    animator->setBool(kStartedParameter, false);
  }
  rides::stopRideSound(world(), kSoundObject);
  rides::showOnButton(btn.get(), red);
  // Seats reopen without waiting for the animation to finish.
  for (const auto& area : placingAreaForBoat) {
    if (area) rides::setSeatAreaOpen(*area, true, kBlockedSeats);
  }
  engine::EventJournal::note(world(), &gameObject(), "boat stopped");
}

}  // namespace game

/*
 * Switches the ride between two states by polling two buttons each frame. Starting and stopping
 * mirror each other: both set the wheel's animator, the panels, the background, the swing's scale
 * and position, the sound and the cabins' seats. The animator's enabled flag is the record of
 * which state holds, and stoppedAt_ carries the wheel's pose from a stop to the next start.
 */
#include "game/park/ferris_wheel.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "engine/scene/scene_manager.h"
#include "game/park/ride_controls.h"

namespace game {

void FerrisWheel::describe(engine::TypeBuilder<FerrisWheel>& t) {
  t.method("backfun", &FerrisWheel::backfun);
  engine::fields(t)
      .field("btnOn", &FerrisWheel::btnOn)
      .field("btnOff", &FerrisWheel::btnOff)
      .field("wheel", &FerrisWheel::wheel)
      .field("bg1", &FerrisWheel::bg1)
      .field("bg2", &FerrisWheel::bg2)
      .field("bg", &FerrisWheel::bg)
      .field("Startbox", &FerrisWheel::Startbox)
      .field("Stopbox", &FerrisWheel::Stopbox)
      .field("MainSwing", &FerrisWheel::MainSwing)
      .field("ground", &FerrisWheel::ground)
      .field("backbtn", &FerrisWheel::backbtn)
      .field("forPlacingArea", &FerrisWheel::forPlacingArea)
      .field("characterBarButton", &FerrisWheel::characterBarButton);
}

void FerrisWheel::start() {
  // An aspect of 1.5 makes the view one and a half times as wide as it is high.
  if (engine::Camera* camera = engine::Camera::main(world())) camera->setAspect(kCameraAspect);
}

void FerrisWheel::backfun() {
  world().system<engine::SceneManager>().loadScene(kBackScene);
}

// A missing wheel or animator counts as not turning.
bool FerrisWheel::turning() const {
  auto* animator = wheel ? wheel->getComponent<engine::Animator>() : nullptr;
  return animator && animator->enabled();
}

void FerrisWheel::update() {
  // Each button on its own: the start button's panel hides as the wheel starts, so the stop
  // button (elsewhere on the screen) is not pressed by the same touch.
  if (rides::tapped(world(), btnOn.get())) startTurning();
  if (rides::tapped(world(), btnOff.get())) stopTurning();
}

void FerrisWheel::showBackground(const engine::Ref<engine::Sprite>& picture) {
  if (auto* sprite = bg ? bg->getComponent<engine::SpriteRenderer>() : nullptr) {
    sprite->setSprite(picture);
  }
}

void FerrisWheel::startTurning() {
  if (auto* animator = wheel ? wheel->getComponent<engine::Animator>() : nullptr) {
    // A start press while the wheel already turns must not replay the clip, or the wheel would
    // jump back to the pose of its last stop.
    if (!animator->enabled()) {
      animator->setEnabled(true);
      animator->play(animator->firstClipName(), stoppedAt_);
    }
  }
  // From here on the steps run even without an animator, so the scene still changes over.
  if (Startbox) Startbox->setActive(false);
  if (ground) ground->setActive(false);
  if (backbtn) backbtn->setActive(false);
  if (Stopbox) Stopbox->setActive(true);
  showBackground(bg2);
  if (MainSwing) {
    MainSwing->transform().setLocalScale({kTurningScale, kTurningScale, 1});
    MainSwing->transform().setPosition({0, kTurningY, 0});
  }
  rides::playRideSound(world(), kSoundObject);
  for (const auto& cabin : forPlacingArea) {
    if (cabin) rides::setSeatAreaOpen(*cabin, false, kSeatsPerCabin);
  }
  rides::closeBar(characterBarButton.get());
  engine::EventJournal::note(world(), &gameObject(), "wheel started");
}

void FerrisWheel::stopTurning() {
  if (auto* animator = wheel ? wheel->getComponent<engine::Animator>() : nullptr) {
    // The time is read before the animator is switched off, and only while it is on, so a second
    // stop press keeps the pose already stored.
    if (animator->enabled()) {
      const float turns = animator->normalizedTime();
      // Whole turns are dropped: 3.25 turns gives 3.25 - 3 = 0.25, a quarter of the way round. A
      // time that is not finite falls back to the first pose.
      stoppedAt_ = std::isfinite(turns) ? turns - std::floor(turns) : 0;
    }
    animator->setEnabled(false);
  }
  if (backbtn) backbtn->setActive(true);
  if (Startbox) Startbox->setActive(true);
  if (ground) ground->setActive(true);
  if (Stopbox) Stopbox->setActive(false);
  showBackground(bg1);
  if (MainSwing) {
    // These are fixed values, not remembered ones: the swing comes back as it was only if the
    // scene places it at the origin with scale 1.
    MainSwing->transform().setLocalScale({1, 1, 1});
    MainSwing->transform().setPosition({0, 0, 0});
  }
  rides::stopRideSound(world(), kSoundObject);
  for (const auto& cabin : forPlacingArea) {
    if (cabin) rides::setSeatAreaOpen(*cabin, true);
  }
  engine::EventJournal::note(world(), &gameObject(), "wheel stopped");
}

}  // namespace game

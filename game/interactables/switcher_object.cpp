/*
 * Switches objects or particle effects, with touchCount telling which way the next tap goes. start
 * makes the box collider a trigger and adds an audio source where there is none; OnTapDown then
 * takes one of three paths. Switched objects and looping effects flip touchCount at every tap,
 * while a one-shot firing leaves it true and has a routine end its sound. A press sets the shared
 * CameraController::stop, and the release clears it.
 */
#include "game/interactables/switcher_object.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "game/input/camera_controller.h"

namespace game {

void SwitcherObject::describe(engine::TypeBuilder<SwitcherObject>& t) {
  t.requireComponent<engine::BoxCollider2D>().method("OnTapDown", &SwitcherObject::OnTapDown);
  engine::fields(t)
      .field("isParticleSystemBased", &SwitcherObject::isParticleSystemBased)
      .heading("Object Based")
      .field("arrayOfToTurnOn", &SwitcherObject::arrayOfToTurnOn)
      .heading("Particle System Based")
      .field("arrayOfParticleSystems", &SwitcherObject::arrayOfParticleSystems)
      .field("isParticleLoopBased", &SwitcherObject::isParticleLoopBased)
      .heading("For Sounds")
      .field("tappingSound", &SwitcherObject::tappingSound)
      .field("touchCount", &SwitcherObject::touchCount, {.hidden = true});
}

void SwitcherObject::start() {
  audioSourceObject = getComponent<engine::AudioSource>();
  if (auto* box = getComponent<engine::BoxCollider2D>()) box->setTrigger(true);
  // A source already on the object keeps its own loop and volume settings; these values apply to
  // an added one.
  if (!audioSourceObject) {
    auto* source = gameObject().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->volume = kAddedSourceVolume;
    audioSourceObject = source;
  }
  if (isParticleSystemBased && (arrayOfParticleSystems.empty() || !arrayOfParticleSystems[0])) {
    engine::logWarning("interactables", "SwitcherObject \"" + gameObject().name() +
                                            "\" has no particle effect; its taps only sound");
  }
}

void SwitcherObject::OnTapDown() {
  CameraController::stop = true;
  if (!isParticleSystemBased) {
    switchObjects();
  } else if (touchCount) {
    startEffects();
  } else {
    stopEffects();
  }
}

void SwitcherObject::switchObjects() {
  // Sounds both when switching on and when switching off, and nothing on this path stops it later.
  if (audioSourceObject && tappingSound) audioSourceObject->playOneShot(tappingSound);
  for (const engine::Ref<engine::GameObject>& object : arrayOfToTurnOn) {
    if (object) object->setActive(touchCount);
  }
  // Flipped after the loop so that every object gets the same state: a tap with true activates
  // them all and leaves false for the next tap to deactivate them.
  touchCount = !touchCount;
}

void SwitcherObject::startEffects() {
  if (audioSourceObject) {
    audioSourceObject->clip = tappingSound;
    audioSourceObject->play();
  }
  for (const engine::Ref<engine::ParticleSystem>& effect : arrayOfParticleSystems) {
    if (effect) effect->play();
  }
  // A looping switch flips here so that the next tap reaches stopEffects. A one-shot switch keeps
  // true, so the next tap fires again.
  if (isParticleLoopBased) {
    touchCount = !touchCount;
    return;
  }
  // Each tap waits on its own, so an earlier tap's wait may cut a later tap's sound short.
  startRoutine(stopSoundAfter(oneShotSeconds()));
}

// A one-shot switch comes here only if touchCount was set to false from outside, as by a saved
// scene; that tap stops everything, and later taps fire again.
void SwitcherObject::stopEffects() {
  if (audioSourceObject) {
    audioSourceObject->stop();
    audioSourceObject->clip = nullptr;
  }
  for (const engine::Ref<engine::ParticleSystem>& effect : arrayOfParticleSystems) {
    if (effect) effect->stop();
  }
  touchCount = !touchCount;
}

// The first effect decides even when the sound is longer: a 2-second effect cuts a 5-second clip
// at 2 seconds.
float SwitcherObject::oneShotSeconds() const {
  if (!arrayOfParticleSystems.empty() && arrayOfParticleSystems[0]) {
    return arrayOfParticleSystems[0]->duration();
  }
  // Without an effect to time it, the sound plays through once rather than looping on.
  return tappingSound ? tappingSound->lengthSeconds().value_or(0) : 0;
}

engine::Routine SwitcherObject::stopSoundAfter(float seconds) {
  co_await engine::waitSeconds(seconds);
  // Tested again because the source may have gone during the wait. Only the sound is ended here,
  // not the effects.
  if (audioSourceObject) {
    audioSourceObject->stop();
    audioSourceObject->clip = nullptr;
  }
}

void SwitcherObject::onPointerUp() {
  CameraController::stop = false;
}

}  // namespace game

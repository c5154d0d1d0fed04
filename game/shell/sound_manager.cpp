/*
 * Plays one-shot effects and a single loop through two source fields, each of which may be left
 * unset, in which case its calls do nothing. Awake publishes the component in the static instance
 * that PlayEffectIfAny goes through.
 */
#include "game/shell/sound_manager.h"

#include "engine/core/field.h"

namespace game {

void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
  engine::fields(t)
      .field("effectSource", &SoundManager::effectSource)
      .field("loopSource", &SoundManager::loopSource)
      .heading("Sound Clips")
      .field("buttonClick", &SoundManager::buttonClick)
      .field("hitPSEffect", &SoundManager::hitPSEffect)
      .heading("Chear Ups")
      .field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps)
      .field("LetsPlay", &SoundManager::LetsPlay)
      .field("LetsGetCreative", &SoundManager::LetsGetCreative);
}

void SoundManager::awake() {
  instance = this;
}

void SoundManager::PlayEffect(engine::Ref<engine::AudioClip> clip) {
  if (!effectSource || !clip) return;
  effectSource->playOneShot(clip, 1.0f);
}

void SoundManager::PlayLoop(engine::Ref<engine::AudioClip> clip) {
  if (!loopSource) return;
  loopSource->clip = clip;
  loopSource->play();
}

void SoundManager::StopLoop() {
  if (!loopSource) return;
  loopSource->stop();
  // Dropping the clip releases this reference and keeps a later play() on the source from
  // restarting the old loop.
  loopSource->clip = nullptr;
}

}  // namespace game

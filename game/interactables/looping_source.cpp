/*
 * Prepares a looping audio source that does not start by itself, leaving the clip to the caller.
 */
#include "game/interactables/looping_source.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace game {

engine::AudioSource* addLoopingSource(engine::GameObject& object, float volume) {
  auto* source = object.addComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->volume = volume;
  return source;
}

}  // namespace game

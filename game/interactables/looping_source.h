#pragma once

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// Adds the audio source on which an object or area repeats its placed sound: silent until a
// placement gives it a clip, then looping at `volume`.
engine::AudioSource* addLoopingSource(engine::GameObject& object, float volume);

}  // namespace game

/*
 * Holds the tap test and the sounds that the park's signs and rides share. tapPoint yields a point
 * only in the frame of the press, and hit then tests it against a target, so holding the finger
 * down does not repeat the tap. The named sounds are looked up in the scene on each call, so
 * nothing here outlives a scene change.
 */
#include "game/park/park_signs.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "game/minigames/tap_targets.h"
#include "game/shell/sound_manager.h"

namespace game::park {

std::optional<engine::Vec3> tapPoint(engine::World& world) {
  if (!world.system<engine::Input>().pointerDown()) return std::nullopt;
  engine::Camera* camera = engine::Camera::main(world);
  if (!camera) return std::nullopt;
  return minigames::pointerPoint(world, *camera);
}

bool hit(const engine::GameObject* target, const engine::Vec3& point) {
  return minigames::holds<engine::BoxCollider2D>(target, point);
}

void playClick() {
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(sounds->buttonClick);
}

namespace {

engine::AudioSource* sourceOn(engine::World& world, std::string_view objectName) {
  engine::GameObject* holder = world.find(objectName);
  engine::AudioSource* source = holder ? holder->getComponent<engine::AudioSource>() : nullptr;
  // One warning covers both a missing object and an object without an audio source. Callers need
  // only check for null.
  if (!source) {
    engine::logWarning("park", "no sound \"" + std::string(objectName) + "\" in the scene");
  }
  return source;
}

}  // namespace

void playSoundOn(engine::World& world, std::string_view objectName) {
  if (engine::AudioSource* source = sourceOn(world, objectName)) source->play();
}

void stopSoundOn(engine::World& world, std::string_view objectName) {
  if (engine::AudioSource* source = sourceOn(world, objectName)) source->stop();
}

}  // namespace game::park

/*
 * Plays the park's click and reward sounds through the one shared sound manager, and fires a
 * particle burst that it finds by name in the scene. celebrate joins burst, cheer and impact in
 * one call, and each of them drops out quietly by itself when its part is missing.
 */
#include "game/park/park_feedback.h"

#include "engine/render/particle_system.h"
#include "game/shell/sound_manager.h"

namespace game::park {

void playEffect(const engine::Ref<engine::AudioClip>& clip) {
  SoundManager::PlayEffectIfAny(clip);
}

void playButtonClick() {
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(sounds->buttonClick);
}

void playHit() {
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(sounds->hitPSEffect);
}

void playCheer(engine::World& world) {
  SoundManager* sounds = SoundManager::instance.get();
  if (!sounds || sounds->arrayOfCheerUps.empty()) return;
  int n = int(sounds->arrayOfCheerUps.size());
  // The drawn number indexes the list directly, which is why an empty list has already returned
  // above.
  sounds->PlayEffect(sounds->arrayOfCheerUps[size_t(world.random().range(0, n))]);
}

void burstAt(engine::World& world, const engine::Vec3& at) {
  engine::GameObject* burst = world.find(kBurstName);
  if (!burst) return;
  burst->transform().setPosition(at);
  if (auto* particles = burst->getComponent<engine::ParticleSystem>()) particles->play();
}

void celebrate(engine::World& world, const engine::Vec3& at) {
  burstAt(world, at);
  playCheer(world);
  playHit();
}

}  // namespace game::park

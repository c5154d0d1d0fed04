#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"

// The sounds and the burst that tell a child something worked: the scene's shared click and
// impact, a cheer picked at random, the star burst named "Hit_03".
namespace game::park {

inline constexpr const char* kBurstName = "Hit_03";

// Through the scene's sound manager; silent without one or without a clip.
void playEffect(const engine::Ref<engine::AudioClip>& clip);
void playButtonClick();
void playHit();
// One of the sound manager's cheers, each as likely; none with an empty list.
void playCheer(engine::World& world);

// The burst moved to `at` and played; nothing when the scene has none.
void burstAt(engine::World& world, const engine::Vec3& at);

// What a coin's arrival sounds and looks like: the burst at `at`, a cheer and the impact.
void celebrate(engine::World& world, const engine::Vec3& at);

}  // namespace game::park

#pragma once

#include <functional>

#include "engine/core/object.h"

namespace engine {
class AudioClip;
}

namespace game {

// One-shot sound effects of interactive objects. The scene's sound service installs itself as
// the player; until it does (or in tests without one), effects are silently dropped, so objects
// never depend on the service being loaded first.
using EffectPlayer = std::function<void(engine::Ref<engine::AudioClip> clip)>;

void playEffect(engine::Ref<engine::AudioClip> clip);
// An empty player restores the silent default.
void setEffectPlayer(EffectPlayer player);

}  // namespace game

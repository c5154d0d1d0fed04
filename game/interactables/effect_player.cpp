#include "game/interactables/effect_player.h"

#include <utility>

namespace game {
namespace {

EffectPlayer& installedPlayer() {
  static EffectPlayer player;
  return player;
}

}  // namespace

void playEffect(engine::Ref<engine::AudioClip> clip) {
  // A copy: the player may replace itself while it plays (a scene loading its own service).
  EffectPlayer player = installedPlayer();
  if (player) player(std::move(clip));
}

void setEffectPlayer(EffectPlayer player) {
  installedPlayer() = std::move(player);
}

}  // namespace game

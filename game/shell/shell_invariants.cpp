#include "game/shell/shell_invariants.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/scene/object_path.h"
#include "game/invariants.h"

namespace game {
namespace {

// Background music is a looping sound on an object kept across scene loads; a scene's own
// loops (a fire's crackle) come and go with it and do not count.
void checkOneTune(const InvariantContext& context, std::string_view rule,
                  std::vector<InvariantFailure>& failures) {
  std::vector<const engine::AudioSource*> playing;
  for (const engine::AudioSource* s : context.world.findObjectsOfType<engine::AudioSource>()) {
    if (s->loop && s->isPlaying() && s->gameObject().keptAcrossLoads() &&
        !s->gameObject().isBeingDestroyed()) {
      playing.push_back(s);
    }
  }
  if (playing.size() <= 1) return;
  std::string all;
  for (const auto* s : playing)
    all += (all.empty() ? "" : ", ") + engine::objectPath(s->gameObject());
  for (const auto* s : playing) {
    failures.push_back({std::string(rule), engine::objectPath(s->gameObject()),
                        "plays over other background music: " + all});
  }
}

}  // namespace

void registerShellInvariants() {
  addInvariant("one background tune at a time", checkOneTune);
}

}  // namespace game

#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

// The title scene's music: each time the scene starts, the music kept from its last visit is
// destroyed at once and this scene's music object is kept across loads in its place, so the
// tune starts again from the beginning. (BgSoundController keeps the first one instead.)
class MainScene : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MainScene";
  static void describe(engine::TypeBuilder<MainScene>& t);

  // The music object kept across scene loads; none before the first visit.
  static inline engine::Ref<engine::GameObject> BgMusic;
  // This scene's music object: a root object, since a load keeps whole roots.
  engine::Ref<engine::GameObject> bgMusicInstance;

 protected:
  void awake() override;
  void start() override;
};

}  // namespace game

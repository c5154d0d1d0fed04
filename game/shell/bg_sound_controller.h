#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace game {

// Background music that keeps playing from the first scene that has it for the rest of the
// run: that scene's object is kept across loads, and every later scene's copy removes its own
// object as it arrives. (MainScene keeps the newest one instead.) Give the object the music's
// audio source after this component, so a copy that goes never starts its tune.
class BgSoundController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "BgSoundController";
  static void describe(engine::TypeBuilder<BgSoundController>& t);

  // The surviving music's controller; none before the first.
  static BgSoundController* Instance() { return instance.get(); }

 protected:
  void awake() override;

 private:
  static inline engine::Ref<BgSoundController> instance;
};

}  // namespace game

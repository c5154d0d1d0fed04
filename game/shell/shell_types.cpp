/*
 * Requests the type info of the shell's components by hand, one call each; nothing loops over
 * them, so a further component needs its own line here.
 */
#include "game/shell/shell_types.h"

#include "engine/core/type_info.h"
#include "game/shell/bg_sound_controller.h"
#include "game/shell/blink_effect.h"
#include "game/shell/main_scene.h"
#include "game/shell/screen_fader.h"
#include "game/shell/sound_manager.h"
#include "game/shell/splash_controller.h"

namespace game {

void registerShellTypes() {
  engine::typeInfoOf<SoundManager>();
  engine::typeInfoOf<SplashController>();
  engine::typeInfoOf<ScreenFader>();
  engine::typeInfoOf<MainScene>();
  engine::typeInfoOf<BgSoundController>();
  engine::typeInfoOf<BlinkEffect>();
}

}  // namespace game

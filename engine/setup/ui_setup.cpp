#include "engine/setup/ui_setup.h"

#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_environment.h"

namespace engine {

void installUiEnvironment(World& world) {
  auto& ui = world.system<UiEnvironment>();
  ui.setScreenSizeSource([&world] {
    Screen& screen = Screen::of(world);
    return Vec2{float(screen.width()), float(screen.height())};
  });
  // Canvas units are the reference screen's pixels, so a sprite's natural size is its own.
  ui.setSpriteSizeSource([](const Ref<Sprite>& sprite) -> std::optional<Vec2> {
    if (!sprite) return std::nullopt;
    return sprite->rect().size();
  });
}

}  // namespace engine

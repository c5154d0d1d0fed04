/*
 * Draws one texture over the whole screen with a changing alpha. The component joins the overlay
 * while it is enabled, and onOverlay both moves the fade on and draws it, so a disabled fader's
 * alpha stands still.
 */
#include "game/shell/screen_fader.h"

#include <algorithm>

#include "engine/core/field.h"
#include "engine/core/world.h"
#include "engine/render/overlay.h"
#include "engine/render/screen.h"

namespace game {

void ScreenFader::describe(engine::TypeBuilder<ScreenFader>& t) {
  engine::fields(t)
      .field("FadingTexture", &ScreenFader::FadingTexture)
      .field("FadingSpeed", &ScreenFader::FadingSpeed)
      .field("a", &ScreenFader::a, {.hidden = true})
      .field("Depth", &ScreenFader::Depth, {.hidden = true})
      .field("FadingDirection", &ScreenFader::FadingDirection, {.hidden = true});
}

void ScreenFader::onEnable() {
  engine::Overlay::of(world()).add(this);
}

void ScreenFader::onDisable() {
  engine::Overlay::of(world()).remove(this);
}

void ScreenFader::onOverlay() {
  // The direction gives the sign: at the default speed of 0.8 a full fade takes 1 / 0.8 = 1.25 s.
  a += float(FadingDirection) * FadingSpeed * world().time().deltaTime;
  // Without the limit a finished fade would run on past 0 or 1, and a change of direction would
  // first have to work that off.
  a = std::clamp(a, 0.0f, 1.0f);
  engine::Color color = engine::Color::white();
  color.a = a;
  const engine::Screen& screen = engine::Screen::of(world());
  engine::Overlay::of(world()).drawTexture({0, 0, float(screen.width()), float(screen.height())},
                                           FadingTexture, color, Depth);
}

}  // namespace game

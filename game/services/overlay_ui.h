#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// Small builders for the interface the services put up in code, over whatever scene is running
// (advert cards, the grown-ups' gate): positions and sizes in canvas units of a 1280 x 800
// screen, from the parent's centre unless anchors say otherwise.

// A root object with a canvas drawn above the scenes' own (`sortingOrder`).
engine::GameObject* makeOverlayCanvas(engine::World& world, std::string name, int sortingOrder);

// A child rectangle of `size` whose centre sits `at` from the parent's centre.
engine::GameObject* makeOverlayRect(engine::GameObject& parent, std::string name, engine::Vec2 at,
                                    engine::Vec2 size);
// A child covering the whole parent.
engine::GameObject* makeFullRect(engine::GameObject& parent, std::string name);

// A plain colour, or the picture at `spritePath` (a content path) when one is given.
engine::Image* addOverlayImage(engine::GameObject& object, engine::Color color,
                               std::string_view spritePath = {});
engine::Text* addOverlayText(engine::GameObject& object, std::string text, int fontSize,
                             engine::Color color);

// A round picture button with an optional label on it; `onClick` runs when it is pressed.
engine::Button* makeOverlayButton(engine::GameObject& parent, std::string name, engine::Vec2 at,
                                  float side, std::string_view spritePath, std::string label,
                                  int labelSize, const void* token, std::function<void()> onClick);

}  // namespace game

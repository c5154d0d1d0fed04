/*
 * Builds interface objects in code: a root canvas, rectangles under it, and the images, texts and
 * buttons on them. The larger builders rest on the smaller ones: a button is a rectangle with an
 * image and a click handler, plus a full-size child for its label. A child rectangle copies its
 * parent's layer, so the UI layer set on the root canvas reaches everything built beneath it.
 */
#include "game/services/overlay_ui.h"

#include <nlohmann/json.hpp>

#include "engine/core/asset_store.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace game {

engine::GameObject* makeOverlayCanvas(engine::World& world, std::string name, int sortingOrder) {
  engine::GameObject* root = world.createObject(std::move(name));
  root->setLayer(engine::layers::kUI);
  auto* canvas = root->addComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return root;
}

engine::GameObject* makeOverlayRect(engine::GameObject& parent, std::string name, engine::Vec2 at,
                                    engine::Vec2 size) {
  engine::GameObject* go = parent.world().createObject(std::move(name), &parent.transform());
  go->setLayer(parent.layer());
  auto* rect = go->addComponent<engine::UiRect>();
  rect->anchoredPosition = at;
  rect->sizeDelta = size;
  return go;
}

engine::GameObject* makeFullRect(engine::GameObject& parent, std::string name) {
  engine::GameObject* go = makeOverlayRect(parent, std::move(name), {}, {});
  auto* rect = go->getComponent<engine::UiRect>();
  // Anchors on the parent's corners, with the zero size given above, make the rectangle follow the
  // parent's size.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  return go;
}

engine::Image* addOverlayImage(engine::GameObject& object, engine::Color color,
                               std::string_view spritePath) {
  auto* image = object.addComponent<engine::Image>();
  image->color = color;
  if (!spritePath.empty()) {
    std::string error;
    image->sprite =
        engine::AssetStore::instance().load<engine::Sprite>(std::string(spritePath), error);
    // A picture that fails to load costs only a warning: the image is still returned, without a
    // sprite.
    if (!image->sprite) engine::logWarning("services", "services: " + error);
  }
  return image;
}

engine::Text* addOverlayText(engine::GameObject& object, std::string text, int fontSize,
                             engine::Color color) {
  auto* label = object.addComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // Text stays out of hit testing, so a press on a label reaches the button behind it.
  label->raycastTarget = false;
  return label;
}

engine::Button* makeOverlayButton(engine::GameObject& parent, std::string name, engine::Vec2 at,
                                  float side, std::string_view spritePath, std::string label,
                                  int labelSize, const void* token, std::function<void()> onClick) {
  // `name` is copied here, not moved, because the label's name is built from it below.
  engine::GameObject* go = makeOverlayRect(parent, name, at, {side, side});
  addOverlayImage(*go, engine::Color::white(), spritePath);
  auto* button = go->addComponent<engine::Button>();
  button->onClick.add(token, std::move(onClick));
  if (!label.empty()) {
    engine::GameObject* text = makeFullRect(*go, name + "Label");
    addOverlayText(*text, std::move(label), labelSize, engine::Text::kDefaultColor);
  }
  return button;
}

}  // namespace game

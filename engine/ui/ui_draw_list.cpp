/*
 * Turns the interface tree into a flat list of images and texts, in two passes over the same
 * nodes. The first gathers button tints by target graphic; the second makes an item for each
 * enabled image or text, colours it and drops what would not show. The tints must be complete
 * first, because a button's target may come earlier in draw order than the button.
 */
#include "engine/ui/ui_draw_list.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// Alpha is multiplied too, so a tint of zero alpha makes visible() drop the graphic.
Color multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool visible(const UiDrawItem& item) {
  if (item.color.a <= 0 || item.rect.width <= 0 || item.rect.height <= 0) return false;
  return !item.clip || item.clip->overlaps(item.rect);
}

}  // namespace

void buildUiDrawList(World& world, UiDrawList& out) {
  out.items.clear();
  const std::vector<UiNode> nodes = uiNodesInDrawOrder(world);

  std::unordered_map<const Graphic*, Color> tints;
  for (const UiNode& node : nodes) {
    for (const Button* b : node.object->getComponents<Button>()) {
      // Tints of several enabled buttons on one graphic do not combine: the last in draw order
      // wins.
      if (b->enabled() && b->targetGraphic) tints[b->targetGraphic.get()] = b->tint();
    }
  }
  auto colorOf = [&](const Graphic& g) {
    auto it = tints.find(&g);
    return it == tints.end() ? g.color : multiply(g.color, it->second);
  };

  for (const UiNode& node : nodes) {
    const Rect screen = node.layout.screenRect();
    for (const Graphic* g : node.object->getComponents<Graphic>()) {
      if (!g->enabled()) continue;
      UiDrawItem item;
      item.objectName = node.object->name();
      item.color = colorOf(*g);
      item.clip = node.clip;
      if (const auto* image = dynamic_cast<const Image*>(g)) {
        const std::optional<Image::Shape> shape = image->drawnShape(screen);
        if (!shape) continue;
        item.kind = UiDrawItem::Kind::Image;
        item.rect = shape->rect;
        item.uv = shape->uv;
        item.sprite = image->sprite;
        item.imageType = image->type;
      } else if (const auto* text = dynamic_cast<const Text*>(g)) {
        if (text->text.empty()) continue;
        item.kind = UiDrawItem::Kind::Text;
        item.rect = screen;
        item.text = text->text;
        // Text follows the vertical scale alone, without its sign: size 14 at a scale of -2 gives
        // 28 pixels.
        item.fontSize = float(text->fontSize) * std::fabs(node.layout.scale.y);
        item.alignment = text->alignment;
      } else {
        continue;
      }
      if (visible(item)) out.items.push_back(std::move(item));
    }
  }
}

UiDrawList buildUiDrawList(World& world) {
  UiDrawList list;
  buildUiDrawList(world, list);
  return list;
}

}  // namespace engine

#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_layout.h"

namespace engine {

// The root of a user-interface tree, drawn over the world and covering the whole screen. With
// scaleWithScreenSize the tree is laid out for referenceResolution and scaled to the real
// screen: the scale follows the width ratio (matchWidthOrHeight 0), the height ratio (1), or a
// geometric blend of the two in between. Canvases draw in ascending sortingOrder, equal orders
// in hierarchy order. A canvas inside another canvas's tree is laid out as an ordinary object.
// The first canvas to wake makes the world's EventSystem.
class Canvas : public Component {
 public:
  static constexpr std::string_view kTypeName = "Canvas";
  static void describe(TypeBuilder<Canvas>& t);

  int sortingOrder = 0;
  bool scaleWithScreenSize = true;
  Vec2 referenceResolution{1280, 800};
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in canvas units.
  Vec2 size() const;
  UiLayout layout() const;
  // No canvas above it.
  bool isRoot() const;

 protected:
  // A world that shows an interface also routes the pointer to it.
  void awake() override;
  // Enabled canvases are listed in the world's CanvasRegistry.
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine

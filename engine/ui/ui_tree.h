#pragma once

#include <optional>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class Canvas;
class GameObject;
class World;

// One active object of a user-interface tree, with its layout and the clip rectangle (screen
// pixels) that masks above it impose, if any.
struct UiNode {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;  // its root canvas
  UiLayout layout;
  std::optional<Rect> clip;
};

// The enabled root canvases of active objects, in draw order: ascending sorting order, equal
// orders in hierarchy order.
std::vector<Canvas*> rootCanvasesInDrawOrder(World& world);

// Every active object under those canvases, in draw order (each canvas depth-first, parents
// before children, children in sibling order), so later nodes draw over earlier ones. The
// pointers are valid until objects are next created or destroyed.
std::vector<UiNode> uiNodesInDrawOrder(World& world);

}  // namespace engine

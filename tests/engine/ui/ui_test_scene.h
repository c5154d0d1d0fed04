#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_environment.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A world with one screen-sized canvas at the reference resolution (1 pixel per canvas unit)
// and helpers to place rectangles and drive the pointer through Input.
class UiScene {
 public:
  UiScene() {
    world.system<UiEnvironment>().setScreenSizeSource([this] { return screen; });
    canvasObject = world.createObject("canvas");
    canvas = canvasObject->addComponent<Canvas>();
  }

  // A rectangle of `size` whose centre is at `center` (pixels, with the canvas at scale 1),
  // anchored at the parent's centre.
  template <class... Components>
  GameObject* place(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    GameObject* go = world.createObject(name, &(parent ? parent : canvasObject)->transform());
    auto* r = go->addComponent<UiRect>();
    r->sizeDelta = size;
    const Rect p = parent ? uiLayoutOf(*parent).screenRect() : Rect{0, 0, screen.x, screen.y};
    r->anchoredPosition = center - p.center();
    (go->addComponent<Components>(), ...);
    return go;
  }

  void frame(const std::function<void(Input&)>& feed = {}) {
    input.beginFrame();
    if (feed) feed(input);
    world.step(kFrame);
  }
  void press(Vec2 at) {
    frame([at](Input& in) { in.touchDown(0, at); });
  }
  void moveTo(Vec2 at) {
    frame([at](Input& in) { in.touchMove(0, at); });
  }
  void release(Vec2 at) {
    frame([at](Input& in) { in.touchUp(0, at); });
  }
  void tap(Vec2 at) {
    press(at);
    release(at);
  }

  Vec2 screen = UiEnvironment::kReferenceScreenSize;
  World world;
  Input& input = world.system<Input>();
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

inline std::string describeRect(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         " x " + std::to_string(r.height) + ")";
}

inline bool nearlySame(const Rect& a, const Rect& b, float tolerance = 1e-3f) {
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
         std::fabs(a.width - b.width) < tolerance && std::fabs(a.height - b.height) < tolerance;
}

}  // namespace engine::ui_test

#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/draw_list.h"

namespace engine {

class Component;
class Sprite;
class Texture;

// Screen overlay drawing (a full-screen fade and the like). Once per rendered frame it clears
// the previous frame's commands and calls onOverlay() on every registered component that is
// active and enabled, in the order they registered; those calls record draw commands here.
// A platform may make more than one overlay call per frame (one to lay out, one to paint):
// setCallsPerFrame() repeats the calls, and the commands of the last call are the ones drawn.
// Components register in onEnable and unregister in onDisable:
//   void onEnable() override { Overlay::of(world()).add(this); }
// Rectangles are pixels from the screen's bottom-left. Lower depth draws on top.
class Overlay : public WorldSystem {
 public:
  explicit Overlay(World& world) : world_(world) {}
  static Overlay& of(World& world) { return world.system<Overlay>(); }

  void add(Component* component);
  void remove(Component* component);

  void drawRect(const Rect& screenRect, Color color, int depth);
  // Draws the picture stretched over the rectangle, tinted by `color`; nothing for a null one.
  void drawTexture(const Rect& screenRect, const Ref<Sprite>& sprite, Color color, int depth);
  void drawTexture(const Rect& screenRect, const Ref<Texture>& texture, Color color, int depth);

  // The pass of the current frame; runs it when it has not run yet this frame, so the backend
  // and the end of the frame never make two.
  void runPassOnce();
  // How many times each registered component is called per frame (1 by default; at least 1).
  void setCallsPerFrame(int calls) { callsPerFrame_ = calls < 1 ? 1 : calls; }
  int callsPerFrame() const { return callsPerFrame_; }

  // Commands of the last pass, in the order they were made.
  const std::vector<ScreenItem>& commands() const { return commands_; }
  // The same, back to front: higher depth first, equal depths in the order they were made.
  std::vector<ScreenItem> commandsInDrawOrder() const;

  void endOfFrame(World&) override { runPassOnce(); }

 private:
  void runPass();

  World& world_;
  std::vector<Ref<Component>> components_;
  std::vector<ScreenItem> commands_;
  long passFrame_ = -1;
  int callsPerFrame_ = 1;
};

}  // namespace engine

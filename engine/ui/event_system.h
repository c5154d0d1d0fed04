#pragma once

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"

namespace engine {

class Button;
class ScrollRect;

// Routes the primary pointer (from the world's Input) to the user interface:
// - hits: the topmost raycast-target graphic under a point, canvases by draw order then the
//   hierarchy, masks clipping what lies outside them;
// - selection: pressing an interactable button selects it; pressing anything else (empty space
//   included) clears the selection;
// - clicks: a press and a release over the same interactable button clicks it once;
// - scroll views: a press over one that moves kDragThresholdPixels becomes a drag of it (and no
//   longer clicks the button it started on); releasing ends the drag and leaves the glide to it;
// - the pressed object's components get onPointerDown on the press and onPointerUp on the
//   release, as on scene colliders (an image that reacts to being pressed overrides them).
//
// The pointer is handled once per frame of input, before the components' update
// (beforeUpdate), so clicks run before the updates and code reading the selection in its update
// sees this frame's press applied. Reading the selection earlier (between steps) handles the
// frame's pointer at that moment instead.
class EventSystem : public WorldSystem {
 public:
  // A finger wobbles a little while tapping; below this distance a press stays a tap.
  static constexpr float kDragThresholdPixels = 10;

  explicit EventSystem(World& world) : world_(world) {}

  // The pointer is over a raycast target of any canvas (checked at the pointer's position now).
  bool isPointerOverGameObject() const;
  // The topmost raycast target's object under a screen point, or null.
  GameObject* raycast(Vec2 screenPx) const;

  // The selected widget's object, or null (also once it is inactive or gone).
  GameObject* currentSelectedGameObject();
  void setSelectedGameObject(GameObject* object) { selected_ = object; }

  // The button held down by the current press while it can still click, or null.
  const Button* pressedButton() const;
  // The object the current press landed on, or null.
  GameObject* pressedObject() const { return pressed_.get(); }

  // Handles this frame's pointer; a second call for the same frame of input does nothing.
  void process();
  void beforeUpdate(World&) override { process(); }

 private:
  void press(Vec2 position);
  void hold(Vec2 position);
  void release(Vec2 position);
  void endPress();

  World& world_;
  long processedFrame_ = -1;
  Ref<GameObject> selected_;
  bool pressActive_ = false;
  Ref<GameObject> pressed_;
  Ref<Button> pressedButton_;
  bool clickEligible_ = false;
  Ref<ScrollRect> dragTarget_;
  bool dragging_ = false;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
};

}  // namespace engine

#pragma once

#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_call.h"

namespace engine {

// A pressable widget. The event system clicks it when the pointer goes down and comes up over it
// (over its object or any object below it that catches the pointer) while it is interactable;
// a press that turns into a scroll-view drag, or that is released elsewhere, does not click.
// A click runs the scene-bound calls, then the listeners code added to onClick.
// The target graphic (by default the object's own graphic) is tinted by the button's state.
class Button : public Component {
 public:
  static constexpr std::string_view kTypeName = "Button";
  static void describe(TypeBuilder<Button>& t);

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  std::vector<UiCall> onClickCalls;  // bound in the scene
  Event<> onClick;                   // for code

  // Raises the click as the event system does.
  void click();
  // Pressed by the pointer, and the press can still click.
  bool isPressed() const;
  // The colour the target graphic is multiplied by.
  Color tint() const;

 protected:
  void awake() override;
};

}  // namespace engine

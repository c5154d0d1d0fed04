#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class UiRect;

// Something drawn by a user-interface object (an image, a text). A raycast target catches the
// pointer: it is what the event system hits, whatever its colour's alpha. Adding a graphic to an
// object without a UiRect gives it one when it wakes.
class Graphic : public Component {
 public:
  static constexpr std::string_view kTypeName = "Graphic";
  static void describe(TypeBuilder<Graphic>& t);

  Color color = Color::white();
  bool raycastTarget = true;

  UiRect* uiRect() const;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  void awake() override;
};

}  // namespace engine

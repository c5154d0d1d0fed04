/*
 * Describes a label's text, font size (never below 0) and alignment beside what Graphic describes.
 */
#include "engine/ui/text.h"

#include "engine/core/field.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& t) {
  t.inherits<Graphic>();
  fields(t)
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize, {.min = 0})
      .field("alignment", &Text::alignment);
}

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game {

// Leads the promotion sandbox scenes on: loads `nextScene` when its button calls Next(), or by
// itself `secondsBeforeNext` after the scene starts (0: only by the button), as the title
// screen does once its loading bar is full. Its RateUs() lets a button try the rate-us link.
class PromotionDemo : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PromotionDemo";
  static void describe(engine::TypeBuilder<PromotionDemo>& t);

  std::string nextScene;
  float secondsBeforeNext = 0;

  void Next();
  // The rate-us link, as the ride selection's prompt opens it (through the grown-ups' gate).
  void RateUs();

 protected:
  void start() override;
};

}  // namespace game

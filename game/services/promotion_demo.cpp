/*
 * Loads the next scene through Next(), reached either by a delayed invoke set up in start() or by
 * a direct call.
 */
#include "game/services/promotion_demo.h"

#include "engine/core/field.h"
#include "engine/scene/scene_manager.h"
#include "game/services/ads_manager.h"

namespace game {

void PromotionDemo::describe(engine::TypeBuilder<PromotionDemo>& t) {
  t.method("Next", &PromotionDemo::Next).method("RateUs", &PromotionDemo::RateUs);
  engine::fields(t)
      .field("nextScene", &PromotionDemo::nextScene)
      .field("secondsBeforeNext", &PromotionDemo::secondsBeforeNext, {.min = 0});
}

void PromotionDemo::start() {
  if (secondsBeforeNext > 0) invoke("Next", secondsBeforeNext);
}

void PromotionDemo::Next() {
  // A direct call may come before the timer; dropping the pending invoke keeps it from loading the
  // scene again.
  cancelInvoke("Next");
  world().system<engine::SceneManager>().loadScene(nextScene);
}

void PromotionDemo::RateUs() {
  AdsManager::RateUs();
}

}  // namespace game

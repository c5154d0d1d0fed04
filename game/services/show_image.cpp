#include "game/services/show_image.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/render/runtime_pictures.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/outside_links.h"
#include "game/shell/game_manager.h"

namespace game {

void ShowImage::describe(engine::TypeBuilder<ShowImage>& t) {
  t.method("showimage", &ShowImage::showimage)
      .method("crossbutton", &ShowImage::crossbutton)
      .method("addbutton", &ShowImage::addbutton);
  engine::fields(t).field("imageToDisplay", &ShowImage::imageToDisplay);
}

void ShowImage::start() {
  showimage();
}

void ShowImage::showimage() {
  engine::logInfo("promotion", "inside the function");
  GameManager& values = GameManager::Instance();
  if (values.boolyesno != "true" || values.link.empty()) {
    Analytics::LogEvent("Ad is not come", "Ad is not come", 1);
    AdsManager::ShowVideoAd();
    return;
  }
  // The switch says yes and a link is there, but no picture yet: nothing this time.
  if (!values.texture || !imageToDisplay) return;
  engine::Sprite* sprite = engine::RuntimePictures::instance().wholeSprite(*values.texture, {0, 0});
  auto* image = imageToDisplay->getComponent<engine::Image>();
  if (!sprite || !image) return;
  image->sprite = sprite;
  slide_ = engine::tween::localMoveX(imageToDisplay->transform(), 0, kSlideSeconds)
               .setDelay(kSlideDelay)
               .setEase(engine::Ease::OutBack)
               .onComplete([self = engine::Ref<ShowImage>(this)] {
                 if (!self) return;
                 Analytics::LogEvent("The People Who see Ad", "Dialog Appearance", 1);
                 self->pausedGame_ = true;
                 self->world().setTimeScale(0);
               });
}

void ShowImage::slideOut() {
  // A press while the dialog is still sliding in: that slide must not finish and stop the
  // game with the dialog already gone.
  slide_.kill();
  if (imageToDisplay) {
    slide_ = engine::tween::localMove(imageToDisplay->transform(), kOffScreen, kSlideSeconds)
                 .setDelay(kSlideDelay)
                 .setEase(engine::Ease::OutBack);
  }
  pausedGame_ = false;
  world().setTimeScale(1);
}

void ShowImage::crossbutton() {
  Analytics::LogEvent("The People Who Press Cross Button", "Cross Button Press", 1);
  slideOut();
}

void ShowImage::addbutton() {
  Analytics::LogEvent("The People Who Press Install Button", "Cross Button Press", 1);
  slideOut();
  OutsideLinks::of(world()).open(GameManager::Instance().link);
}

void ShowImage::onDisable() {
  // Leaving the scene while the dialog holds the game still must not leave the next scene
  // standing still too.
  if (pausedGame_) {
    pausedGame_ = false;
    world().setTimeScale(1);
  }
}

}  // namespace game

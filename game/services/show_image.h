#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_handle.h"

namespace game {

// The cross-promotion dialog: decided once when its scene starts, from whatever the promotion
// fetches have stored by then. With the switch "true", a link and a picture, the picture slides
// in and the game stands still until the child closes the dialog with the cross or presses
// install (which opens the link, once a grown-up passes the gate). With nothing to promote a
// video advert is shown instead.
class ShowImage : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ShowImage";
  static void describe(engine::TypeBuilder<ShowImage>& t);

  static constexpr float kSlideSeconds = 0.7f;
  static constexpr float kSlideDelay = 0.2f;
  // Where the dialog goes when closed: far off to the left, where the scene keeps it.
  static constexpr engine::Vec3 kOffScreen{-11112.95f, -1.66f, 1};

  // The dialog, carrying an image; placed off-screen to the left in the scene.
  engine::Ref<engine::GameObject> imageToDisplay;

  void showimage();
  void crossbutton();
  void addbutton();

 protected:
  void start() override;
  void onDisable() override;

 private:
  // Slides the dialog away and lets the game run again.
  void slideOut();

  engine::TweenHandle slide_;
  bool pausedGame_ = false;
};

}  // namespace game

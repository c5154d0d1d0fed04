#pragma once

#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace game {

// The curtain over a scene: it opens when the scene starts and closes over it while the next
// scene loads. It plays its animator's states named after the two clips; the scene's animator
// controller holds them.
class SplashController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "SplashController";
  static void describe(engine::TypeBuilder<SplashController>& t);

  static inline engine::Ref<SplashController> instance;
  engine::Ref<engine::AnimationClip> openingAnimation;
  engine::Ref<engine::AnimationClip> closingAnimation;

  void OpenSplash();
  void CloseSplash();

  // The closing clip has played to its end: the curtain covers the whole scene.
  bool isClosed() const;
  // The opening clip has played to its end: the scene is in full view.
  bool isOpen() const;

 protected:
  void awake() override { instance = this; }
  void start() override;

 private:
  void play(const engine::Ref<engine::AnimationClip>& clip);
  bool finished(const engine::Ref<engine::AnimationClip>& clip) const;

  engine::Ref<engine::Animator> myAnimator;
};

}  // namespace game

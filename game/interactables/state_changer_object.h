#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Cycles a building-scene object through its looks, tapped on its own 2D collider: each tap
// shows the next picture of a list (a picture frame) or plays the next animation of a list (a
// television), starting again after the last.
class StateChangerObject : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "StateChangerObject";
  static void describe(engine::TypeBuilder<StateChangerObject>& t);

  // Pictures on the object's own sprite; otherwise animations on its own animator.
  bool isSpriteBased = false;
  std::vector<engine::Ref<engine::Sprite>> arrayOfSpritesToChangeWith;
  std::vector<engine::Ref<engine::AnimationClip>> arrayOfAnimatioinClips;
  engine::Ref<engine::AudioClip> tappingSound;
  // The entry the next tap shows, before wrapping to 0. The saved scene stores it.
  int touchCount = 0;

  void OnTapDown();

 protected:
  void start() override;
  void onPointerDown() override { OnTapDown(); }
  void onPointerUp() override;

 private:
  size_t entryCount() const;

  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::Ref<engine::Animator> myAnimator;
};

}  // namespace game

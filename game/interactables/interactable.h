#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/collider2d.h"

namespace engine {
class Renderer;
}

namespace game {

class PlacingObjectData;

// Makes a scene object draggable and placeable. It remembers where the object started so it can
// be put back, keeps all the object's sprites and skeletal sprite meshes sorted as one block,
// plays the object's sounds and raises events when the object is picked up and released.
// Characters, clothes and threaded attachers derive from it and override InteractedWith().
class Interactable : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Interactable";
  static void describe(engine::TypeBuilder<Interactable>& t);

  using OnTocuhStart = engine::Event<>;
  using OnTocuhEnded = engine::Event<>;

  // The drop search around the object reaches this fraction of its sprite's width.
  static constexpr float kDropSearchRadiusPerWidth = 0.25f;

  // Placing areas (colliders carrying a PlacingObjectData) this object may be dropped on.
  std::vector<engine::Ref<engine::Collider2D>> arrayOfAreasToCollideWith;
  bool isAllowToDrag = true;
  // With neither a listed area nor the floor around the object: set, look for an area straight
  // below; clear, fall to the nearest floor below.
  bool isCheckDownwards = true;
  // Cleared on an area object while something placed on it plays its animation.
  bool isAllowToChangeAnimation = true;
  engine::Ref<engine::AnimationClip> animationToTrigger;
  bool isAllowToResetAnimationOnTouch = true;
  engine::Ref<engine::AudioClip> tappingSound;
  // Used when the area the object lands on has no placed sounds of its own.
  std::vector<engine::Ref<engine::AudioClip>> arrayOfObjectPlacedSounds;
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  engine::Ref<engine::AudioSource> myAudioSource;  // made before the first frame if isLoopType
  engine::Vec3 originalScale;
  engine::Vec3 originalPosition;
  engine::Quat originalRotation;
  // The area object this one was last placed on or into.
  engine::Ref<engine::GameObject> lastInteractedWithObject;
  OnTocuhStart OnTouchDown;
  OnTocuhEnded OnTouchEnded;

  // Resolves a drop at the object's current position.
  virtual void InteractedWith();

  // Index into the area's points of the nearest free one, or -1 when none is available. `Index`
  // is a position in arrayOfAreasToCollideWith.
  int FindNearestAvailableChildPointInArea(int Index);
  // Moves the object onto the floor below it. With onGround, an object already standing on the
  // floor stays where it is.
  void DetectNearestGround(bool onGround);
  // The placed sound of an area (its own list, loop flag and looping source), or the object's
  // own placed sound when the area has none.
  void PlayARandomPlaceOrItemSound(const std::vector<engine::Ref<engine::AudioClip>>& PODSounds,
                                   bool isLoop, engine::Ref<engine::AudioSource> mySource);
  // Jumps back to the start parent, placement, drag flag and sorting order.
  void ResetMe();
  // Re-sorts every part as a block: the lowest part takes order `l`, the others keep their
  // distance from it, all in `sortingOrderLayer`.
  void ChangeMySortingOrderAccordingToPlace(int l, std::string_view sortingOrderLayer);
  // Depth sorting on the floor: lower on the screen draws in front.
  void ChangeMySortingOrderAccordingToWorld();
  int GetLowesetSortingOrder() const;
  int GetHighestSortingOrder() const;
  void PlayLoopSound();
  void StopLoopSound();
  // For scene bindings: raise OnTouchDown / OnTouchEnded.
  void StartAction();
  void EndAction();

 protected:
  void awake() override;
  // Subtypes call this first, then do their own start-up.
  void start() override;

  // Captured before the first frame and never changed afterwards: ResetMe() returns to them.
  engine::Ref<engine::GameObject> initParent;
  int initSortingOrder = 0;
  bool initAllowToDrag = true;

 private:
  // Which way the area holding the object was found; the two differ in animation and in
  // whether a resetting area ends the placement.
  enum class Found { Around, Below };

  // Sprite renderers first, then skeletal sprite meshes, active or not.
  std::vector<engine::Renderer*> sortingParts() const;
  void placeOnPoint(PlacingObjectData& area, int k, Found found);
  void placeOnPointlessArea(PlacingObjectData& area, Found found);
  void playOwnAnimation(const engine::AnimationClip& clip);

  float boundsArea = 0.25f;  // world width of the first visible sprite
};

}  // namespace game

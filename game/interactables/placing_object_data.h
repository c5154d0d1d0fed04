#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Turns an object with a 2D collider into a placing area for interactable objects. An area
// either has points (child positions holding at most one object each) or has none (dropped
// objects simply become its children). It decides the sorting order placed objects take, the
// sounds and animation a placement triggers, and raises OnObjectPlaced once an object has
// arrived on a point. The placement itself is the dropped object's own work.
class PlacingObjectData : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PlacingObjectData";
  static void describe(engine::TypeBuilder<PlacingObjectData>& t);

  // Receives the point the object arrived on.
  using ObjectPlacedTo = engine::Event<engine::GameObject*>;

  // An object placed on a point shrinks away and goes back to its start.
  bool isTouchedObjectReset = false;
  // Set: placed objects take sortingOrderOfPlacingObject as it is. Clear: one above a reference.
  bool isManualMode = false;
  engine::Ref<engine::SpriteRenderer> objectForReference_SP;
  // Wins over the sprite reference when both are given.
  engine::Ref<engine::SkinnedSpriteMesh> objectForReference_SMI;
  int sortingOrderOfPlacingObject = 0;
  // Kept beside the order; placed objects are always re-sorted in "Default".
  std::string sortingLayerNameOfPlacingObject;
  // Set: the points are the area's direct children, collected on every activation.
  bool isAutoGet = false;
  // A point is occupied while it has a child. Their order breaks ties between equal distances.
  std::vector<engine::Ref<engine::GameObject>> arrayOfPoints;
  engine::Ref<engine::AnimationClip> clipToPlay;
  std::vector<engine::Ref<engine::AudioClip>> arrayOfObjectPlacedSounds;
  // The placed sound loops on the area's own source until StopLoopSound().
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  ObjectPlacedTo OnObjectPlaced;
  engine::Ref<engine::AudioSource> myAudioSource;  // made before the first frame if isLoopType
  engine::Ref<engine::Collider2D> myCollider2D;

  // The order a placed object's lowest part takes, read afresh at each placement so that a
  // reference whose order changed is followed.
  int getSortingOrderToPlace();
  void StopLoopSound();
  void PlayObjectPlacedEvent(engine::GameObject* pointObject);

 protected:
  void onEnable() override;
  void start() override;

 private:
  void refreshSortingOrderFromReferences();
};

}  // namespace game

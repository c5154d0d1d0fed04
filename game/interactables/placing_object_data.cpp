/*
 * Prepares an area when it is activated and started, then answers what a placement asks of it.
 * Activation settles the list of points and the sorting order from the scene; start looks up the
 * collider and, for a looping area, makes the audio source. After that the area waits to be
 * called: getSortingOrderToPlace follows the references again, StopLoopSound silences the source,
 * and PlayObjectPlacedEvent tells the listeners.
 */
#include "game/interactables/placing_object_data.h"

#include "engine/anim/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "game/interactables/looping_source.h"

namespace game {

void PlacingObjectData::describe(engine::TypeBuilder<PlacingObjectData>& t) {
  t.method("StopLoopSound", &PlacingObjectData::StopLoopSound);
  engine::fields(t)
      .field("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset)
      .field("isManualMode", &PlacingObjectData::isManualMode)
      .field("objectForReference_SP", &PlacingObjectData::objectForReference_SP)
      .field("objectForReference_SMI", &PlacingObjectData::objectForReference_SMI)
      .field("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject)
      .field("sortingLayerNameOfPlacingObject", &PlacingObjectData::sortingLayerNameOfPlacingObject)
      .field("isAutoGet", &PlacingObjectData::isAutoGet)
      .field("arrayOfPoints", &PlacingObjectData::arrayOfPoints)
      .field("clipToPlay", &PlacingObjectData::clipToPlay)
      .field("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds)
      .field("isLoopType", &PlacingObjectData::isLoopType)
      .field("ClipVolume", &PlacingObjectData::ClipVolume, {.min = 0, .max = 1})
      .field("myAudioSource", &PlacingObjectData::myAudioSource)
      .field("myCollider2D", &PlacingObjectData::myCollider2D);
}

void PlacingObjectData::onEnable() {
  if (isAutoGet) {
    // Rebuilt on every activation, so children added meanwhile become points.
    std::vector<engine::Ref<engine::GameObject>> points;
    // Any list filled in beforehand is replaced, so an area without children ends up with no
    // points. Grandchildren are not collected.
    for (engine::Transform* child : transform().children()) points.push_back(&child->gameObject());
    arrayOfPoints = std::move(points);
  }
  if (!isManualMode) refreshSortingOrderFromReferences();
}

void PlacingObjectData::start() {
  myCollider2D = getComponent<engine::Collider2D>();
  if (myCollider2D) {
    // Areas only report overlaps; they must not push the objects dropped on them.
    myCollider2D->setTrigger(true);
  } else {
    engine::logWarning("interactables", "PlacingObjectData \"" + gameObject().name() +
                                            "\" has no 2D collider; nothing can be dropped on it");
  }
  if (isLoopType) {
    // Without isLoopType, myAudioSource keeps whatever the scene gave it, which may be nothing.
    myAudioSource = addLoopingSource(gameObject(), ClipVolume);
  }
}

// The mesh is read second so that it overwrites the sprite's result: a sprite at order 4 and a
// mesh at 9 give 10. With neither reference the order stays as it was.
void PlacingObjectData::refreshSortingOrderFromReferences() {
  if (objectForReference_SP)
    sortingOrderOfPlacingObject = objectForReference_SP->sortingOrder() + 1;
  if (objectForReference_SMI) {
    sortingOrderOfPlacingObject = objectForReference_SMI->sortingOrder() + 1;
  }
}

// Outside manual mode this also stores the result, so the field holds the order last handed out.
int PlacingObjectData::getSortingOrderToPlace() {
  if (!isManualMode) refreshSortingOrderFromReferences();
  return sortingOrderOfPlacingObject;
}

void PlacingObjectData::StopLoopSound() {
  if (!myAudioSource) return;
  myAudioSource->stop();
  // With the clip cleared as well, the source holds no sound, and code that plays it again has to
  // assign one first.
  myAudioSource->clip = nullptr;
}

void PlacingObjectData::PlayObjectPlacedEvent(engine::GameObject* pointObject) {
  // Noted before the listeners run and even when there are none, so the journal shows every call,
  // ahead of anything a listener notes.
  engine::EventJournal::note(world(), &gameObject(), "OnObjectPlaced");
  if (!OnObjectPlaced.empty()) OnObjectPlaced.raise(pointObject);
}

}  // namespace game

// A draggable object on a thread: the copy of the thread it keeps, and its own drop.
#include "game/interactables/attacher_objects.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/interactables/drop_resolution.h"
#include "game/interactables/placing_object_data.h"
#include "game/interactables/thread_renderer.h"

namespace game {
// Makes the reset callable by name and the fields settable from scene data. initialPosition is
// registered as hidden because start() overwrites it with the measured place, so a value given in
// the scene has no effect.
void AttacherObjects::describe(engine::TypeBuilder<AttacherObjects>& t) {
  t.inherits<Interactable>();
  t.method("ResetAttacherObject", &AttacherObjects::ResetAttacherObject);
  engine::fields(t)
      .heading("Points to follow on")
      .field("startingStaticPoint", &AttacherObjects::startingStaticPoint)
      .field("endingMovingPoint", &AttacherObjects::endingMovingPoint)
      .heading("For threads")
      .field("ThreadPrefab", &AttacherObjects::ThreadPrefab)
      .field("threadMaterial", &AttacherObjects::threadMaterial)
      .field("threadColor", &AttacherObjects::threadColor)
      .field("threadWidth", &AttacherObjects::threadWidth, {.min = 0})
      .heading("For Sorting")
      .field("initialPosition", &AttacherObjects::initialPosition, {.hidden = true});
}

void AttacherObjects::onEnable() {
  // Without a template, threadUsing and endPoint stay empty and lateUpdate() has nothing to move.
  // Dropping and sliding home use neither, so they go on working.
  if (!ThreadPrefab) {
    engine::logWarning("interactables",
                       "AttacherObjects \"" + gameObject().name() + "\" has no thread template");
    return;
  }
  // The changes below go to this activation's copy, not to the shared template. The copy is
  // switched on explicitly, so the template itself may be kept inactive.
  engine::GameObject* copy = world().instantiate(*ThreadPrefab);
  copy->setActive(true);
  threadUsing = copy->getComponent<ThreadRenderer>();
  if (!threadUsing) {
    engine::logWarning("interactables", "the thread template of AttacherObjects \"" +
                                            gameObject().name() + "\" has no ThreadRenderer");
    return;
  }
  if (auto* line = copy->getComponent<engine::LineRenderer>()) {
    // With no picture set, the line keeps the one its template came with.
    if (threadMaterial) line->setSprite(threadMaterial);
    // One solid, fully opaque colour along the whole thread.
    line->setColor({threadColor.r, threadColor.g, threadColor.b, 1});
    line->setStartWidth(threadWidth);
    line->setEndWidth(threadWidth);
  }
  // The order of the points matters: the first is the anchored end and the last the moving end.
  // The ones between are not touched here. An empty list leaves endPoint empty, which lateUpdate()
  // accepts.
  const auto& points = threadUsing->arrayOfThreadPoints;
  if (points.empty()) return;
  if (points.front() && startingStaticPoint) {
    points.front()->setPosition(startingStaticPoint->position());  // and never again
  }
  endPoint = points.back();
}

void AttacherObjects::onDisable() {
  // Each activation makes its own copy; the copy of the one that ends goes with it, so a
  // hidden attacher leaves no stray thread behind and a shown one never has two.
  if (ThreadRenderer* thread = threadUsing.get()) world().destroy(&thread->gameObject());
  // onEnable() can return early without setting these, so they are cleared here; otherwise the
  // next activation could keep references to the old thread.
  threadUsing = nullptr;
  endPoint = nullptr;
}

void AttacherObjects::start() {
  Interactable::start();
  // Measured relative to the parent the object has at this moment, so it means the same place
  // again only under that parent.
  initialPosition = transform().localPosition();
  homeKnown = true;
}

void AttacherObjects::lateUpdate() {
  // Done late in the frame, so that the thread's end takes up the movement made in the ordinary
  // updates.
  if (endPoint && endingMovingPoint) endPoint->setPosition(endingMovingPoint->position());
}

// Takes the first hit that is a listed area with room and ignores the rest. Without such a hit the
// object goes home.
void AttacherObjects::InteractedWith() {
  auto& physics = world().system<engine::Physics2D>();
  const engine::Vec3 here = transform().position();
  // The width it has now, not the one measured before the first frame.
  float width = 0;
  // Without a sprite the width stays 0, and the search shrinks to the object's own position.
  if (auto* sprite = gameObject().getComponentInChildren<engine::SpriteRenderer>()) {
    width = sprite->bounds().size().x;
  }

  for (engine::Collider2D* hit :
       physics.overlapCircleAll({here.x, here.y}, width * kDropSearchRadiusPerWidth)) {
    auto* area = hit->gameObject().getComponent<PlacingObjectData>();
    if (!area) continue;
    // The position in the list is needed as well as the match, because the search for a free point
    // takes that index.
    for (size_t j = 0; j < arrayOfAreasToCollideWith.size(); ++j) {
      if (arrayOfAreasToCollideWith[j].get() != hit) continue;
      engine::logInfo("interactables", drop::kInsideAreaLine);
      engine::Transform& t = transform();
      // An area without points takes the object where it was let go: only parent, scale and
      // sorting change, and there is no glide.
      if (area->arrayOfPoints.empty()) {
        t.setParent(&area->transform());
        t.setLocalScale(originalScale);
        PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType,
                                    area->myAudioSource);
        ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(),
                                             drop::kPlacedSortingLayer);
        return;
      }
      const int k = FindNearestAvailableChildPointInArea(int(j));
      // No free point for this entry: the search goes on with later entries and hits, and if they
      // all fail the object slides home.
      if (k == -1) continue;
      engine::GameObject& point = *area->arrayOfPoints[size_t(k)];
      PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType,
                                  area->myAudioSource);
      t.setParent(&point.transform());
      t.setLocalScale(originalScale);
      ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(),
                                           drop::kPlacedSortingLayer);
      drop::glideOntoPoint(t, point.transform());
      return;
    }
  }
  ResetAttacherObject();  // it knows no floor: anywhere else it slides home
}

void AttacherObjects::ResetAttacherObject() {
  if (!homeKnown) return;
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, drop::kPlacedSortingLayer);
  engine::Transform& t = transform();
  engine::tween::kill(t);  // the slide home replaces whatever glide was under way
  t.setParent(initParent ? &initParent->transform() : nullptr);
  t.setLocalScale(originalScale);
  t.setLocalRotation(originalRotation);
  // Only the position is animated; parent, scale and rotation have already changed at once. The
  // target is local, so the home parent has to be set before this.
  engine::tween::localMove(t, initialPosition, kSlideBackSeconds);
}

}  // namespace game

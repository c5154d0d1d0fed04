// Where a released interactable object goes: onto a point of one of its areas, into a pointless
// area, onto the floor, or back to where it started.
#include "game/interactables/drop_resolution.h"

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tweens.h"
#include "game/interactables/character_manager.h"
#include "game/interactables/interactable.h"
#include "game/interactables/placing_object_data.h"

namespace game {
namespace drop {

PlacingObjectData* validAreaOf(const engine::Collider2D& hit) {
  auto* area = hit.gameObject().getComponent<PlacingObjectData>();
  return area && area->enabled() ? area : nullptr;
}

bool isGround(const engine::Collider2D& hit) {
  return hit.gameObject().compareTag(kGroundTag);
}

void glideOntoPoint(engine::Transform& object, engine::Transform& point,
                    std::function<void()> then) {
  engine::tween::move(object, point.position(), kMoveToPointSeconds)
      .onComplete([self = engine::Ref<engine::Transform>(&object),
                   pointRef = engine::Ref<engine::Transform>(&point), then = std::move(then)] {
        if (self && pointRef && self->parent() == pointRef.get()) {
          self->setLocalPosition(engine::Vec3::zero());
        }
        if (then) then();
      });
}

void playState(engine::GameObject& object, const engine::AnimationClip& clip) {
  if (auto* animator = object.getComponent<engine::Animator>()) {
    animator->play(clip.name());
  } else {
    engine::logWarning("interactables",
                       "\"" + object.name() + "\" has no animator to play \"" + clip.name() + "\"");
  }
}

}  // namespace drop

namespace {

constexpr engine::Vec2 kDown{0, -1};

engine::Vec2 flat(const engine::Vec3& v) {
  return {v.x, v.y};
}

}  // namespace

void Interactable::InteractedWith() {
  auto& physics = world().system<engine::Physics2D>();
  const engine::Vec3 here = transform().position();

  // The floor only counts once every hit has been seen, so an area anywhere in the hit order
  // wins over a floor under the same object.
  bool floorSeen = false;
  for (engine::Collider2D* hit :
       physics.overlapCircleAll(flat(here), boundsArea * kDropSearchRadiusPerWidth)) {
    if (PlacingObjectData* area = drop::validAreaOf(*hit)) {
      for (size_t j = 0; j < arrayOfAreasToCollideWith.size(); ++j) {
        if (arrayOfAreasToCollideWith[j].get() != hit) continue;
        engine::logInfo("interactables", drop::kInsideAreaLine);
        if (area->arrayOfPoints.empty()) {
          placeOnPointlessArea(*area, Found::Around);
          return;
        }
        const int k = FindNearestAvailableChildPointInArea(int(j));
        if (k == -1) continue;  // full: the next listed entry, then the next hit
        placeOnPoint(*area, k, Found::Around);
        return;
      }
    } else if (drop::isGround(*hit)) {
      floorSeen = true;
    }
  }

  if (floorSeen) {
    ChangeMySortingOrderAccordingToWorld();
    return;
  }
  if (!isCheckDownwards) {
    DetectNearestGround(false);
    return;
  }

  bool floorBelow = false;
  for (const engine::RaycastHit2D& hit : physics.raycastAll(flat(here), kDown)) {
    if (PlacingObjectData* area = drop::validAreaOf(*hit.collider)) {
      for (size_t j = 0; j < arrayOfAreasToCollideWith.size(); ++j) {
        if (arrayOfAreasToCollideWith[j].get() != hit.collider) continue;
        engine::logInfo("interactables", drop::kBelowAreaLine);
        if (area->arrayOfPoints.empty()) {
          placeOnPointlessArea(*area, Found::Below);
          return;
        }
        const int k = FindNearestAvailableChildPointInArea(int(j));
        if (k == -1) continue;
        placeOnPoint(*area, k, Found::Below);
        return;
      }
    } else if (drop::isGround(*hit.collider)) {
      floorBelow = true;
    }
  }

  if (floorBelow) {
    DetectNearestGround(false);
  } else {
    ResetMe();  // nothing usable around or below: back to the start
  }
}

void Interactable::placeOnPoint(PlacingObjectData& area, int k, Found found) {
  engine::GameObject& point = *area.arrayOfPoints[size_t(k)];
  engine::Transform& t = transform();

  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  t.setParent(&point.transform());
  t.setLocalScale(originalScale);
  t.setLocalRotation(originalRotation);
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), drop::kPlacedSortingLayer);

  // The completion may run after the area or the point is gone (a scene change, a generator
  // clearing its output); the references then read as none and nothing is raised.
  drop::glideOntoPoint(t, point.transform(),
                       [areaRef = engine::Ref<PlacingObjectData>(&area),
                        pointRef = engine::Ref<engine::GameObject>(&point)] {
                         if (areaRef && pointRef) areaRef->PlayObjectPlacedEvent(pointRef.get());
                       });

  if (area.isTouchedObjectReset) {
    engine::tween::scale(t, 0.0f, drop::kMoveToPointSeconds)
        .onComplete([self = engine::Ref<Interactable>(this)] {
          if (self) self->ResetMe();
        });
    if (found == Found::Around) return;
  }

  if (area.clipToPlay) drop::playState(gameObject(), *area.clipToPlay);

  if (found == Found::Around && !area.clipToPlay && animationToTrigger && area.enabled()) {
    // The area animates what sits on it: the object must sit exactly on the point, and the
    // glide (with its placed event) ends where it is, without its completion.
    engine::tween::kill(t);
    t.setLocalPosition(engine::Vec3::zero());
    drop::playState(area.gameObject(), *animationToTrigger);
    if (auto* areaItem = area.gameObject().getComponent<Interactable>()) {
      areaItem->isAllowToChangeAnimation = false;
    }
  }

  lastInteractedWithObject = &area.gameObject();
}

void Interactable::placeOnPointlessArea(PlacingObjectData& area, Found found) {
  engine::Transform& t = transform();
  t.setParent(&area.transform());
  t.setLocalScale(originalScale);

  if (found == Found::Around) {
    ChangeMySortingOrderAccordingToWorld();
  } else {
    // Drops straight down to the area's origin height; it keeps the drag layer until it lands.
    const engine::Vec3 here = t.position();
    const engine::Vec3 landing{here.x, area.transform().position().y, 0};
    engine::tween::move(t, landing, drop::kFallSeconds)
        .onComplete([self = engine::Ref<Interactable>(this)] {
          if (self) self->ChangeMySortingOrderAccordingToWorld();
        });
  }

  if (animationToTrigger) drop::playState(gameObject(), *animationToTrigger);
  lastInteractedWithObject = &area.gameObject();
}

int Interactable::FindNearestAvailableChildPointInArea(int Index) {
  if (Index < 0 || size_t(Index) >= arrayOfAreasToCollideWith.size()) return -1;
  const engine::Collider2D* collider = arrayOfAreasToCollideWith[size_t(Index)].get();
  auto* area = collider ? collider->gameObject().getComponent<PlacingObjectData>() : nullptr;
  if (!area || area->arrayOfPoints.empty()) return -1;

  const engine::Vec3 here = transform().position();
  const engine::Transform* parent = transform().parent();
  std::vector<float> score;
  score.reserve(area->arrayOfPoints.size());
  for (const engine::Ref<engine::GameObject>& point : area->arrayOfPoints) {
    if (!point) {
      score.push_back(drop::kUnavailablePointScore);  // destroyed since the list was made
    } else if (point->transform().childCount() == 0) {
      score.push_back(engine::Vec3::distance(here, point->transform().position()));
    } else if (parent == &point->transform()) {
      score.push_back(drop::kOwnPointScore);
    } else {
      // Taken by another object. An object still held by something else (a generator's
      // product) is treated like one without a parent: it never displaces the occupant.
      score.push_back(drop::kUnavailablePointScore);
    }
  }

  int result = score[0] == drop::kUnavailablePointScore ? -1 : 0;
  float best = score[0];
  for (size_t i = 1; i < score.size(); ++i) {
    if (score[i] < best) {  // strict: of equal distances the first point wins
      result = int(i);
      best = score[i];
    }
  }
  return result;
}

void Interactable::DetectNearestGround(bool onGround) {
  auto& physics = world().system<engine::Physics2D>();
  const engine::Vec3 here = transform().position();

  if (onGround) {
    for (engine::Collider2D* hit :
         physics.overlapCircleAll(flat(here), drop::kStandingCheckRadius)) {
      if (drop::isGround(*hit)) {
        ChangeMySortingOrderAccordingToWorld();
        return;
      }
    }
  }

  const engine::GameObject* floor = nullptr;
  float nearest = drop::kGroundSearchLimit;
  for (const engine::RaycastHit2D& hit : physics.raycastAll(flat(here), kDown)) {
    if (!drop::isGround(*hit.collider)) continue;
    const float d = engine::Vec3::distance(hit.collider->transform().position(), here);
    if (d < nearest) {
      nearest = d;
      floor = &hit.collider->gameObject();
    }
  }

  if (!floor) {
    // Left in the air it would stay in the drag layer, out of a child's reach; its start is a
    // place it can always be picked up from again. A character's start may be a bar point
    // that another character took since, so it goes home its own way.
    engine::logWarning("interactables",
                       "Interactable \"" + gameObject().name() +
                           "\" found no floor below it and went back to its start");
    if (auto* character = dynamic_cast<CharacterManager*>(this)) {
      character->ResetMyCharacter();
    } else {
      ResetMe();
    }
    return;
  }

  engine::tween::moveY(transform(), floor->transform().position().y, drop::kFallSeconds)
      .onComplete([self = engine::Ref<Interactable>(this)] {
        if (self) self->ChangeMySortingOrderAccordingToWorld();
      });
}

}  // namespace game

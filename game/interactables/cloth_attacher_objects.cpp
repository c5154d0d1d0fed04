// A cloth's dress swap, its own drop and its fall to the floor.
#include "game/interactables/cloth_attacher_objects.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tweens.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "game/interactables/character_manager.h"
#include "game/interactables/drop_resolution.h"
#include "game/interactables/placing_object_data.h"

namespace game {
namespace {

constexpr engine::Vec2 kDown{0, -1};

// Outside the scene's background, which is the room a child can reach.
bool outsideTheRoom(const engine::Vec3& p) {
  MainScript* dispatcher = MainScript::instance.get();
  if (!dispatcher || !dispatcher->bgTransform) return false;
  auto* background = dispatcher->bgTransform->getComponent<engine::SpriteRenderer>();
  if (!background) return false;
  const engine::Bounds room = background->bounds();
  return p.x < room.min().x || p.x > room.max().x || p.y < room.min().y || p.y > room.max().y;
}

int listedIndex(const std::vector<engine::Ref<engine::Collider2D>>& list,
                const engine::Collider2D* hit, size_t from) {
  for (size_t j = from; j < list.size(); ++j) {
    if (list[j].get() == hit) return int(j);
  }
  return -1;
}

}  // namespace

void ClothAttacherObjects::describe(engine::TypeBuilder<ClothAttacherObjects>& t) {
  t.inherits<Interactable>();
  t.requireComponent<engine::BoxCollider2D>();
  t.method("GoToGround", &ClothAttacherObjects::GoToGround);
  engine::fields(t)
      .heading("For Clothes")
      .field("arrayOfFoldedTextures", &ClothAttacherObjects::arrayOfFoldedTextures)
      .field("arrayOfUnFoldedTextures", &ClothAttacherObjects::arrayOfUnFoldedTextures)
      .field("currentIndexHolding", &ClothAttacherObjects::currentIndexHolding)
      .space()
      .field("targetObjectTag", &ClothAttacherObjects::targetObjectTag);
}

void ClothAttacherObjects::start() {
  Interactable::start();
  mySpriteRenderer = getComponent<engine::SpriteRenderer>();
}

void ClothAttacherObjects::showPicture(const std::vector<engine::Ref<engine::Sprite>>& pictures) {
  if (!mySpriteRenderer) return;
  if (currentIndexHolding < 0 || size_t(currentIndexHolding) >= pictures.size() ||
      !pictures[size_t(currentIndexHolding)]) {
    engine::logWarning("interactables", "ClothAttacherObjects \"" + gameObject().name() +
                                            "\" has no picture of dress " +
                                            std::to_string(currentIndexHolding));
    return;
  }
  mySpriteRenderer->setSprite(pictures[size_t(currentIndexHolding)]);
}

void ClothAttacherObjects::showUnfolded() {
  showPicture(arrayOfUnFoldedTextures);
}

float ClothAttacherObjects::currentWidth() const {
  return mySpriteRenderer ? mySpriteRenderer->bounds().size().x : 0;
}

void ClothAttacherObjects::InteractedWith() {
  auto& physics = world().system<engine::Physics2D>();
  const engine::Vec3 here = transform().position();

  // Around the cloth, the first hit that matches decides: a character, one of its areas, or
  // the floor (which ends the search at once, even if an area comes later).
  for (engine::Collider2D* hit :
       physics.overlapCircleAll({here.x, here.y}, currentWidth() * kDropSearchRadiusPerWidth)) {
    engine::GameObject& other = hit->gameObject();
    if (other.compareTag(targetObjectTag)) {
      if (auto* character = other.getComponent<CharacterManager>()) {
        swapDressWith(*character);
        return;
      }
    }
    if (auto* area = other.getComponent<PlacingObjectData>()) {
      for (int j = listedIndex(arrayOfAreasToCollideWith, hit, 0); j != -1;
           j = listedIndex(arrayOfAreasToCollideWith, hit, size_t(j) + 1)) {
        engine::logInfo("interactables", drop::kInsideAreaLine);
        if (area->arrayOfPoints.empty()) {
          placeOnPointlessArea(*area);
          return;
        }
        const int k = FindNearestAvailableChildPointInArea(j);
        if (k == -1) continue;
        placeOnPoint(*area, k, true);
        return;
      }
      continue;  // an area, even an unlisted or full one, is never floor
    }
    if (drop::isGround(*hit)) {
      ChangeMySortingOrderAccordingToWorld();
      return;
    }
  }

  // Straight below, whatever isCheckDownwards says.
  for (const engine::RaycastHit2D& hit : physics.raycastAll({here.x, here.y}, kDown)) {
    auto* area = hit.collider->gameObject().getComponent<PlacingObjectData>();
    for (int j = area ? listedIndex(arrayOfAreasToCollideWith, hit.collider, 0) : -1; j != -1;
         j = listedIndex(arrayOfAreasToCollideWith, hit.collider, size_t(j) + 1)) {
      engine::logInfo("interactables", drop::kBelowAreaLine);
      if (area->arrayOfPoints.empty()) {
        placeOnPointlessArea(*area);
        const engine::Vec3 landing{here.x, hit.collider->transform().position().y, 0};
        engine::tween::move(transform(), landing, drop::kFallSeconds);
        return;
      }
      const int k = FindNearestAvailableChildPointInArea(j);
      if (k == -1) continue;
      placeOnPoint(*area, k, false);
      return;
    }
    if (!area && drop::isGround(*hit.collider)) {
      GoToGround();
      return;
    }
  }
  // Nothing below either: it stays where it was let go, unless that is outside the room (over
  // the open character bar), where it would be out of reach once the bar closes: then it goes
  // back to where it was picked up and is dropped there once more.
  if (outsideTheRoom(here) && !droppingAgain) {
    droppingAgain = true;
    transform().setParent(nullptr);
    transform().setPosition(ItemMover::previousPosition);
    InteractedWith();
    droppingAgain = false;
  }
}

void ClothAttacherObjects::placeOnPoint(PlacingObjectData& area, int k, bool around) {
  engine::GameObject& point = *area.arrayOfPoints[size_t(k)];
  engine::Transform& t = transform();
  if (around) {
    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType,
                                area.myAudioSource);
  }
  t.setParent(&point.transform());
  t.setLocalScale(originalScale);  // the rotation is left as it is
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), drop::kPlacedSortingLayer);
  drop::glideOntoPoint(t, point.transform());
  if (!around) {
    if (area.clipToPlay) drop::playState(gameObject(), *area.clipToPlay);
    return;
  }
  if (area.isTouchedObjectReset) {
    // It shrinks away and grows back at its start, without the full reset of other objects.
    engine::tween::scale(t, 0.0f, drop::kMoveToPointSeconds)
        .onComplete([self = engine::Ref<ClothAttacherObjects>(this)] {
          if (!self) return;
          engine::Transform& st = self->transform();
          st.setParent(nullptr);
          st.setPosition(self->originalPosition);
          engine::tween::scale(st, self->originalScale, kGrowBackSeconds);
        });
  }
  if (area.clipToPlay) drop::playState(transform().root()->gameObject(), *area.clipToPlay);
}

void ClothAttacherObjects::placeOnPointlessArea(PlacingObjectData& area) {
  engine::Transform& t = transform();
  t.setParent(&area.transform());
  t.setLocalScale(originalScale);
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), drop::kPlacedSortingLayer);
}

void ClothAttacherObjects::swapDressWith(CharacterManager& character) {
  std::swap(character.currentDressNumber, currentIndexHolding);
  character.ChangeMyDressTo(character.currentDressNumber);
  showPicture(arrayOfFoldedTextures);
  fitNewCollider();
  GoToGround();
}

void ClothAttacherObjects::fitNewCollider() {
  // A fresh collider fits the new picture, as one added to a sprite does.
  bool trigger = false;
  if (auto* old = getComponent<engine::BoxCollider2D>()) {
    trigger = old->isTrigger;
    world().destroy(old);
  }
  auto* fresh = gameObject().addComponent<engine::BoxCollider2D>();
  if (mySpriteRenderer) {
    const engine::Bounds local = mySpriteRenderer->localBounds();
    fresh->setSize({local.size().x, local.size().y});
    fresh->setOffset({local.center.x, local.center.y});
  }
  fresh->setTrigger(trigger);
}

void ClothAttacherObjects::GoToGround() {
  const engine::Vec3 here = transform().position();
  engine::GameObject* floor = nullptr;
  float nearest = 0;
  for (engine::GameObject* candidate : world().findObjectsWithTag(drop::kGroundTag)) {
    const float d = engine::Vec3::distance(candidate->transform().position(), here);
    if (!floor || d < nearest) {  // the first of equal distances wins
      floor = candidate;
      nearest = d;
    }
  }
  showPicture(arrayOfFoldedTextures);
  if (!floor) {
    // Left in the drag layer it would float over everything; it lies where it is instead.
    engine::logWarning("interactables", "ClothAttacherObjects \"" + gameObject().name() +
                                            "\" found no floor in the scene and stays where it is");
    ChangeMySortingOrderAccordingToWorld();
    return;
  }
  engine::tween::moveY(transform(), floor->transform().position().y, drop::kFallSeconds)
      .onComplete([self = engine::Ref<ClothAttacherObjects>(this)] {
        if (self) self->ChangeMySortingOrderAccordingToWorld();
      });
}

}  // namespace game

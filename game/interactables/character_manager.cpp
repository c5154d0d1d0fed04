// A character's dress, hands, arm sorting, depth sorting and its own drop.
#include "game/interactables/character_manager.h"

#include <functional>

#include "engine/anim/animation_event.h"
#include "engine/anim/animator.h"
#include "engine/core/field.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/skinned_sprite_mesh.h"
#include "engine/render/sorting_layers.h"
#include "engine/tween/tweens.h"
#include "game/characters/character_bar_controller.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "game/interactables/drop_resolution.h"
#include "game/interactables/placing_object_data.h"

namespace game {
namespace {

constexpr std::string_view kResettingLine = "Resetting the Character Position.";
constexpr engine::Vec2 kDown{0, -1};

// The physics queries work in the plane, so depth is dropped.
engine::Vec2 flat(const engine::Vec3& v) {
  return {v.x, v.y};
}

}  // namespace

// The three methods registered as animation events can be called from the character's clips.
// arrayOfBodyParts is hidden because start() rebuilds it from the object tree.
void CharacterManager::describe(engine::TypeBuilder<CharacterManager>& t) {
  t.inherits<Interactable>();
  t.method("ChangeMySortingOrderAccordingToWorld",
           &CharacterManager::ChangeMySortingOrderAccordingToWorld)
      .method("ResetMyCharacter", &CharacterManager::ResetMyCharacter)
      .method("GetActiveDressNumber", &CharacterManager::GetActiveDressNumber)
      .method("ResetMyAnimatorEventValues", &CharacterManager::ResetMyAnimatorEventValues);
  engine::animationEventMethod(t, "ChangeLeftHandSorting",
                               &CharacterManager::ChangeLeftHandSorting);
  engine::animationEventMethod(t, "ChangeRightHandSorting",
                               &CharacterManager::ChangeRightHandSorting);
  engine::animationEventMethod(t, "ChangeMyDressTo", &CharacterManager::ChangeMyDressTo);
  engine::fields(t)
      .field("arrayOfDress", &CharacterManager::arrayOfDress)
      .field("currentDressNumber", &CharacterManager::currentDressNumber)
      .field("AutoGetParts", &CharacterManager::AutoGetParts)
      .field("arrayOfHands", &CharacterManager::arrayOfHands)
      .field("arrayOfBodyParts", &CharacterManager::arrayOfBodyParts, {.hidden = true});
}

// An empty slot and a slot past the end both give null, so callers test only the result.
engine::GameObject* CharacterManager::hand(size_t slot) const {
  return slot < arrayOfHands.size() ? arrayOfHands[slot].get() : nullptr;
}

void CharacterManager::awake() {
  Interactable::awake();
  // Two slots whatever the scene gave, so the hands can always be looked up by slot.
  if (arrayOfHands.size() < 2) arrayOfHands.resize(2);
}

void CharacterManager::start() {
  Interactable::start();
  if (AutoGetParts) {
    // Depth-first through the active tree; a later match overwrites an earlier one.
    std::function<void(engine::Transform&)> visit = [&](engine::Transform& t) {
      const std::string& name = t.gameObject().name();
      // The hand is the first child of the named arm node, so a node without children is passed
      // over. With no match, the slot keeps what the scene gave it. Inactive children are not
      // searched, though the hand itself may be inactive.
      if (t.childCount() > 0) {
        if (name == kLeftHandParent) arrayOfHands[0] = &t.child(0)->gameObject();
        if (name == kRightHandParent) arrayOfHands[1] = &t.child(0)->gameObject();
      }
      for (engine::Transform* child : t.children()) {
        if (child->gameObject().activeInHierarchy()) visit(*child);
      }
    };
    visit(transform());
  }
  arrayOfBodyParts.clear();
  for (PlacingObjectData* area : gameObject().getComponentsInChildren<PlacingObjectData>()) {
    arrayOfBodyParts.push_back(area);
  }
  // Comes last in the setup and brings currentDressNumber into line with the dress that is really
  // on, over the number set in the scene.
  GetActiveDressNumber();
}

// The last active dress wins: with dresses 0 and 2 both on, the number becomes 2. If none is on,
// the number stays as it was.
void CharacterManager::GetActiveDressNumber() {
  for (size_t i = 0; i < arrayOfDress.size(); ++i) {
    if (arrayOfDress[i] && arrayOfDress[i]->activeSelf()) currentDressNumber = int(i);
  }
}

// All dresses go off before the index is checked, so a bad index leaves none on.
// currentDressNumber is not touched here. When a character in dress 1 meets a cloth holding dress
// 3, the cloth first swaps the two numbers and then calls this with 3.
void CharacterManager::ChangeMyDressTo(int index) {
  for (const auto& dress : arrayOfDress) {
    if (dress) dress->setActive(false);
  }
  if (index < 0 || size_t(index) >= arrayOfDress.size() || !arrayOfDress[size_t(index)]) {
    engine::logWarning("interactables", "CharacterManager \"" + gameObject().name() +
                                            "\" has no dress " + std::to_string(index));
    return;
  }
  arrayOfDress[size_t(index)]->setActive(true);
}

// Tries the places in a fixed order: a listed area around the character, floor around it, a listed
// area below, floor below, and at last the way home. Hands and the character's own area are
// switched on first, so this happens whichever way the drop ends.
void CharacterManager::InteractedWith() {
  for (size_t slot = 0; slot < 2; ++slot) {
    if (engine::GameObject* h = hand(slot)) h->setActive(true);
  }
  if (auto* own = getComponent<PlacingObjectData>()) own->setEnabled(true);

  // Something placed on the character plays its animation: only stand or fall.
  if (!isAllowToChangeAnimation) {
    DetectNearestGround(true);
    return;
  }

  auto& physics = world().system<engine::Physics2D>();
  const engine::Vec3 here = transform().position();

  // Floor is only remembered during the loop, because an area found later still takes precedence.
  // If the hits are floor and then a listed area with a free point, the character goes to the
  // point.
  bool floorSeen = false;
  for (engine::Collider2D* hit : physics.overlapCircleAll(flat(here), kDropSearchRadius)) {
    // Unlike a plain object, a character is taken by a listed area even when it is disabled.
    if (auto* area = hit->gameObject().getComponent<PlacingObjectData>()) {
      for (size_t j = 0; j < arrayOfAreasToCollideWith.size(); ++j) {
        if (arrayOfAreasToCollideWith[j].get() != hit) continue;
        engine::logInfo("interactables", drop::kInsideAreaLine);
        if (area->arrayOfPoints.empty()) {
          placeOnPointlessArea(*area);
          return;
        }
        const int k = FindNearestAvailableChildPointInArea(int(j));
        // A full area is passed over, and since it carries PlacingObjectData it does not count as
        // floor either.
        if (k == -1) continue;
        placeOnPoint(*area, k);
        return;
      }
    } else if (drop::isGround(*hit)) {
      floorSeen = true;
    }
  }
  // Already touching the floor, the character stays exactly where it was let go and is only
  // sorted.
  if (floorSeen) {
    ChangeMySortingOrderAccordingToWorld();
    return;
  }

  // Characters always look below, whatever isCheckDownwards says.
  bool floorBelow = false;
  // The same precedence holds along the ray: a listed area with room wins even when floor lies
  // nearer to the character.
  for (const engine::RaycastHit2D& hit : physics.raycastAll(flat(here), kDown)) {
    if (auto* area = hit.collider->gameObject().getComponent<PlacingObjectData>()) {
      for (size_t j = 0; j < arrayOfAreasToCollideWith.size(); ++j) {
        if (arrayOfAreasToCollideWith[j].get() != hit.collider) continue;
        engine::logInfo("interactables", drop::kBelowAreaLine);
        if (area->arrayOfPoints.empty()) {
          placeOnPointlessArea(*area);
          // It falls straight down to the height of the area's origin and keeps its own x. Let go
          // at (2, 3) over an area whose origin is at (5, -1), it lands at (2, -1).
          const engine::Vec3 landing{here.x, hit.collider->transform().position().y, 0};
          engine::tween::move(transform(), landing, drop::kFallSeconds);
          return;
        }
        const int k = FindNearestAvailableChildPointInArea(int(j));
        if (k == -1) continue;
        placeOnPoint(*area, k);
        return;
      }
    } else if (drop::isGround(*hit.collider)) {
      floorBelow = true;
    }
  }

  if (floorBelow) {
    DetectNearestGround(false);  // its final sort is the base one
  } else {
    ResetMyCharacter();
  }
}

// Leaves the position alone, so a character dropped inside the area stays put, while the caller
// that found the area below adds the fall. Scale and rotation are local and therefore set after
// the new parent.
void CharacterManager::placeOnPointlessArea(PlacingObjectData& area) {
  engine::Transform& t = transform();
  t.setParent(&area.transform());
  t.setLocalScale(originalScale);
  t.setLocalRotation(originalRotation);
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), drop::kPlacedSortingLayer);
  lastInteractedWithObject = &area.gameObject();
}

// Expects k to be a valid index of a filled point, as FindNearestAvailableChildPointInArea()
// returned it after the check for -1; the point is dereferenced without another test.
void CharacterManager::placeOnPoint(PlacingObjectData& area, int k) {
  engine::GameObject& point = *area.arrayOfPoints[size_t(k)];
  engine::Transform& t = transform();
  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  t.setParent(&point.transform());
  t.setLocalScale(originalScale);
  t.setLocalRotation(originalRotation);
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), drop::kPlacedSortingLayer);
  // No placed event for characters, and resetting areas do not take them.
  drop::glideOntoPoint(t, point.transform());
  // The clip is optional and plays on the character itself, not on the area.
  if (area.clipToPlay) drop::playState(gameObject(), *area.clipToPlay);
  lastInteractedWithObject = &area.gameObject();
}

void CharacterManager::ChangeMySortingOrderAccordingToWorld() {
  const engine::Vec3 here = transform().position();
  int bonus = 0;
  // The layer mask limits the search to interactable objects, so floor and other scenery do not
  // turn up here.
  for (engine::Collider2D* hit : world().system<engine::Physics2D>().overlapCircleAll(
           flat(here), kNeighbourSearchRadius, 1 << engine::layers::kInteractableObject)) {
    engine::GameObject& other = hit->gameObject();
    if (other.name() == gameObject().name()) continue;
    auto* item = other.getComponent<Interactable>();
    if (!item) continue;
    const engine::Vec3 there = other.transform().position();
    // Standing just in front of it (its origin a little higher): draw above all its parts.
    if (engine::Vec3::distance(there, here) <= kNeighbourDistance && there.y > here.y) {
      bonus = item->GetHighestSortingOrder();
    }
  }
  ChangeMySortingOrderAccordingToPlace(drop::floorDepthOrder(here.y, bonus),
                                       drop::kPlacedSortingLayer);
}

void CharacterManager::ResetMyCharacter() {
  engine::logInfo("interactables", kResettingLine);
  engine::Transform& t = transform();
  engine::tween::kill(t);  // it jumps: nothing still under way may carry it off again
  t.setRotation(originalRotation);
  CharacterBarController* bar = CharacterBarController::instance.get();
  // The choice depends on where the character was picked up, not on where it was let go: from y -4
  // it returns to the bar, from y -2 to its old place in the scene.
  if (bar && ItemMover::previousPosition.y <= kBarHeight) {
    const int index = bar->FindTheNearestChild_WithoutParent(t);
    engine::Transform* standingPoint = bar->standingPoint(index);
    t.setParent(standingPoint);
    // Zero is relative to the parent just set, so this puts the character exactly on the standing
    // point.
    t.setLocalPosition(engine::Vec3::zero());
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, engine::kCharacterSortingLayer);
  } else {
    // Without a bar in the scene, back to the pick-up place is the only way home.
    t.setParent(nullptr);
    t.setPosition(ItemMover::previousPosition);
    if (!stopRecursion) {
      // Once more at the pick-up place; a reset inside that drop starts no third one.
      stopRecursion = true;
      InteractedWith();
    }
    // The retry may come back into this method, which then finds the flag set, puts the character
    // at the pick-up place and stops. Clearing the flag afterwards gives the next drop its own
    // retry.
    stopRecursion = false;
  }
  if (bar) {
    // Both ways home end with the bar's scale, set last so that it replaces any scale the retry
    // gave.
    const float f = bar->CharacterScalingUpFactor;
    t.setLocalScale({f, f, 1});
  }
}

void CharacterManager::changeArmSorting(std::string_view mesh, int orderNumber) {
  // Both arms share this flag: after one event has been handled, later ones for either arm are
  // ignored until ResetMyAnimatorEventValues() clears it.
  if (stopAnimationEvent) return;
  stopAnimationEvent = true;
  // One step beyond the character's present range. If its parts use orders 10 to 25, a 1 gives the
  // arm 26 and any other number gives it 9.
  const int order = orderNumber == 1 ? GetHighestSortingOrder() + 1 : GetLowesetSortingOrder() - 1;
  engine::Transform* meshes = transform().find(kArmMeshes);
  engine::Transform* arm = meshes ? meshes->find(mesh) : nullptr;
  auto* skin = arm ? arm->gameObject().getComponent<engine::SkinnedSpriteMesh>() : nullptr;
  if (!skin) {
    engine::logWarning("interactables", "CharacterManager \"" + gameObject().name() + "\" has no " +
                                            std::string(kArmMeshes) + "/" + std::string(mesh) +
                                            " mesh to sort");
    return;
  }
  skin->setSortingOrder(order);
}

void CharacterManager::ChangeLeftHandSorting(int orderNumber) {
  changeArmSorting(kLeftArmMesh, orderNumber);
}

void CharacterManager::ChangeRightHandSorting(int orderNumber) {
  changeArmSorting(kRightArmMesh, orderNumber);
}

// Has to be called before another arm event can take effect.
void CharacterManager::ResetMyAnimatorEventValues() {
  stopAnimationEvent = false;
}

}  // namespace game

#include "game/characters/character_invariants.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_path.h"
#include "engine/tween/tweens.h"
#include "game/characters/character_bar_controller.h"
#include "game/input/item_mover.h"
#include "game/input/main_script.h"
#include "game/interactables/character_manager.h"
#include "game/interactables/interactable.h"
#include "game/interactables/interactable_invariants.h"
#include "game/invariants.h"

namespace game {
namespace {

// Float slack on bounds, in world units.
constexpr float kSlack = 1e-3f;

bool onTheBar(const Interactable& item) {
  CharacterBarController* bar = CharacterBarController::instance.get();
  if (!bar) return false;
  for (const engine::Transform* t = &item.transform(); t; t = t->parent()) {
    if (t == &bar->transform()) return true;
  }
  return false;
}

// How far from a carried object's origin the finger may hold it: anywhere on its collider, or
// beside it within the pick radius, and the carry keeps that offset.
engine::Vec3 fingerReach(const engine::GameObject& object) {
  engine::Vec3 reach;
  if (auto* grip = object.getComponent<engine::Collider2D>()) reach = grip->bounds().extents;
  return reach + engine::Vec3{ItemMover::kPickRadius, ItemMover::kPickRadius, 0};
}

// The finger carries it below the room, where the bar slides in and out: over the open bar, or
// held there while the bar closes under it. Once let go it finds its way back (a character to
// the bar or to where it was picked up, anything else to its start or to the floor).
bool carriedBelowTheRoom(const Interactable& item) {
  MainScript* dispatcher = MainScript::instance.get();
  if (!CharacterBarController::instance || !dispatcher || !dispatcher->bgTransform) return false;
  // It is carried, or held by a character that is.
  const engine::GameObject* carried = ItemMover::selectedItem.get();
  if (!carried ||
      (carried != &item.gameObject() && !item.transform().isChildOf(&carried->transform()))) {
    return false;
  }
  auto* background = dispatcher->bgTransform->getComponent<engine::SpriteRenderer>();
  if (!background) return false;
  const engine::Bounds room = background->bounds();
  const engine::Vec3 reach = fingerReach(*carried);
  const engine::Vec3 p = carried->transform().position();
  return p.y < room.min().y + kSlack && p.x >= room.min().x - reach.x - kSlack &&
         p.x <= room.max().x + reach.x + kSlack;
}

// Below the room, where the bar is, and gliding away from it: a cloth let go over the bar that
// dressed a character there falls (upwards) to the room's floor.
bool glidingBackIntoTheRoom(const Interactable& item) {
  MainScript* dispatcher = MainScript::instance.get();
  if (!CharacterBarController::instance || !dispatcher || !dispatcher->bgTransform) return false;
  auto* background = dispatcher->bgTransform->getComponent<engine::SpriteRenderer>();
  if (!background || !engine::tween::isTweening(item.transform())) return false;
  return item.transform().position().y < background->bounds().min().y + kSlack;
}

// Held in a hand the character's bar has hidden: on the bar, or carried off it until the drop
// shows its hands again.
bool heldInAHiddenHand(const Interactable& item) {
  for (const engine::Transform* t = item.transform().parent(); t; t = t->parent()) {
    auto* c = t->gameObject().getComponent<CharacterManager>();
    if (!c) continue;
    for (size_t slot = 0; slot < 2; ++slot) {
      engine::GameObject* hand = c->hand(slot);
      if (hand && !hand->activeSelf() && item.transform().isChildOf(&hand->transform())) {
        return true;
      }
    }
    return false;
  }
  return false;
}

bool onAStandingPoint(const CharacterBarController& bar, const engine::Transform& character) {
  const engine::Transform* parent = character.parent();
  for (const auto& point : bar.arrayOfStandingPoints) {
    if (point && point.get() == parent) return true;
  }
  return false;
}

std::string format(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", double(v));
  return buf;
}

// Every character stands on one of the bar's standing points, or is in the room: switched on,
// within the background (give or take the half of it a finger can hold it by), or carried
// below it where the bar is.
void checkCharacters(const InvariantContext& context, std::string_view rule,
                     std::vector<InvariantFailure>& failures) {
  CharacterBarController* bar = CharacterBarController::instance.get();
  MainScript* dispatcher = MainScript::instance.get();
  auto* background = dispatcher && dispatcher->bgTransform
                         ? dispatcher->bgTransform->getComponent<engine::SpriteRenderer>()
                         : nullptr;
  for (CharacterManager* c : context.world.findObjectsOfType<CharacterManager>(true)) {
    engine::GameObject& go = c->gameObject();
    auto fail = [&](const std::string& what) {
      failures.push_back({std::string(rule), engine::objectPath(go), what});
    };
    if (onTheBar(*c)) {
      // In the frame a scene is followed into, the bar is awake but has not yet gathered the
      // standing points it finds for itself: its characters stand on them all the same.
      const bool pointsNotYetGathered =
          bar->isAutoGetStandingPoints && bar->arrayOfStandingPoints.empty();
      if (!pointsNotYetGathered && !onAStandingPoint(*bar, c->transform())) {
        fail("is on the bar but on no standing point");
      }
      continue;
    }
    if (!go.activeInHierarchy()) {
      fail("is switched off away from the bar");
      continue;
    }
    // A holder may carry it out of the room: a ride under way takes its riders up high.
    if (!background || carriedBelowTheRoom(*c) || isOnAHolder(*c)) continue;
    const engine::Bounds room = background->bounds();
    const engine::Vec3 reach = fingerReach(go);
    const engine::Vec3 p = c->transform().position();
    if (p.x < room.min().x - reach.x - kSlack || p.x > room.max().x + reach.x + kSlack ||
        p.y < room.min().y - reach.y - kSlack || p.y > room.max().y + reach.y + kSlack) {
      fail("stands at (" + format(p.x) + ", " + format(p.y) + "), neither on the bar nor in the " +
           "room (" + format(room.min().x) + " .. " + format(room.max().x) + ", " +
           format(room.min().y) + " .. " + format(room.max().y) + ")");
    }
  }
}

}  // namespace

void registerCharacterInvariants() {
  addInteractableHolder("sits on the character bar", onTheBar);
  addInteractableHolder("is carried below the room, over the character bar", carriedBelowTheRoom);
  addInteractableHolder("glides back into the room from below it", glidingBackIntoTheRoom);
  // A closed bar switches itself off, and what sits on it with it.
  addInactiveReason("sits on the closed character bar", onTheBar);
  addInactiveReason("is held in a hand the character bar hid", heldInAHiddenHand);
  addInvariant("every character is on the bar or in the room", checkCharacters);
}

}  // namespace game

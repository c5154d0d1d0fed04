/*
 * Makes coins on a tap and hands them out on a second tap, while a count in the shared record
 * remembers how many were given. isCoinOut is the state that drives update: false waits for a tap
 * on the bank, true for a tap on the coin's edge. start uses the count to put the coins back, and
 * makeCoin serves both paths, giving each coin its floor and listing it with the scene controller.
 */
#include "game/park/piggy_bank.h"

#include <algorithm>
#include <limits>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "game/interactables/draggable_object_data.h"
#include "game/park/park_feedback.h"
#include "game/park/park_pointer.h"
#include "game/scenes/main_controller.h"
#include "game/scenes/scene_state_saver.h"

namespace game {
namespace {

constexpr std::string_view kLogTag = "park";
constexpr const char* kGroundName = "Ground";

SceneStateSaver* sharedRecord() {
  MainController* controller = MainController::instance.get();
  return controller ? controller->databaseObject.get() : nullptr;
}

}  // namespace

void piggyBank::describe(engine::TypeBuilder<piggyBank>& t) {
  engine::fields(t)
      .field("coinOut", &piggyBank::coinOut)
      .field("coinToBeGenerated", &piggyBank::coinToBeGenerated)
      .field("pos", &piggyBank::pos)
      .field("coinSound", &piggyBank::coinSound);
}

void piggyBank::start() {
  SceneStateSaver* record = sharedRecord();
  int count = record ? record->coinsCounter : 0;
  if (count > kMostCoinsAtStart) {
    engine::logWarning(kLogTag, "the piggy bank has given " + std::to_string(count) +
                                    " coins; only " + std::to_string(kMostCoinsAtStart) +
                                    " are put out");
    // Only this local number is capped. With 620 recorded, 500 coins appear and the record still
    // says 620.
    count = kMostCoinsAtStart;
  }
  for (int i = 0; i < count; ++i) {
    // makeCoin returns null only when the coin or its place is unassigned, which would hold for
    // the remaining rounds too, so one warning is enough.
    if (!makeCoin()) break;
  }
  // The coins put out above lie loose in the scene; none of them is waiting in the slot.
  coinGenerated = nullptr;
}

void piggyBank::update() {
  std::optional<engine::Vec3> tap = park::tapThisFrame(world());
  if (!tap) return;
  if (!isCoinOut) {
    if (park::takesTap<engine::BoxCollider2D>(&gameObject(), *tap)) {
      isCoinOut = true;
      // The count stops at the largest 32-bit value instead of overflowing. It rises with each
      // coin because checkCoins reports more coins in play than this number.
      if (SceneStateSaver* record = sharedRecord();
          record && record->coinsCounter < std::numeric_limits<int32_t>::max()) {
        record->coinsCounter += 1;
      }
      showCoinOut(true);
      coinGenerated = makeCoin();
      park::playEffect(coinSound);
      engine::EventJournal::note(world(), this, "coin made");
    }
    if (!isCoinOut) return;
  }
  // Tested in the same frame: a tap inside both makes the coin and hands it out at once.
  if (park::takesTap<engine::BoxCollider2D>(coinOut.get(), *tap)) {
    showCoinOut(false);
    if (engine::GameObject* coin = coinGenerated.get()) {
      // The coin moves from its starting place to the finger, at depth 0 where taps are read.
      coin->transform().setPosition({tap->x, tap->y, 0});
    }
    // Cleared even if the coin itself has gone meanwhile, so the bank can make another.
    isCoinOut = false;
  }
}

engine::GameObject* piggyBank::makeCoin() {
  if (!coinToBeGenerated || !pos) {
    engine::logWarning(kLogTag, "the piggy bank \"" + gameObject().name() +
                                    "\" has no coin or no place for it; no coin comes out");
    return nullptr;
  }
  engine::GameObject* coin =
      world().instantiate(*coinToBeGenerated, pos->position(), engine::Quat::identity());
  engine::GameObject* ground = world().find(kGroundName);
  auto* floor = ground ? ground->getComponent<engine::PolygonCollider2D>() : nullptr;
  if (auto* data = coin->getComponent<DraggableObjectData>()) {
    // The first entry is kept for this scene's floor: it is added to an empty list and replaces
    // the first entry otherwise, leaving later entries alone.
    if (data->arrayOfAreasWithCanCollide.empty()) {
      data->arrayOfAreasWithCanCollide.push_back(floor);
    } else {
      data->arrayOfAreasWithCanCollide[0] = floor;
    }
  } else {
    engine::logWarning(kLogTag, "the piggy bank's coin has no drag data; it cannot be picked");
  }
  auto* sprite = coin->getComponent<engine::SpriteRenderer>();
  if (MainController* controller = MainController::instance.get(); controller && sprite) {
    // The controller picks objects from this list, so a coin without a sprite cannot be carried.
    controller->arrayOfObjectsToDrag.push_back(sprite);
  }
  return coin;
}

void piggyBank::showCoinOut(bool shown) {
  engine::GameObject* edge = coinOut.get();
  auto* sprite = edge ? edge->getComponent<engine::SpriteRenderer>() : nullptr;
  // Only the alpha hides the edge. Its object and collider stay as they are, which is why update
  // checks isCoinOut before testing a tap on it.
  if (sprite) sprite->setColor({1, 1, 1, shown ? 1.0f : 0.0f});
}

}  // namespace game

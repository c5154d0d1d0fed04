/*
 * Sells one good for each coin. A carried coin released over the slot is taken from the controller
 * and sinks in; when the sink completes, SelectItem makes the goods blink and opens the choice.
 * The next tap on a good ends the blinking, moves that good to the tray and closes the choice
 * until another coin is swallowed.
 */
#include "game/park/coin_entery.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "engine/tween/tweens.h"
#include "game/interactables/draggable_object_data.h"
#include "game/park/capture_watch.h"
#include "game/park/park_feedback.h"
#include "game/park/park_lists.h"
#include "game/park/park_pointer.h"

namespace game {

void CoinEntery::describe(engine::TypeBuilder<CoinEntery>& t) {
  t.method("SelectItem", &CoinEntery::SelectItem);
  engine::fields(t)
      .field("items", &CoinEntery::items)
      .field("coinSound", &CoinEntery::coinSound)
      .field("dropSound", &CoinEntery::dropSound);
}

void CoinEntery::start() {
  mouthPlace = getComponent<engine::BoxCollider2D>();
  // Only a warning: without the collider, swallowCarriedCoin refuses every coin.
  if (!mouthPlace) {
    engine::logWarning("park", "the coin slot \"" + gameObject().name() +
                                   "\" has no box collider; it takes no coin");
  }
}

void CoinEntery::update() {
  // A swallowed coin ends the frame's work, so the same release cannot also be read as a tap on a
  // good.
  if (!isInsertered && park::releasedThisFrame(world()) && swallowCarriedCoin()) return;
  if (!isTapable) return;
  if (std::optional<engine::Vec3> tap = park::tapThisFrame(world())) chooseAt(*tap);
}

bool CoinEntery::swallowCarriedCoin() {
  engine::GameObject* coin = park::carriedByController();
  if (!coin || !coin->compareTag(kCoinTag)) return false;
  // Refusing has no side effects, so a coin let go elsewhere is left as it was.
  if (!mouthPlace || !park::isOver(*mouthPlace, *coin)) return false;

  touchedToCoinEntery = true;
  engine::Transform& t = coin->transform();
  // Tweens already moving the coin must stop first, or they would pull against the sink started
  // below.
  engine::tween::pause(t);
  // Snapped before the sink is built, because the sink's end height is counted from the position
  // read there.
  t.setPosition(transform().position());
  park::stopListing(*coin);
  park::playEffect(coinSound);
  engine::EventJournal::note(world(), this, "coin swallowed");

  engine::Ref<CoinEntery> self = this;
  engine::Ref<engine::GameObject> swallowed = coin;
  engine::TweenHandle sink = engine::tween::moveY(t, t.position().y + kSwallowRise, kSwallowSeconds)
                                 .onComplete([self, swallowed] {
                                   // The flag goes down first and regardless of what still exists.
                                   // Coin and slot are then tested separately, since either may
                                   // have gone during the sink: a lost coin still opens the
                                   // choice, a lost slot does not.
                                   touchedToCoinEntery = false;
                                   if (engine::GameObject* c = swallowed.get())
                                     c->world().destroy(c);
                                   if (self) self->SelectItem();
                                 });
  // Handing the tween to the watch covers a sink that is cut short and never reaches its callback,
  // which would leave the flag up.
  park::CaptureWatch::hold(world(), touchedToCoinEntery, sink);
  t.setParent(nullptr);
  return true;
}

void CoinEntery::SelectItem() {
  engine::EventJournal::note(world(), this, "SelectItem");
  for (const auto& item : items) {
    engine::GameObject* good = item.get();
    auto* sprite = good ? good->getComponent<engine::SpriteRenderer>() : nullptr;
    // A good that is gone or has no sprite is passed over and does not blink.
    if (!sprite) continue;
    // The loop count of -1 repeats the blink without end; chooseAt has to kill it.
    engine::tween::color(
        *sprite, [sprite] { return sprite->color(); },
        [sprite](const engine::Color& c) { sprite->setColor(c); }, kBlinkGrey, kBlinkSeconds)
        .setLoops(-1, engine::LoopType::Restart);
  }
  isTapable = true;
}

void CoinEntery::chooseAt(const engine::Vec3& point) {
  // After a purchase the scan goes on from the next index of the shortened list, as the goods
  // stand apart: one tap buys one item.
  for (size_t i = 0; i < items.size(); ++i) {
    engine::GameObject* chosen = items[i].get();
    // A tap that hits no good changes nothing, so the goods go on blinking and the choice stays
    // open.
    if (!park::takesTap<engine::BoxCollider2D>(chosen, point)) continue;
    for (const auto& item : items) {
      engine::GameObject* good = item.get();
      auto* sprite = good ? good->getComponent<engine::SpriteRenderer>() : nullptr;
      if (!sprite) continue;
      // Killed before the colour is set, or the blink's next step would paint over the white. This
      // covers every good, not just the chosen one.
      engine::tween::kill(*sprite);
      sprite->setColor(engine::Color::white());
    }
    // Closes the choice, so one coin buys one good.
    isTapable = false;
    if (auto* data = chosen->getComponent<DraggableObjectData>()) data->isAllow = true;
    if (auto* sprite = chosen->getComponent<engine::SpriteRenderer>()) {
      sprite->setSortingOrder(kInTrayOrder);
    }
    chosen->transform().setPosition(kTrayPosition);
    // Once out of the list, a bought good no longer blinks or takes taps. With goods A, B and C,
    // buying A leaves B and C, and the loop goes on at index 1, which is C.
    items.erase(items.begin() + std::ptrdiff_t(i));
    park::playEffect(dropSound);
    engine::EventJournal::note(world(), chosen, "bought");
  }
}

}  // namespace game

/*
 * Polls for the frame of release, checks that the carried object is of a kind the bin takes and
 * lies over its collider, then captures it. Every refusal comes before the flag is raised or the
 * object touched, so a refused object stays as it was. Once captured, the object is left to the
 * jump tween, whose end clears the shared flag and destroys it.
 */
#include "game/park/dustbin.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "engine/tween/tweens.h"
#include "game/park/capture_watch.h"
#include "game/park/park_feedback.h"
#include "game/park/park_lists.h"
#include "game/park/park_pointer.h"

namespace game {
namespace {

void setOrder(engine::GameObject& object, int order) {
  if (auto* sprite = object.getComponent<engine::SpriteRenderer>()) sprite->setSortingOrder(order);
}

}  // namespace

void dustbin::describe(engine::TypeBuilder<dustbin>& t) {
  engine::fields(t).field("lidSound", &dustbin::lidSound);
}

bool dustbin::takes(const engine::GameObject& object) {
  return object.compareTag("Ticket") || object.compareTag("Eatable") ||
         object.compareTag("Destroyable");
}

void dustbin::start() {
  mouthPlace = getComponent<engine::PolygonCollider2D>();
  if (!mouthPlace) {
    engine::logWarning("park", "the bin \"" + gameObject().name() +
                                   "\" has no polygon collider; it takes nothing");
  }
}

void dustbin::update() {
  if (!park::releasedThisFrame(world())) return;
  engine::GameObject* litter = park::carriedByController();
  if (!litter || !takes(*litter)) return;
  if (!mouthPlace || !park::isOver(*mouthPlace, *litter)) return;
  // Found by name at each throw, before anything changes, so a missing front leaves the object
  // alone.
  engine::GameObject* front = world().find(kFrontName);
  if (!front) {
    engine::logWarning("park", "the bin \"" + gameObject().name() +
                                   "\" has no \"front\" to drop things into; it takes nothing");
    return;
  }

  touchedToTicketHolder = true;
  engine::Transform& t = litter->transform();
  // A tween still running on the object is paused first, or it would pull against the jump.
  engine::tween::pause(t);
  setOrder(*litter, kInBinOrder);
  // Direct children only; anything nested deeper keeps its own order.
  for (engine::Transform* child : t.children()) setOrder(child->gameObject(), kInBinOrder);
  park::forgetEverywhere(world(), *litter);

  engine::Ref<engine::GameObject> thrown = litter;
  engine::TweenHandle hop =
      engine::tween::jump(t, front->transform().position(), kHopHeight, kHops, kHopSeconds)
          .onComplete([thrown] {
            // The flag falls even if the object has gone in the meantime, which is why the Ref is
            // asked only afterwards.
            touchedToTicketHolder = false;
            if (engine::GameObject* o = thrown.get()) o->world().destroy(o);
          });
  park::CaptureWatch::hold(world(), touchedToTicketHolder, hop);
  t.setParent(nullptr);
  park::playEffect(lidSound);
  engine::EventJournal::note(world(), this, "thrown away");
}

}  // namespace game

/*
 * Takes a carried ticket into the gate's slot when the finger lifts over it. Each frame tests the
 * release, the carried object, its tag and the slot's area in turn, and leaves at the first that
 * fails. A ticket that passes is claimed at once through a flag shared by every slot, then placed
 * on the slot and moved by a short tween. The tween's end lowers the flag, opens the gate and
 * destroys the ticket.
 */
#include "game/park/ticket_holder.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/park/capture_watch.h"
#include "game/park/park_lists.h"
#include "game/park/park_pointer.h"
#include "game/park/ticket_scene.h"

namespace game {

void TicketHolder::describe(engine::TypeBuilder<TicketHolder>&) {}

void TicketHolder::start() {
  mouthPlace = getComponent<engine::PolygonCollider2D>();
  if (!mouthPlace) {
    engine::logWarning("park", "the ticket slot \"" + gameObject().name() +
                                   "\" has no polygon collider; it takes no ticket");
  }
}

void TicketHolder::update() {
  if (!park::releasedThisFrame(world())) return;
  engine::GameObject* ticket = park::carriedByController();
  if (!ticket || !ticket->compareTag(kTicketTag)) return;
  if (!mouthPlace || !park::isOver(*mouthPlace, *ticket)) return;

  touchedToTicketHolder = true;
  engine::Transform& t = ticket->transform();
  // A tween still moving the ticket, such as its slide out of the machine, would pull it off the
  // slot again.
  engine::tween::pause(t);
  t.setPosition(transform().position());
  if (auto* sprite = ticket->getComponent<engine::SpriteRenderer>()) {
    sprite->setSortingOrder(kInSlotOrder);
  }
  park::forgetEverywhere(world(), *ticket);
  engine::EventJournal::note(world(), this, "ticket taken");

  // The callback holds the world and the ticket's Ref, not this component, so it can finish
  // without the slot.
  engine::Ref<engine::GameObject> taken = ticket;
  engine::World* w = &world();
  engine::TweenHandle slip =
      engine::tween::moveY(t, t.position().y + kSlipIn, kSlipInSeconds).onComplete([taken, w] {
        touchedToTicketHolder = false;
        if (TicketScene* scene = park::ticketSceneIn(*w)) scene->gateOpening();
        w->destroy(taken.get());
      });
  park::CaptureWatch::hold(world(), touchedToTicketHolder, slip);
  t.setParent(nullptr);
}

}  // namespace game

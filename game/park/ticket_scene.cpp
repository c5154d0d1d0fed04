/*
 * Runs the ticket machine and the gate from one tap test per frame. A tap on the button issues a
 * ticket; a tap on the arm, or a call from another component, opens the gate. Opening starts the
 * swing and the arrow's growth and schedules the closing by its registered name. Closing undoes
 * both and, once the arm is back, makes it tappable again. Box colliders are the switches here: an
 * object whose collider is off takes no tap.
 */
#include "game/park/ticket_scene.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/event_journal.h"
#include "engine/tween/tweens.h"
#include "game/interactables/draggable_object_data.h"
#include "game/park/park_feedback.h"
#include "game/park/park_pointer.h"
#include "game/scenes/main_controller.h"

namespace game {
namespace {

constexpr std::string_view kLogTag = "park";
// Tickets and coins land on the area of the object of this name.
constexpr const char* kGroundName = "Ground";

}  // namespace

void TicketScene::describe(engine::TypeBuilder<TicketScene>& t) {
  // The names are what delayed calls go by: the string given to invoke in gateOpening must match
  // the one registered here.
  t.method("gateOpening", &TicketScene::gateOpening)
      .method("closingGate", &TicketScene::closingGate);
  engine::fields(t)
      .field("ticketBtn", &TicketScene::ticketBtn)
      .field("ticketHolder", &TicketScene::ticketHolder)
      .field("ticketPrefeb", &TicketScene::ticketPrefeb)
      .field("ticketList", &TicketScene::ticketList)
      .field("gate", &TicketScene::gate)
      .field("gateColor", &TicketScene::gateColor)
      .field("green", &TicketScene::green)
      .field("red", &TicketScene::red)
      .field("arrow", &TicketScene::arrow)
      .field("ticketSound", &TicketScene::ticketSound)
      .field("gateSound", &TicketScene::gateSound);
}

// Starts the button's endless pulse (-1 loops); each 0.8-second round begins again from the
// button's own colour. Without a button or a sprite there is no pulse, and the rest of the scene
// works as before.
void TicketScene::start() {
  engine::GameObject* button = ticketBtn.get();
  auto* sprite = button ? button->getComponent<engine::SpriteRenderer>() : nullptr;
  if (!sprite) return;
  engine::tween::color(
      *sprite, [sprite] { return sprite->color(); },
      [sprite](const engine::Color& c) { sprite->setColor(c); }, kPulseGrey, kPulseSeconds)
      .setLoops(-1, engine::LoopType::Restart);
}

void TicketScene::update() {
  // Set on every frame, ahead of the early return, so it applies whether or not there is a tap.
  engine::Screen::of(world()).setOrientation(engine::ScreenOrientation::LandscapeLeft);
  std::optional<engine::Vec3> tap = park::tapThisFrame(world());
  if (!tap) return;
  if (park::takesTap<engine::BoxCollider2D>(ticketBtn.get(), *tap)) issueTicket();
  // The same tap may also land on the arm: then it both issues a ticket and opens the gate.
  if (park::takesTap<engine::BoxCollider2D>(gate.get(), *tap)) {
    park::playButtonClick();
    // Taps on the arm are ignored from now until it is back at rest.
    enableCollider(gate, false);
    gateOpening();
  }
}

// Clears the outlet first, then makes the new ticket. One ticket leaves the list and at most one
// joins it per call, so a list that starts empty never holds more than one. The old ticket is
// pushed out even when the prefab or the outlet is missing and no new one follows.
void TicketScene::issueTicket() {
  park::playButtonClick();
  if (!ticketList.empty()) {
    // The ticket still waiting is pushed out: it drops to the floor and stays draggable there.
    if (engine::GameObject* waiting = ticketList.front().get()) {
      engine::tween::moveY(waiting->transform(), kFloorY, kDropSeconds)
          .setEase(engine::Ease::OutBounce);
    }
    // Removed even if its ticket no longer exists; in that case there is nothing to drop and just
    // the entry goes.
    ticketList.erase(ticketList.begin());
  }
  if (!ticketPrefeb || !ticketHolder) {
    engine::logWarning(kLogTag, "the ticket machine of \"" + gameObject().name() +
                                    "\" has no ticket or no outlet; no ticket comes out");
    return;
  }
  engine::GameObject* ticket = world().instantiate(
      *ticketPrefeb, ticketHolder->transform().position(), engine::Quat::identity());
  generatedTicket = ticket;
  engine::Transform& t = ticket->transform();
  // Measured from the outlet, where the ticket was just made: at y = 1.20 it slides to 1.15.
  engine::tween::moveY(t, t.position().y - kSlideOut, kSlideOutSeconds);
  ticketList.push_back(ticket);
  park::playEffect(ticketSound);
  engine::EventJournal::note(world(), ticket, "ticket issued");

  auto* data = ticket->getComponent<DraggableObjectData>();
  if (!data) return;  // a ticket that drags itself
  engine::GameObject* ground = world().find(kGroundName);
  auto* floor = ground ? ground->getComponent<engine::PolygonCollider2D>() : nullptr;
  if (!floor) {
    engine::logWarning(kLogTag,
                       "the park has no \"Ground\" area; a ticket let go in the air "
                       "stays where it is");
  }
  // Entry 0 of the areas is the floor. A prefab with areas {A, B} ends up with {floor, B}, and one
  // with none gets {floor}. Without a ground area the entry is still written, as none.
  if (data->arrayOfAreasWithCanCollide.empty()) {
    data->arrayOfAreasWithCanCollide.push_back(floor);
  } else {
    data->arrayOfAreasWithCanCollide[0] = floor;
  }
  auto* sprite = ticket->getComponent<engine::SpriteRenderer>();
  if (MainController* controller = MainController::instance.get(); controller && sprite) {
    controller->arrayOfObjectsToDrag.push_back(sprite);
  }
}

// Timeline of a single opening: arm and arrow finish moving at 1 s, closing starts at 3 s, the
// arrow is gone at 3.5 s, and the arm is at rest and tappable at 4 s.
void TicketScene::gateOpening() {
  engine::EventJournal::note(world(), this, "gateOpening");
  setLight(green);
  if (gate) engine::tween::rotate(gate->transform(), {0, 0, kOpenAngle}, kTurnSeconds);
  if (arrow) {
    // The tween may outlast this component, so its callback holds a Ref and checks it. The arrow
    // takes taps only once it is fully grown.
    engine::Ref<TicketScene> self = this;
    engine::tween::scale(arrow->transform(), engine::Vec3{1, 1, 1}, kArrowGrowSeconds)
        .onComplete([self] {
          if (self) self->enableCollider(self->arrow, true);
        });
  }
  // Every opening schedules a closing of its own; an earlier one still runs at its time.
  invoke("closingGate", kCloseAfterSeconds);
  park::playEffect(gateSound);
}

void TicketScene::closingGate() {
  engine::EventJournal::note(world(), this, "closingGate");
  // Switched off before the shrinking starts, so a half-shrunk arrow cannot be tapped.
  enableCollider(arrow, false);
  if (arrow) engine::tween::scale(arrow->transform(), engine::Vec3{0, 0, 1}, kArrowShrinkSeconds);
  setLight(red);
  if (gate) {
    engine::Ref<TicketScene> self = this;
    // The collider comes back at the end of the turn, not at its start, so a tap cannot open the
    // arm while it is still swinging shut.
    engine::tween::rotate(gate->transform(), {0, 0, 0}, kTurnSeconds).onComplete([self] {
      if (self) self->enableCollider(self->gate, true);
    });
  }
  park::playEffect(gateSound);
}

void TicketScene::setLight(const engine::Ref<engine::Sprite>& sprite) {
  engine::GameObject* light = gateColor.get();
  auto* renderer = light ? light->getComponent<engine::SpriteRenderer>() : nullptr;
  if (renderer) renderer->setSprite(sprite);
}

// A missing object or one without a box collider is passed over quietly, so callers need no checks
// of their own.
void TicketScene::enableCollider(const engine::Ref<engine::GameObject>& object, bool on) {
  engine::GameObject* o = object.get();
  auto* collider = o ? o->getComponent<engine::BoxCollider2D>() : nullptr;
  if (collider) collider->setEnabled(on);
}

}  // namespace game

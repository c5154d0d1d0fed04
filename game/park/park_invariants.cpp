/*
 * Gives the monkey player four rules to check and a list of sprite bounds to touch. Each check
 * looks up the park's components in the context's world, compares what they show with the state
 * they hold, and appends a failure for each breach without repairing anything. The flag and gate
 * checks wait for a settled context, since their rules are about rest; the coin and machine checks
 * judge whatever state they are called in.
 */
#include "game/park/park_invariants.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_path.h"
#include "engine/tween/tween_manager.h"
#include "game/interactables/draggable_object_data.h"
#include "game/invariants.h"
#include "game/park/coin_entery.h"
#include "game/park/dustbin.h"
#include "game/park/eat_object.h"
#include "game/park/jucier_machine.h"
#include "game/park/piggy_bank.h"
#include "game/park/ticket_holder.h"
#include "game/park/ticket_scene.h"
#include "game/scenes/main_controller.h"
#include "game/scenes/scene_state_saver.h"
#include "game/touch_targets.h"

namespace game {
namespace {

// Angles read back within this of a whole turn count as at rest.
constexpr float kAngleSlack = 0.01f;

void fail(std::vector<InvariantFailure>& failures, std::string_view rule,
          const engine::Component& c, const std::string& what) {
  failures.push_back({std::string(rule), engine::objectPath(c.gameObject()), what});
}

// A missing object or a missing sprite renderer reads as alpha 0, so callers treat "absent" and
// "invisible" alike.
float alphaOf(const engine::GameObject* o) {
  const auto* s = o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
  return s ? s->color().a : 0;
}

bool tweening(engine::World& world, const engine::Object& target) {
  return world.system<engine::TweenManager>().isTweening(target);
}

void checkFlags(const InvariantContext& context, std::string_view rule,
                std::vector<InvariantFailure>& failures) {
  if (!context.settled) return;
  struct Flag {
    const char* name;
    bool up;
  };
  // These flags belong to the classes and not to one component, so they are read without searching
  // the world, and a failure carries an empty object path.
  const Flag flags[] = {
      {"EatObject.touchedToAMouth", EatObject::touchedToAMouth},
      {"dustbin.touchedToTicketHolder", dustbin::touchedToTicketHolder},
      {"CoinEntery.touchedToCoinEntery", CoinEntery::touchedToCoinEntery},
      {"TicketHolder.touchedToTicketHolder", TicketHolder::touchedToTicketHolder}};
  for (const Flag& f : flags) {
    if (f.up) failures.push_back({std::string(rule), "", std::string(f.name) + " is still set"});
  }
}

void checkCoins(const InvariantContext& context, std::string_view rule,
                std::vector<InvariantFailure>& failures) {
  for (MainController* c : context.world.findObjectsOfType<MainController>()) {
    const SceneStateSaver* record = c->databaseObject.get();
    if (!record) continue;
    int coins = 0;
    for (const auto& s : c->arrayOfObjectsToDrag) {
      // Empty references and coins already being destroyed are left out, so a coin on its way out
      // of the scene does not count as in play.
      if (s && !s->isBeingDestroyed() && s->gameObject().compareTag(CoinEntery::kCoinTag)) ++coins;
    }
    // Only an excess is a breach. With coinsCounter at 3, four live coins fail, while two pass
    // because the others may have been spent.
    if (coins > record->coinsCounter) {
      fail(failures, rule, *c,
           std::to_string(coins) + " coins are in play but the piggy bank has given " +
               std::to_string(record->coinsCounter));
    }
  }
}

void checkGate(const InvariantContext& context, std::string_view rule,
               std::vector<InvariantFailure>& failures) {
  if (!context.settled) return;
  engine::World& world = context.world;
  for (TicketScene* g : world.findObjectsOfType<TicketScene>()) {
    // A pending closingGate call means the gate is still due to close, so its open pose is no
    // breach yet.
    if (g->isInvoking("closingGate")) continue;
    engine::GameObject* arm = g->gate.get();
    engine::GameObject* arrow = g->arrow.get();
    // An arm or arrow in mid-tween has in-between values that say nothing about where it will
    // rest, so the whole gate is skipped until both are still.
    if ((arm && tweening(world, arm->transform())) ||
        (arrow && tweening(world, arrow->transform()))) {
      continue;
    }
    if (arm) {
      float angle = arm->transform().eulerAngles().z;
      // A rest angle can read back just below a full turn, so the distance to 0 and to 360 are
      // both taken and the smaller one counts. 359.995 gives about 0.005 and passes; 5 gives 5 and
      // fails.
      if (std::min(std::abs(angle), std::abs(360 - angle)) > kAngleSlack) {
        fail(failures, rule, *g, "the arm rests at " + std::to_string(angle) + " degrees");
      }
      auto* armCollider = arm->getComponent<engine::BoxCollider2D>();
      // A closed gate takes its tap on the arm, so the arm's collider must be on while the
      // arrow's, checked below, must be off.
      if (armCollider && !armCollider->enabled()) fail(failures, rule, *g, "the arm takes no tap");
    }
    if (arrow) {
      auto* arrowCollider = arrow->getComponent<engine::BoxCollider2D>();
      if (arrowCollider && arrowCollider->enabled()) {
        fail(failures, rule, *g, "the arrow may be tapped though the gate is closed");
      }
      // The arrow is hidden by its scale, not by being inactive, and the comparison is exact: an x
      // scale other than 0 counts as showing.
      if (arrow->transform().localScale().x != 0) fail(failures, rule, *g, "the arrow shows");
    }
    engine::GameObject* light = g->gateColor.get();
    auto* lamp = light ? light->getComponent<engine::SpriteRenderer>() : nullptr;
    // Compares the sprite object itself, not its look, and only when the scene has assigned a red
    // one.
    if (lamp && g->red && lamp->sprite() != g->red.get()) {
      fail(failures, rule, *g, "the light is not red");
    }
  }
}

void checkMachines(const InvariantContext& context, std::string_view rule,
                   std::vector<InvariantFailure>& failures) {
  engine::World& world = context.world;
  for (jucierMachine* m : world.findObjectsOfType<jucierMachine>()) {
    // The stream is tied to its machine by name alone: the machine's own name with "s" added. If
    // no such object is found, the alpha reads 0 and the check passes, so renaming either one
    // silences it.
    engine::GameObject* stream = world.find(m->gameObject().name() + "s");
    if (alphaOf(stream) > 0 && !m->filling()) {
      fail(failures, rule, *m, "the juice runs with no glass filling");
    }
  }
  for (piggyBank* b : world.findObjectsOfType<piggyBank>()) {
    const float shown = alphaOf(b->coinOut.get());
    // Tested in both directions, so a hidden edge with a coin waiting fails just as a visible edge
    // without one does.
    if ((shown > 0) != b->coinWaiting()) {
      fail(failures, rule, *b,
           b->coinWaiting() ? "a coin waits but its edge is hidden"
                            : "the coin's edge shows with no coin waiting");
    }
  }
  for (CoinEntery* v : world.findObjectsOfType<CoinEntery>()) {
    for (const auto& item : v->items) {
      engine::GameObject* good = item.get();
      if (!good) continue;
      auto* data = good->getComponent<DraggableObjectData>();
      // Goods without drag data pass, since there is no permission to read.
      if (data && data->isAllow) {
        fail(failures, rule, *v, good->name() + " may be carried before it is bought");
      }
      auto* sprite = good->getComponent<engine::SpriteRenderer>();
      // The tween is looked up on the sprite renderer and not on the transform, so a good that is
      // merely moving is not taken for a blinking one.
      if (sprite && !v->choosing() && tweening(world, *sprite)) {
        fail(failures, rule, *v, good->name() + " blinks though nothing may be chosen");
      }
    }
  }
}

// What the park's controller picks by its picture (characters, props, tickets, coins, food,
// litter, glasses, goods), for the monkey to aim at.
void listedSprites(engine::World& world, std::vector<engine::Bounds>& out) {
  for (MainController* c : world.findObjectsOfType<MainController>()) {
    for (const auto& s : c->arrayOfObjectsToDrag) {
      // Only live, active objects are offered, as bounds taken at the moment of the call; the
      // caller has to ask again once things have moved.
      if (!s || s->isBeingDestroyed() || !s->gameObject().activeInHierarchy()) continue;
      out.push_back(s->bounds());
    }
  }
}

}  // namespace

void registerParkInvariants() {
  addTouchTargets("the park controller's draggable objects", listedSprites);
  addInvariant("no drop receiver's flag stays set at rest", checkFlags);
  addInvariant("coins in play never outnumber the coins given", checkCoins);
  addInvariant("the gate comes to rest closed", checkGate);
  addInvariant("the park's machines show what they do", checkMachines);
}

}  // namespace game

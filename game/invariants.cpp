/*
 * Keeps one ordered list of named checks and runs them in turn on a world, gathering what they
 * report in a single vector. The two engine checks walk the world through forEveryObject and
 * append to that vector, so failures from different rules stand side by side. They take part only
 * once registerEngineInvariants has added them.
 */
#include "game/invariants.h"

#include <cmath>
#include <utility>

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/scene/object_path.h"

namespace game {
namespace {

struct Rule {
  std::string name;
  InvariantCheck check;
};

std::vector<Rule>& rules() {
  // Created on first use, so a rule can be added even while other static objects are still being
  // set up.
  static std::vector<Rule> all;
  return all;
}

bool finite(const engine::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every object of the world, inactive ones and those kept across loads included, parents first.
template <class F>
void forEveryObject(engine::World& world, F&& f) {
  // Pushed in reverse, as children are below, so that the first comes off the stack first: roots A
  // and B, with A1 and A2 under A, are visited as A, A1, A2, B.
  std::vector<engine::Transform*> stack(world.roots().rbegin(), world.roots().rend());
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    // Its children are not pushed either, so the whole branch is left out.
    if (t->gameObject().isBeingDestroyed()) continue;
    f(t->gameObject());
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
}

// A list entry whose object was destroyed reads as none, but the list still counts it: code that
// walks the list (points, areas, saved objects) meets a hole where the scene had something.
void checkComponentLists(const InvariantContext& context, std::string_view rule,
                         std::vector<InvariantFailure>& failures) {
  forEveryObject(context.world, [&](engine::GameObject& go) {
    for (const auto& c : go.components()) {
      if (c->isBeingDestroyed()) continue;
      for (const auto& field : c->typeInfo().fields) {
        if (!field->references) continue;
        field->references(*c, [&](const engine::LifeBlock* block, int index) {
          // A negative index is not a list position and is passed over. A missing block is an
          // entry that refers to nothing, which is allowed; a block whose object is gone is the
          // failure.
          if (index < 0 || !block || block->object) return;
          failures.push_back({std::string(rule), engine::objectPath(go),
                              c->typeName() + "." + field->name + "[" + std::to_string(index) +
                                  "] holds an object destroyed since"});
        });
      }
    }
  });
}

void checkFiniteTransforms(const InvariantContext& context, std::string_view rule,
                           std::vector<InvariantFailure>& failures) {
  forEveryObject(context.world, [&](engine::GameObject& go) {
    const engine::Transform& t = go.transform();
    // The world position is tested too, because finite local values can still overflow when
    // combined through the parents.
    if (finite(t.localPosition()) && finite(t.localScale()) && finite(t.position())) return;
    failures.push_back(
        {std::string(rule), engine::objectPath(go), "position or scale is not a finite number"});
  });
}

}  // namespace

void addInvariant(std::string rule, InvariantCheck check) {
  for (Rule& r : rules()) {
    if (r.name == rule) {
      // Replaced in place, so the rule keeps its turn in the order.
      r.check = std::move(check);
      return;
    }
  }
  rules().push_back({std::move(rule), std::move(check)});
}

void removeInvariant(std::string_view rule) {
  std::erase_if(rules(), [&](const Rule& r) { return r.name == rule; });
}

std::vector<std::string> invariantNames() {
  std::vector<std::string> names;
  for (const Rule& r : rules()) names.push_back(r.name);
  return names;
}

std::vector<InvariantFailure> checkInvariants(const InvariantContext& context) {
  std::vector<InvariantFailure> failures;
  // A check must not add or remove rules, since that would change the list while it is being
  // walked.
  for (const Rule& r : rules()) r.check(context, r.name, failures);
  return failures;
}

void registerEngineInvariants() {
  addInvariant("no component list holds a destroyed object", checkComponentLists);
  addInvariant("every transform is finite", checkFiniteTransforms);
}

}  // namespace game

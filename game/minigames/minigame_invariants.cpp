#include "game/minigames/minigame_invariants.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_path.h"
#include "game/invariants.h"
#include "game/minigames/outline_piece_drag.h"

namespace game {
namespace {

// Float slack on positions compared with their places, in world units.
constexpr float kSlack = 1e-3f;

std::string format(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", double(v));
  return buf;
}
std::string format(engine::Vec3 v) {
  return "(" + format(v.x) + ", " + format(v.y) + ")";
}

void fail(std::vector<InvariantFailure>& failures, std::string_view rule,
          const engine::GameObject& o, std::string what) {
  failures.push_back({std::string(rule), engine::objectPath(o), std::move(what)});
}

// --- pieces -----------------------------------------------------------------------------------

void checkPieces(const InvariantContext& context, std::string_view rule,
                 std::vector<InvariantFailure>& failures) {
  if (!context.settled) return;
  engine::World& world = context.world;
  engine::Camera* camera = engine::Camera::main(world);
  for (engine::Transform* root : world.roots()) {
    engine::GameObject& piece = root->gameObject();
    if (!piece.activeInHierarchy() || piece.isBeingDestroyed()) continue;
    auto* sprite = piece.getComponent<engine::SpriteRenderer>();
    engine::GameObject* outline = world.find(piece.name() + "Shadow");
    if (!sprite || !outline || outline == &piece) continue;
    const engine::Vec3 at = piece.transform().position();
    if (!piece.getComponent<OutlinePieceDrag>()) {
      const engine::Vec3 place = outline->transform().position();
      if (engine::Vec3::distance(at, place) > kSlack)
        fail(failures, rule, piece,
             "locked at " + format(at) + ", its outline is at " + format(place));
      if (sprite->sortingOrder() != OutlinePieceDrag::kLockedOrder)
        fail(failures, rule, piece, "locked at order " + std::to_string(sprite->sortingOrder()));
      if (piece.getComponent<engine::BoxCollider2D>())
        fail(failures, rule, piece, "locked but still has its collider");
      continue;
    }
    auto* box = piece.getComponent<engine::BoxCollider2D>();
    if (!box || !box->enabled()) fail(failures, rule, piece, "loose with its collider off");
    if (sprite->sortingOrder() != OutlinePieceDrag::kReturnedOrder)
      fail(failures, rule, piece, "loose at order " + std::to_string(sprite->sortingOrder()));
    if (camera) {
      const engine::Vec3 c = camera->transform().position();
      if (std::abs(at.x - c.x) > camera->halfWidth() ||
          std::abs(at.y - c.y) > camera->orthographicSize())
        fail(failures, rule, piece, "loose out of sight at " + format(at));
    }
    if (at.z != 0) fail(failures, rule, piece, "at depth " + format(at.z));
  }
}

}  // namespace

void registerMinigameInvariants() {
  addInvariant("a game piece is locked on its outline or free to pick up", checkPieces);
}

}  // namespace game

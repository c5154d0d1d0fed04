/*
 * Deals the pieces over the slots once at the start and from then on only counts. A locked piece
 * calls dragComplete(), and after the sixth the delayed call arrives at loading(), which loads the
 * shop.
 */
#include "game/minigames/jigsaw.h"

#include <algorithm>
#include <string>

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/minigames/game_board.h"

namespace game {

void Jigsaw::describe(engine::TypeBuilder<Jigsaw>& t) {
  // loading is registered by name because game_board::pieceLockedIn() invokes it through the
  // string kLoadingMethod; the two have to agree.
  t.method("dragComplete", &Jigsaw::dragComplete).method("loading", &Jigsaw::loading);
  engine::fields(t)
      .field("pos", &Jigsaw::pos)
      .field("parts", &Jigsaw::parts)
      .field("hitPS", &Jigsaw::hitPS)
      .field("fireworkPS", &Jigsaw::fireworkPS)
      .field("rateus", &Jigsaw::rateus);
}

// With n = 3, draws of 2, 2, 0, 1 give {2, 0, 1}. An n of zero or less gives an empty order; the
// max() keeps a negative n from turning into a huge vector size.
std::vector<int> Jigsaw::shuffleByRejection(engine::Random& random, int n) {
  std::vector<int> order;
  std::vector<bool> drawn(size_t(std::max(n, 0)), false);
  while (int(order.size()) < n) {
    const int v = random.range(0, n);
    if (drawn[size_t(v)]) continue;
    drawn[size_t(v)] = true;
    order.push_back(v);
  }
  return order;
}

void Jigsaw::start() {
  game_board::setUpCamera(world());
  if (pos.size() != size_t(kPieces) || parts.size() != size_t(kPieces)) {
    // A board that cannot be dealt is left as the scene lays it out.
    engine::logError("minigames", "the jigsaw needs " + std::to_string(kPieces) +
                                      " slots and pieces; it has " + std::to_string(pos.size()) +
                                      " slots and " + std::to_string(parts.size()) + " pieces");
    return;
  }
  const std::vector<int> order = shuffleByRejection(world().random(), kPieces);
  for (int j = 0; j < kPieces; ++j) {
    // order[j] is the piece that goes to slot j: an order starting 4, 1 puts parts[4] at pos[0]
    // and parts[1] at pos[1].
    engine::GameObject* piece = parts[size_t(order[size_t(j)])].get();
    engine::GameObject* slot = pos[size_t(j)].get();
    if (piece && slot) piece->transform().setPosition(slot->transform().position());
  }
}

void Jigsaw::update() {
  game_board::keepLandscape(world());
}

void Jigsaw::dragComplete() {
  game_board::pieceLockedIn(*this, count, kPieces);
}

void Jigsaw::loading() {
  game_board::loadShop(world());
}

}  // namespace game

#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"

namespace game {

// The jigsaw's board, on the object named "Jigsaw": it deals the six pieces out over the six
// start slots in a random order, counts the pieces that lock onto their outlines, and leads back
// to the shop a second after the last one.
class Jigsaw : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Jigsaw";
  static void describe(engine::TypeBuilder<Jigsaw>& t);

  static constexpr std::string_view kBoardName = "Jigsaw";
  static constexpr int kPieces = 6;

  std::vector<engine::Ref<engine::GameObject>> pos;
  std::vector<engine::Ref<engine::GameObject>> parts;
  engine::Ref<engine::ParticleSystem> hitPS;
  engine::Ref<engine::ParticleSystem> fireworkPS;
  engine::Ref<engine::GameObject> rateus;

  // An order of 0 .. n-1: values drawn uniformly from 0 .. n-1, each one already drawn thrown
  // back, until all n are in, in the order drawn.
  static std::vector<int> shuffleByRejection(engine::Random& random, int n);

  // A piece has locked onto its outline.
  void dragComplete();
  // Back to the shop; called by the delayed call a second after the last piece.
  void loading();

  int placed() const { return count; }

 protected:
  void start() override;
  void update() override;

 private:
  int count = 0;
};

}  // namespace game

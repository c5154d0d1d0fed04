#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace game {

// The shape-matching board, on the object named "Maching": the four shapes start where the
// scene puts them; it counts the ones that lock onto their outlines and leads back to the shop
// a second after the last one.
class MachingShapes : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MachingShapes";
  static void describe(engine::TypeBuilder<MachingShapes>& t);

  static constexpr std::string_view kBoardName = "Maching";
  static constexpr int kShapes = 4;

  engine::Ref<engine::ParticleSystem> hitPS;
  engine::Ref<engine::ParticleSystem> fireworkPS;

  void dragComplete();
  void loading();

  int placed() const { return count; }

 protected:
  void start() override;
  void update() override;

 private:
  int count = 0;
};

}  // namespace game

#pragma once

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"

namespace game {

// A juice machine. A glass set on its glass point (the machine's first child) fills while a
// coin lies on its coin point (the first child of CoinPlace): the stream (the object named after
// the machine followed by "s") shows and the juice (the glass's first child) grows until it is
// full. A full glass stays full; the coin is not used up.
class jucierMachine : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "jucierMachine";
  static void describe(engine::TypeBuilder<jucierMachine>& t);

  // The juice grows this much a second, on both axes, up to a height scale of 1.
  static constexpr float kFillPerSecond = 0.5f;

  // The juice picture put into a glass set on the machine.
  engine::Ref<engine::Sprite> GlassFill;
  engine::Ref<engine::Transform> CoinPlace;
  // Optional: a looping pour, playing while the stream shows.
  engine::Ref<engine::AudioSource> pourSource;

  bool filling() const { return isFilling; }

 protected:
  void start() override;
  void update() override;

 private:
  engine::Transform* glassPoint() const;
  engine::Transform* coinPoint() const;
  void showStream(bool shown);

  bool isFilling = false;
  engine::Ref<engine::GameObject> glass;
  bool hasChild = false;
  bool isCoinEntered = false;
  engine::Ref<engine::GameObject> stream;
};

}  // namespace game

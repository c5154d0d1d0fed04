#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

// The park's piggy bank. A tap on it makes a coin, which waits with its edge sticking out of the
// slot; a tap on that edge hands the coin out under the finger. The bank counts every coin it
// gives (in the shared per-scene record, for as long as the app runs) and, each time its scene
// starts, puts that many coins out at once.
class piggyBank : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "piggyBank";
  static void describe(engine::TypeBuilder<piggyBank>& t);

  // The most coins put out when the scene starts, whatever the count says: a count that grew
  // past this (or a damaged record) would otherwise stall the scene's first frame.
  static constexpr int kMostCoinsAtStart = 500;

  // The coin's edge in the slot: shown while a coin waits, hidden otherwise.
  engine::Ref<engine::GameObject> coinOut;
  // The coin; it carries drag data, so the scene controller carries it.
  engine::Ref<engine::GameObject> coinToBeGenerated;
  // Where new coins appear.
  engine::Ref<engine::Transform> pos;
  // Optional: a coin popping up in the slot.
  engine::Ref<engine::AudioClip> coinSound;

  bool coinWaiting() const { return isCoinOut; }

 protected:
  void start() override;
  void update() override;

 private:
  engine::GameObject* makeCoin();
  void showCoinOut(bool shown);

  bool isCoinOut = false;
  engine::Ref<engine::GameObject> coinGenerated;
};

}  // namespace game

#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

// The shop's game signs: a tap on one leads to its game, and the back sign to the park. Each
// sign is tested against its own 2D box collider; taps count only while the scene controller
// carries nothing, so a toy let go over a sign does not open a game.
class ShopScene : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ShopScene";
  static void describe(engine::TypeBuilder<ShopScene>& t);

  static constexpr std::string_view kParkScene = "3.Park";
  static constexpr std::string_view kMatchingScene = "12.MachingGame";
  static constexpr std::string_view kJigsawScene = "11.Jigsaw";
  // Followed by the digit of one of the two mazes, drawn at random.
  static constexpr std::string_view kMazeScenePrefix = "13.MazeGame ";
  static constexpr int kMazeCount = 2;

  engine::Ref<engine::GameObject> backbtn;
  engine::Ref<engine::GameObject> MachineGame;
  engine::Ref<engine::GameObject> JigSaw;
  engine::Ref<engine::GameObject> MazeGame;

  // Counts one more chance to show an advert on the way out.
  void showingAdd();

 protected:
  void update() override;
};

}  // namespace game

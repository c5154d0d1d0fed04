#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The horse carousel: three horses on poles slide along one loop of four legs, each leg one
// tween of the pole's local x lasting kLegSeconds whatever its length. From leg to leg the
// pole, its horse and the character seated on it take new drawing orders, so the horses pass
// behind one another on the far side and in front on the near side. The blinking play button
// starts (or resumes) the ride and its music; the blinking stop button pauses both where they
// are.
class HorseRide : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "HorseRide";
  static void describe(engine::TypeBuilder<HorseRide>& t);

  static constexpr float kLegSeconds = 2;
  // A button blinks by fading to grey over this long, again and again from white.
  static constexpr float kBlinkSeconds = 0.8f;
  static constexpr std::string_view kRideSound = "HorseRideSound";
  static constexpr std::string_view kRidesScene = "5.Swings";

  // One leg of the loop: where the pole's local x ends, and the drawing orders of the pole's
  // sprite, its horse's sprite and the seated character while the pole travels it.
  struct Leg {
    float to;
    int pole;
    int horse;
    int character;
  };
  // Legs 1 and 2 are the far side (behind), 3 and 4 the near side; the loop goes on from leg 4
  // to leg 1 and starts at leg 4's end, local x 1.087.
  static constexpr std::array<Leg, 4> kLegs{
      {{-0.174f, 0, 1, 2}, {-1.121f, 1, 2, 3}, {-0.174f, 20, 21, 22}, {1.087f, 12, 13, 14}}};
  // The horse pictures face left; on the legs that go right (the near side) they are drawn
  // mirrored, so no horse runs backwards.
  static constexpr bool facesRightOn(int leg) {
    return kLegs[size_t(leg)].to > kLegs[size_t((leg + 3) % 4)].to;
  }
  // The leg (index into kLegs) each horse starts on at the first play.
  static constexpr std::array<int, 3> kFirstLegs{3, 0, 2};

  engine::Ref<engine::GameObject> piller1;
  engine::Ref<engine::GameObject> piller2;
  engine::Ref<engine::GameObject> piller3;
  engine::Ref<engine::GameObject> playbtn;
  engine::Ref<engine::GameObject> stopbtn;
  engine::Ref<engine::GameObject> text;
  engine::Ref<engine::GameObject> PlacingArea1;
  engine::Ref<engine::GameObject> PlacingArea2;
  engine::Ref<engine::GameObject> PlacingArea3;
  engine::Ref<engine::Sprite> Play;
  engine::Ref<engine::Sprite> Pause;

  void RideHorse1() { ride(0, kFirstLegs[0]); }
  void RideHorse2() { ride(1, kFirstLegs[1]); }
  void RideHorse3() { ride(2, kFirstLegs[2]); }
  // Re-sorts the seated character in the layer "Default" from `order` on.
  void changeMySortingOrder(engine::Transform* character, int order);
  void BackBtnFunc();

  bool played() const { return isPlayed; }
  // The horses are moving: played and not stopped since.
  bool running() const { return isRunning; }

 protected:
  void start() override;
  void update() override;

 private:
  engine::GameObject* pole(int horse) const;
  engine::GameObject* area(int horse) const;
  // Starts horse `horse` (0..2) on leg `leg` from wherever its pole stands.
  void ride(int horse, int leg);
  // The pole has finished `leg`: the next leg's orders, then the next leg.
  void legEnded(int horse, int leg);
  void pressPlay();
  void pressStop();
  // Starts a button blinking afresh; a blink paused earlier on it is dropped, so a child
  // pressing play and stop all day leaves one blink per button, not one per press.
  void blink(engine::GameObject& button);
  // Stops a button's blink and shows it plain white.
  void stopBlinking(engine::GameObject& button);
  void setButtonLive(engine::GameObject* button, bool live);

  bool isPlayed = false;
  bool isRunning = false;
};

}  // namespace game

#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace game {

// A task for grown-ups before anything leaves the game: four different numbers from one to
// nine are spoken and written out as words ("seven, two, five, one"), and must be touched in
// that order on a keypad of nine. A child who cannot read, tapping at random, passes about once
// in ten thousand tries, and a wrong number ends the try; the numbers are new every time.
// Leaving (the cross, the back key, a wrong number, the scene going away) opens nothing.
// The scene below takes no new touches while the gate is up. Made in code, over any scene.
class ParentalGate : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ParentalGate";
  static void describe(engine::TypeBuilder<ParentalGate>& t);

  static constexpr int kNumbers = 4;
  // Above the scenes and above an advert card.
  static constexpr int kSortingOrder = 30000;
  // Canvas units of the 1280 x 800 screen: every key is well beyond the 64 px a child's target
  // needs, and a grown-up's thumb finds it at once.
  static constexpr float kKeySide = 120;
  static constexpr float kKeyGap = 24;
  static constexpr float kCornerButtonSide = 96;
  // Silence between two spoken words, so each number stands apart.
  static constexpr float kPauseBetweenWords = 0.3f;  // seconds of real time

  using Passed = std::function<void()>;

  // Puts a gate up with a fresh task and speaks it; `passed` runs once, after the gate has
  // gone, when a grown-up gets the numbers right.
  static ParentalGate* ask(engine::World& world, Passed passed);
  // The gate that is up, if any.
  static ParentalGate* current(engine::World& world);

  // The numbers to touch, in order.
  const std::vector<int>& task() const { return task_; }
  // How many of them have been touched so far.
  int entered() const { return entered_; }
  // "Touch the numbers: seven, two, five, one".
  std::string prompt() const;

  // A key of the keypad.
  void press(int number);
  // The cross or the back key.
  void leave();
  // Says the task again (the speaker button).
  void speak();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  engine::Routine speech();
  void end(bool passed);
  void showProgress();

  std::vector<int> task_;
  int entered_ = 0;
  Passed passed_;
  std::vector<engine::Ref<engine::Image>> progress_;
  engine::RoutineId speaking_ = 0;
  bool ended_ = false;
};

}  // namespace game

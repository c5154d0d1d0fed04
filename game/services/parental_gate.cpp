/*
 * Runs a modal keypad that asks for numbers in a set order and calls back only when all of them
 * arrive correctly. ask() draws the task, lays out the interface and starts the speech. The keys
 * then feed press(), which either advances entered_ or closes the gate, while the cross and the
 * back key close it through leave(). Both ways meet in end(), which sets ended_; from then on
 * press(), leave() and speak() do nothing.
 */
#include "game/services/parental_gate.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/asset_store.h"
#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/services/overlay_ui.h"

namespace game {
namespace {

// Indexed by the number itself; tasks draw from 1 to 9, so "zero" only keeps the others in place.
constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                  "five", "six", "seven", "eight", "nine"};
constexpr engine::Color kBackdrop{0.08f, 0.1f, 0.2f, 0.88f};
constexpr engine::Color kPanel{1, 0.97f, 0.9f, 1};
constexpr engine::Color kInk{0.2f, 0.2f, 0.25f, 1};
constexpr engine::Color kDotEmpty{0.8f, 0.8f, 0.8f, 1};
constexpr engine::Color kDotFull{0.2f, 0.65f, 0.3f, 1};
constexpr float kPanelWidth = 1000;
constexpr float kPanelHeight = 720;
// Centre of the keypad's middle key, from the panel's centre.
constexpr engine::Vec2 kKeypadCentre{0, -120};

engine::Ref<engine::AudioClip> clip(const std::string& name) {
  std::string error;
  auto* c =
      engine::AssetStore::instance().load<engine::AudioClip>("sounds/" + name + ".wav", error);
  if (!c) engine::logWarning("gate", "gate: cannot say \"" + name + "\": " + error);
  return c;
}

}  // namespace

void ParentalGate::describe(engine::TypeBuilder<ParentalGate>& t) {
  t.method("leave", &ParentalGate::leave).method("speak", &ParentalGate::speak);
}

// A gate that has ended no longer counts, even if its object can still be found in the world.
ParentalGate* ParentalGate::current(engine::World& world) {
  for (ParentalGate* gate : world.findObjectsOfType<ParentalGate>()) {
    if (!gate->ended_ && !gate->isBeingDestroyed()) return gate;
  }
  return nullptr;
}

std::string ParentalGate::prompt() const {
  std::string text = "Touch the numbers: ";
  for (size_t i = 0; i < task_.size(); ++i) {
    if (i > 0) text += ", ";
    text += kWords[task_[i]];
  }
  return text;
}

ParentalGate* ParentalGate::ask(engine::World& world, Passed passed) {
  engine::GameObject* root = makeOverlayCanvas(world, "ParentalGate", kSortingOrder);
  root->addComponent<engine::AudioSource>()->playOnAwake = false;
  auto* gate = root->addComponent<ParentalGate>();
  gate->passed_ = std::move(passed);
  // Four different numbers, so that no key is pressed twice in a row by a bouncing finger.
  std::vector<int> pool{1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < kNumbers; ++i) {
    // Erasing each drawn number keeps the task free of repeats. A pick of 6 from the full pool
    // takes 7; a second pick of 6 then takes 8.
    const int pick = world.random().range(0, int(pool.size()));
    gate->task_.push_back(pool[size_t(pick)]);
    pool.erase(pool.begin() + pick);
  }

  // The backdrop catches every press that misses the panel: nothing below is pressed through.
  engine::GameObject* backdrop = makeFullRect(*root, "Backdrop");
  addOverlayImage(*backdrop, kBackdrop);
  engine::GameObject* panel =
      makeOverlayRect(*backdrop, "Panel", {0, 0}, {kPanelWidth, kPanelHeight});
  addOverlayImage(*panel, kPanel);
  addOverlayText(*makeOverlayRect(*panel, "Title", {0, 300}, {700, 60}), "For grown-ups", 44, kInk);
  addOverlayText(*makeOverlayRect(*panel, "Prompt", {0, 228}, {900, 50}), gate->prompt(), 34, kInk);
  for (int i = 0; i < kNumbers; ++i) {
    // The dots sit at x = -84, -28, 28 and 84, centred on the panel; the start of -84 holds for
    // four numbers only.
    engine::GameObject* dot = makeOverlayRect(*panel, "Progress" + std::to_string(i + 1),
                                              {-84 + 56 * float(i), 160}, {32, 32});
    gate->progress_.push_back(addOverlayImage(*dot, kDotEmpty));
  }
  // The handlers test this reference before use, so a press that comes after the gate is gone does
  // nothing.
  const engine::Ref<ParentalGate> self(gate);
  for (int n = 1; n <= 9; ++n) {
    const int row = (n - 1) / 3;  // 1 2 3 on top, as on a telephone
    const int column = (n - 1) % 3;
    // Keys stand 144 apart, 120 for the key and 24 for the gap. Key 1 is row 0, column 0 and sits
    // at (-144, 24); key 6 is row 1, column 2 and sits at (144, -120).
    const engine::Vec2 at{kKeypadCentre.x + float(column - 1) * (kKeySide + kKeyGap),
                          kKeypadCentre.y - float(row - 1) * (kKeySide + kKeyGap)};
    makeOverlayButton(*panel, "Key" + std::to_string(n), at, kKeySide, "art/button_round.svg",
                      std::to_string(n), 60, gate, [self, n] {
                        if (self) self->press(n);
                      });
  }
  // Keeps 20 units between button and panel edge: x = 500 - 20 - 48 = 432 and y = 360 - 20 - 48 =
  // 292. The speaker button mirrors x.
  const float cornerX = kPanelWidth / 2 - 20 - kCornerButtonSide / 2;
  const float cornerY = kPanelHeight / 2 - 20 - kCornerButtonSide / 2;
  makeOverlayButton(*panel, "Close", {cornerX, cornerY}, kCornerButtonSide, "art/button_close.svg",
                    "", 0, gate, [self] {
                      if (self) self->leave();
                    });
  makeOverlayButton(*panel, "Speak", {-cornerX, cornerY}, kCornerButtonSide, "art/button_speak.svg",
                    "", 0, gate, [self] {
                      if (self) self->speak();
                    });
  engine::logInfo("gate", "gate: asked");
  gate->speak();
  return gate;
}

void ParentalGate::onEnable() {
  world().system<engine::Input>().capture(*this);
}

void ParentalGate::onDisable() {
  world().system<engine::Input>().release(*this);
}

void ParentalGate::update() {
  const auto& input = world().system<engine::Input>();
  const engine::Input::ModalRead all(input);
  if (input.backDown()) leave();
}

void ParentalGate::speak() {
  if (ended_) return;
  // Asking again restarts the words from the first one instead of laying a second voice over the
  // one still running.
  if (speaking_ != 0) stopRoutine(speaking_);
  speaking_ = startRoutine(speech());
}

engine::Routine ParentalGate::speech() {
  auto* source = getComponent<engine::AudioSource>();
  std::vector<std::string> words{"gate_intro"};
  for (int n : task_) words.push_back("gate_" + std::to_string(n));
  for (const std::string& word : words) {
    engine::Ref<engine::AudioClip> c = clip(word);
    // A word whose clip did not load is skipped without a pause. A clip that gives no length
    // counts as 0.6 s, so the next word follows after 0.9 s.
    if (!c || !source) continue;
    source->clip = c;
    source->play();
    // Real time: the gate may be up while the game stands still.
    co_await engine::waitRealSeconds(c->lengthSeconds().value_or(0.6f) + kPauseBetweenWords);
  }
  // Zero means that no speech is running, so the next speak() has nothing to stop.
  speaking_ = 0;
}

// With the task 7, 2, 5, 1, pressing 7 raises entered_ to 1 and fills the first dot; pressing 5
// next does not match task_[1], which is 2, and ends the gate at once.
void ParentalGate::press(int number) {
  if (ended_) return;
  if (entered_ < int(task_.size()) && task_[size_t(entered_)] == number) {
    ++entered_;
    showProgress();
    if (entered_ == int(task_.size())) end(true);
    return;
  }
  engine::logInfo("gate", "gate: wrong number; nothing opened");
  end(false);
}

void ParentalGate::leave() {
  if (ended_) return;
  engine::logInfo("gate", "gate: left; nothing opened");
  end(false);
}

void ParentalGate::showProgress() {
  for (size_t i = 0; i < progress_.size(); ++i) {
    if (progress_[i]) progress_[i]->color = int(i) < entered_ ? kDotFull : kDotEmpty;
  }
}

void ParentalGate::end(bool passed) {
  ended_ = true;
  if (auto* source = getComponent<engine::AudioSource>()) source->stop();
  world().destroy(&gameObject());
  if (passed) {
    engine::logInfo("gate", "gate: passed");
    // The callback is moved to a local and the member cleared before the call, so it cannot run
    // twice. As ended_ is already set, current() skips this gate while the callback runs.
    Passed then = std::move(passed_);
    passed_ = nullptr;
    if (then) then();
  }
}

}  // namespace game

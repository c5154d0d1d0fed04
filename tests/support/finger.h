#pragma once

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/vec.h"

namespace testing_support {

// A finger on the screen, fed through the engine's input service as the window feeds it: each
// call is one frame. Points are screen pixels from the bottom-left.
class Finger {
 public:
  static constexpr float kFrame = 1.0f / 60;

  explicit Finger(engine::World& world, int id = 0) : world_(world), id_(id) {}

  void down(engine::Vec2 px) {
    at_ = px;
    frame([&](engine::Input& in) { in.touchDown(id_, px); });
  }
  void moveTo(engine::Vec2 px) {
    at_ = px;
    frame([&](engine::Input& in) { in.touchMove(id_, px); });
  }
  void up() {
    frame([&](engine::Input& in) { in.touchUp(id_, at_); });
  }
  // Down at `from`, `moves` even steps to `to`, up.
  void drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    down(from);
    for (int i = 1; i <= moves; ++i) moveTo(from + (to - from) * (float(i) / float(moves)));
    up();
  }

 private:
  template <class Feed>
  void frame(Feed&& feed) {
    auto& input = world_.system<engine::Input>();
    input.beginFrame();
    feed(input);
    world_.step(kFrame);
  }

  engine::World& world_;
  int id_;
  engine::Vec2 at_;
};

}  // namespace testing_support

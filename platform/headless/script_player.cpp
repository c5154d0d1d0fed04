#include "platform/headless/script_player.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace platform {
namespace {
// The scripted finger is the first finger on the screen.
constexpr int kFinger = 0;
}  // namespace

ScriptPlayer::ScriptPlayer(engine::World& world, std::vector<ScriptStep> steps, float frameDelta)
    : world_(world), steps_(std::move(steps)), loop_(world, frameDelta) {}

engine::Vec2 ScriptPlayer::screenPoint(const ScriptStep& s) const {
  if (!s.worldPoint) return s.point;
  engine::Camera* camera = engine::Camera::main(world_);
  if (!camera) return s.point;
  engine::Vec3 p = camera->worldToScreenPoint({s.point.x, s.point.y, 0});
  return {p.x, p.y};
}

void ScriptPlayer::playAll(float extraSeconds, const FrameHook& afterFrame) {
  auto& input = world_.system<engine::Input>();
  using Kind = ScriptStep::Kind;
  for (const ScriptStep& s : steps_) {
    switch (s.kind) {
      case Kind::Wait:
        loop_.runFor(s.seconds, afterFrame);
        continue;
      case Kind::Down:
        input.beginFrame();
        if (fingerDown_) input.touchUp(kFinger, fingerAt_);
        fingerAt_ = screenPoint(s);
        input.touchDown(kFinger, fingerAt_);
        fingerDown_ = true;
        break;
      case Kind::Move:
        input.beginFrame();
        fingerAt_ = screenPoint(s);
        if (fingerDown_) input.touchMove(kFinger, fingerAt_);
        break;
      case Kind::Up:
        input.beginFrame();
        if (fingerDown_) input.touchUp(kFinger, fingerAt_);
        fingerDown_ = false;
        break;
      case Kind::Tap:
        input.beginFrame();
        fingerAt_ = screenPoint(s);
        input.touchDown(kFinger, fingerAt_);
        loop_.stepFrames(1, afterFrame);
        input.beginFrame();
        input.touchUp(kFinger, fingerAt_);
        fingerDown_ = false;
        break;
      case Kind::Back:
        input.beginFrame();
        input.key(engine::KeyCode::Escape, true);
        loop_.stepFrames(1, afterFrame);
        input.beginFrame();
        input.key(engine::KeyCode::Escape, false);
        break;
    }
    loop_.stepFrames(1, afterFrame);
  }
  loop_.runFor(extraSeconds, afterFrame);
}

}  // namespace platform

#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"

namespace game {

// Draws a thread (a cord, a string) as a line through a chain of points, redrawn every frame
// from where the points are. It sits on the thread template that an attacher copies; the
// attacher pins the first point and drags the last one.
class ThreadRenderer : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ThreadRenderer";
  static void describe(engine::TypeBuilder<ThreadRenderer>& t);

  // The thread's points in order; the line passes through them.
  std::vector<engine::Ref<engine::Transform>> arrayOfThreadPoints;

  engine::LineRenderer* line() const { return myThreadRenderer.get(); }

 protected:
  void start() override;
  // After everything that moves the points this frame.
  void lateUpdate() override;

 private:
  engine::Ref<engine::LineRenderer> myThreadRenderer;
  int length = 0;  // number of points, taken before the first frame
};

}  // namespace game

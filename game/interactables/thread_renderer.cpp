/*
 * Copies the positions of a chain of points into a line renderer in every late update. start fixes
 * the number of positions from the list, and lateUpdate then writes position i from point i, so
 * the list must not become shorter after start.
 */
#include "game/interactables/thread_renderer.h"

#include "engine/core/field.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void ThreadRenderer::describe(engine::TypeBuilder<ThreadRenderer>& t) {
  engine::fields(t).field("arrayOfThreadPoints", &ThreadRenderer::arrayOfThreadPoints);
}

void ThreadRenderer::start() {
  myThreadRenderer = getComponent<engine::LineRenderer>();
  length = int(arrayOfThreadPoints.size());
  if (!myThreadRenderer) {
    engine::logWarning("interactables",
                       "ThreadRenderer \"" + gameObject().name() + "\" has no line to draw on");
    // Without a line, length is still set, but lateUpdate returns at once.
    return;
  }
  myThreadRenderer->setPositionCount(length);
}

void ThreadRenderer::lateUpdate() {
  if (!myThreadRenderer) return;
  for (int i = 0; i < length; ++i) {
    // A point destroyed since start keeps the line where it last was.
    if (engine::Transform* point = arrayOfThreadPoints[size_t(i)].get()) {
      myThreadRenderer->setPosition(i, point->position());
    }
  }
}

}  // namespace game

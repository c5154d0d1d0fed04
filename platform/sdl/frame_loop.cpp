#include "platform/sdl/frame_loop.h"

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
  std::function<bool()> frame;
  std::function<void()> atEnd;
  std::function<void()> whenHidden;
};

void browserFrame(void* data) {
  auto& loop = *static_cast<BrowserLoop*>(data);
  if (loop.frame()) return;
  emscripten_cancel_main_loop();
  if (loop.atEnd) loop.atEnd();
}

EM_BOOL pageVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  auto& loop = *static_cast<BrowserLoop*>(data);
  if (event->hidden && loop.whenHidden) loop.whenHidden();
  return EM_FALSE;
}

const char* pageLeaving(int, const void*, void* data) {
  auto& loop = *static_cast<BrowserLoop*>(data);
  if (loop.whenHidden) loop.whenHidden();
  return nullptr;  // never asks the visitor to stay
}

}  // namespace

void runFrameLoop(std::function<bool()> frame, std::function<void()> atEnd,
                  std::function<void()> whenHidden) {
  // Kept for the page's lifetime: the callbacks run long after this call has returned.
  auto* loop = new BrowserLoop{std::move(frame), std::move(atEnd), std::move(whenHidden)};
  emscripten_set_visibilitychange_callback(loop, EM_FALSE, pageVisibility);
  emscripten_set_beforeunload_callback(loop, pageLeaving);
  // No "infinite loop" unwinding: the caller's frame returns normally, so what it owns must
  // outlive it (see app/window_run.cpp).
  emscripten_set_main_loop_arg(browserFrame, loop, 0, 0);
}

bool framesPacedByHost() {
  return true;
}

void firstFrameShown() {
  EM_ASM({
    if (Module.firstFrameShown) Module.firstFrameShown();
  });
}
#else
void runFrameLoop(std::function<bool()> frame, std::function<void()> atEnd, std::function<void()>) {
  // The desktop's own events (entering the background) reach the frame itself.
  while (frame()) {
  }
  if (atEnd) atEnd();
}

bool framesPacedByHost() {
  return false;
}

void firstFrameShown() {}
#endif

}  // namespace platform

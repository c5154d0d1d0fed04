#pragma once

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_draw_list.h"
#include "platform/sdl/frame_view.h"

namespace platform {

// Remembers what the last shown frame drew, so that a window can leave an unchanged screen as
// it is instead of drawing the same picture again sixty times a second (a tablet's battery).
// "The same" is everything the renderer reads: the camera, each world quad with its picture,
// the screen items, the user interface and where the game area sits. Anything that moves,
// fades, animates or is added shows up as a difference, whatever made it.
class FrameMemory {
 public:
  // True when this frame draws anything other than the remembered one (always, the first time
  // and after forget()); the frame is remembered either way.
  bool changed(const engine::DrawList& list, const engine::UiDrawList& ui, const FrameView& view);
  // The next frame counts as changed: what is shown may be gone (the window was uncovered, the
  // renderer lost its textures, something else drew into the target).
  void forget() { known_ = false; }

 private:
  bool same(const engine::DrawList& list, const engine::UiDrawList& ui,
            const FrameView& view) const;

  bool known_ = false;
  engine::DrawList list_;
  // The picture each remembered item showed (world items, then user-interface items): a
  // picture made at run time and released can leave its sprite's address to the next one.
  std::vector<std::string> pictures_;
  engine::UiDrawList ui_;
  FrameView view_;
};

}  // namespace platform

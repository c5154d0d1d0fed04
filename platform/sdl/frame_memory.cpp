/*
 * Decides whether a frame would look different from the one remembered last. changed() asks
 * same(), which compares view, camera, world quads, screen items and user-interface items first
 * and the picture paths last. On a difference the lists are copied in and the path list is
 * rebuilt. Both steps walk the items through forEachPicture, so a stored path and the path it is
 * compared with share an index.
 */
#include "platform/sdl/frame_memory.h"

#include <algorithm>

#include "engine/render/sprite.h"

namespace platform {
namespace {

bool sameCamera(const std::optional<engine::CameraView>& a,
                const std::optional<engine::CameraView>& b) {
  // Two frames without a camera match; a camera on one side alone is a difference, and values are
  // read below only when both exist.
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->position == b->position && a->orthographicSize == b->orthographicSize &&
         a->aspect == b->aspect && a->backgroundColor == b->backgroundColor;
}

// Depth only sorts (the camera is orthographic), and the order is compared item by item.
bool sameQuad(const engine::Quad& a, const engine::Quad& b) {
  for (size_t k = 0; k < a.corners.size(); ++k) {
    if (a.corners[k].x != b.corners[k].x || a.corners[k].y != b.corners[k].y) return false;
  }
  return a.uv == b.uv && a.color == b.color;
}

// The renderer reads an item's kind (sliced pieces keep whole texels), picture and quads; the
// rest of it (its source, sort key, transform) only led to those.
bool sameWorld(const engine::DrawList& a, const engine::DrawList& b) {
  if (a.items.size() != b.items.size()) return false;
  for (size_t i = 0; i < a.items.size(); ++i) {
    const engine::DrawItem& x = a.items[i];
    const engine::DrawItem& y = b.items[i];
    // Equal quad counts are needed before std::equal below, which takes the length of the second
    // range from the first. firstQuad may differ, since the quads it points to are what counts.
    if (x.kind != y.kind || x.sprite != y.sprite || x.quadCount != y.quadCount) return false;
    // An item whose quads run past the end of its list cannot be compared, so the frame counts as
    // different. With firstQuad 8, quadCount 4 and 10 quads, 12 > 10 returns false.
    if (size_t(x.firstQuad) + x.quadCount > a.quads.size() ||
        size_t(y.firstQuad) + y.quadCount > b.quads.size()) {
      return false;
    }
    if (!std::equal(a.quads.begin() + x.firstQuad, a.quads.begin() + x.firstQuad + x.quadCount,
                    b.quads.begin() + y.firstQuad, sameQuad)) {
      return false;
    }
  }
  return true;
}

bool sameScreenItem(const engine::ScreenItem& a, const engine::ScreenItem& b) {
  return a.kind == b.kind && a.rect == b.rect && a.color == b.color &&
         a.texturePath == b.texturePath && a.uv == b.uv && a.placeholder == b.placeholder &&
         a.depth == b.depth && a.text == b.text && a.fontSize == b.fontSize && a.align == b.align;
}

bool sameScreenItems(const std::vector<engine::ScreenItem>& a,
                     const std::vector<engine::ScreenItem>& b) {
  // With both end iterators given, std::equal returns false for lists of different lengths, so no
  // size check is needed.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameScreenItem);
}

// Everything but the object's name, which is for tests and debugging.
bool sameUiItem(const engine::UiDrawItem& a, const engine::UiDrawItem& b) {
  return a.kind == b.kind && a.rect == b.rect && a.color == b.color && a.sprite == b.sprite &&
         a.imageType == b.imageType && a.uv == b.uv && a.text == b.text &&
         a.fontSize == b.fontSize && a.alignment == b.alignment && a.clip == b.clip;
}

bool sameView(const FrameView& a, const FrameView& b) {
  return a.area == b.area && a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight;
}

const std::string& pictureOf(const engine::Sprite* sprite) {
  // Static so that a reference can be returned for an item without a sprite.
  static const std::string none;
  return sprite ? sprite->texturePath() : none;
}

// Each item's picture, world items first, in the order compared.
template <class Visit>
void forEachPicture(const engine::DrawList& list, const engine::UiDrawList& ui, Visit visit) {
  for (const engine::DrawItem& item : list.items) visit(pictureOf(item.sprite));
  for (const engine::UiDrawItem& item : ui.items) visit(pictureOf(item.sprite.get()));
}

}  // namespace

bool FrameMemory::same(const engine::DrawList& list, const engine::UiDrawList& ui,
                       const FrameView& view) const {
  if (!(sameView(view, view_) && sameCamera(list.camera, list_.camera) && sameWorld(list, list_) &&
        sameScreenItems(list.ui, list_.ui) && sameScreenItems(list.overlay, list_.overlay) &&
        std::equal(ui.items.begin(), ui.items.end(), ui_.items.begin(), ui_.items.end(),
                   sameUiItem))) {
    return false;
  }
  // Paths are read from the new lists; the remembered sprites may be gone by now, so their
  // addresses are compared but never followed.
  size_t i = 0;
  bool samePictures = true;
  forEachPicture(list, ui, [&](const std::string& path) {
    samePictures = samePictures && i < pictures_.size() && pictures_[i] == path;
    ++i;
  });
  // Catches remembered paths left over when the new frame has fewer items.
  return samePictures && i == pictures_.size();
}

bool FrameMemory::changed(const engine::DrawList& list, const engine::UiDrawList& ui,
                          const FrameView& view) {
  if (known_ && same(list, ui, view)) return false;
  known_ = true;
  list_ = list;
  ui_ = ui;
  view_ = view;
  pictures_.clear();
  forEachPicture(list, ui, [&](const std::string& path) { pictures_.push_back(path); });
  return true;
}

}  // namespace platform

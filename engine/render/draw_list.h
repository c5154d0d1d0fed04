#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/affine.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace engine {

class Renderer;
class Sprite;
class World;

// Where an item goes in the draw order. Items are drawn back to front: lower layer first, then
// lower order, then farther (larger z, the camera looks along +z), then hierarchy order.
struct SortKey {
  int layerIndex = 0;     // draw position of the sorting layer
  int order = 0;          // order in layer
  float depth = 0;        // world z
  uint64_t sequence = 0;  // depth-first hierarchy position, components in their listed order
};

// True when `a` is drawn before `b` (so `b` covers it).
bool drawOrderLess(const SortKey& a, const SortKey& b);

// A textured (or, without a sprite, solid) quadrilateral in world space. Corners go
// bottom-left, bottom-right, top-right, top-left of the picture piece it shows; uv are texture
// coordinates 0..1 from the picture's bottom-left.
struct Quad {
  std::array<Vec3, 4> corners;
  std::array<Vec2, 4> uv;
  Color color;
};

enum class DrawKind { Sprite, SlicedSprite, SkinnedMesh, Line, Particles };

// One renderer's contribution to a frame.
struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  SortKey key;
  // Source and picture. Both stay valid until the world next frees destroyed objects (the end
  // of the next frame); sprites live for the whole run. A null sprite means a solid colour.
  const Renderer* renderer = nullptr;
  const Sprite* sprite = nullptr;
  Affine world;            // the renderer's object
  Color color;             // the renderer's tint
  Vec2 size;               // drawn size in local units (sprites and meshes)
  uint32_t firstQuad = 0;  // its quads in DrawList::quads
  uint32_t quadCount = 0;
};

// A screen-space rectangle: user-interface widgets and overlay drawing. Positions are pixels
// from the screen's bottom-left.
struct ScreenItem {
  enum class Kind { SolidRect, Picture, Text };
  enum class TextAlign { Left, Center, Right };

  Kind kind = Kind::SolidRect;
  Rect rect;
  Color color;
  std::string texturePath;   // pictures
  Rect uv{0, 0, 1, 1};       // part of the picture, 0..1 from its bottom-left
  bool placeholder = false;  // the picture could not be read
  int depth = 0;             // overlays: lower depth draws on top
  std::string text;          // text
  float fontSize = 0;        // pixels
  TextAlign align = TextAlign::Left;
};

// How the main camera saw the frame.
struct CameraView {
  Vec3 position;
  float orthographicSize = 5;
  float aspect = 1;
  Color backgroundColor;
};

// Everything one frame draws, in order: `items` (world, back to front), then `ui`, then
// `overlay`. Plain data; the window backend draws it and tests read it.
struct DrawList {
  std::vector<DrawItem> items;
  std::vector<Quad> quads;
  // Filled by the user-interface module through RenderSystem's screen passes, drawn in vector
  // order above the world.
  std::vector<ScreenItem> ui;
  // Overlay commands of the frame, sorted so that lower depth comes later (on top).
  std::vector<ScreenItem> overlay;
  std::optional<CameraView> camera;  // none without a main camera

  void clear();
  // Adds a quad for the local rect under `world`; flipping mirrors the picture about the
  // local origin (the pivot).
  void addQuad(const Affine& world, const Rect& local, const Rect& uv, Color color,
               bool flipX = false, bool flipY = false);
};

bool drawOrderLess(const DrawItem& a, const DrawItem& b);

// Collects every visible renderer of the world's active objects and sorts them; reuses `out`'s
// storage. Fills items, quads and camera only; ui and overlay are left empty. It looks through
// the whole scene: the frame's own list comes from RenderSystem, which keeps its renderers in
// this order as they change.
void buildDrawList(World& world, DrawList& out);
DrawList buildDrawList(World& world);

// How the world's main camera sees the frame; none without one.
std::optional<CameraView> cameraView(World& world);

}  // namespace engine

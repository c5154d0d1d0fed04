#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/sprite.h"
#include "engine/render/sprite_geometry.h"

namespace platform {
namespace {

float length(SDL_FPoint a, SDL_FPoint b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// Target pixels per picture pixel along the quad's two edges, the larger of the two: the
// scale an SVG must be rasterised at to look sharp on this quad.
float quadScale(const SDL_FPoint (&p)[4], const engine::Vec2 (&uv)[4], engine::Vec2 picture) {
  const float du = std::fabs(uv[1].x - uv[0].x) * picture.x;
  const float dv = std::fabs(uv[3].y - uv[0].y) * picture.y;
  const float sx = du > 0 ? length(p[0], p[1]) / du : 0;
  const float sy = dv > 0 ? length(p[0], p[3]) / dv : 0;
  return std::max(sx, sy);
}

// Corners closer than this to a rectangle (in target pixels, relative to the sides' lengths)
// are drawn as one; float noise from transforms must not send a plain sprite to triangles.
constexpr float kRightAngleTolerance = 1e-3f;
// Rotations below this many degrees are drawn unrotated, on the faster plain copy.
constexpr double kNoRotationDegrees = 0.01;

// An upright rectangle with each edge rounded to a pixel line, so pieces that share an edge
// (a sliced sprite, tiles of a wall) share the same pixel line: no gaps, no double-blended seams.
SDL_FRect snapped(float x0, float y0, float x1, float y1) {
  const float l = std::round(x0), t = std::round(y0);
  return {l, t, std::round(x1) - l, std::round(y1) - t};
}

SDL_FPoint minus(SDL_FPoint a, SDL_FPoint b) {
  return {a.x - b.x, a.y - b.y};
}
float cross(SDL_FPoint a, SDL_FPoint b) {
  return a.x * b.y - a.y * b.x;
}
float dot(SDL_FPoint a, SDL_FPoint b) {
  return a.x * b.x + a.y * b.y;
}

TextAlign acrossOf(engine::TextAnchor a) {
  using A = engine::TextAnchor;
  switch (a) {
    case A::UpperLeft:
    case A::MiddleLeft:
    case A::LowerLeft:
      return TextAlign::Left;
    case A::UpperCenter:
    case A::MiddleCenter:
    case A::LowerCenter:
      return TextAlign::Center;
    default:
      return TextAlign::Right;
  }
}

bool isUpper(engine::TextAnchor a) {
  using A = engine::TextAnchor;
  return a == A::UpperLeft || a == A::UpperCenter || a == A::UpperRight;
}

bool isLower(engine::TextAnchor a) {
  using A = engine::TextAnchor;
  return a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight;
}

// The quad's axis-aligned extent: x0, y0, x1, y1.
std::array<float, 4> extentOf(const SDL_FPoint (&p)[4]) {
  std::array<float, 4> e{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const SDL_FPoint& q : p) {
    e[0] = std::min(e[0], q.x);
    e[1] = std::min(e[1], q.y);
    e[2] = std::max(e[2], q.x);
    e[3] = std::max(e[3], q.y);
  }
  return e;
}

bool outside(const SDL_FPoint (&p)[4], const SDL_Rect& clip) {
  auto [x0, y0, x1, y1] = extentOf(p);
  return x1 < float(clip.x) || y1 < float(clip.y) || x0 > float(clip.x + clip.w) ||
         y0 > float(clip.y + clip.h);
}

}  // namespace

SDL_Color toSdlColor(const engine::Color& c) {
  auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
    : renderer_(renderer), textures_(textures), texts_(texts) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlRenderer::drawFrame(const engine::DrawList& list, const engine::UiDrawList& ui,
                            const FrameView& view) {
  drawn_ = 0;
  textures_.beginFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  clip_ = {view.area.x, view.area.y, view.area.width, view.area.height};
  if (clip_.w <= 0 || clip_.h <= 0) return;

  // Without a camera nothing of the world shows, as on a screen no camera renders to.
  SDL_Color bg = list.camera ? toSdlColor(list.camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &clip_);
  SDL_RenderSetClipRect(renderer_, &clip_);
  activeClip_.reset();
  // Untextured quads (solid colours, the fader) blend by the renderer's draw mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  if (list.camera) drawWorld(list, view);
  drawScreenItems(list.ui, view);
  for (const engine::UiDrawItem& item : ui.items) drawUiItem(item, view);
  setClip(std::nullopt, view);
  drawScreenItems(list.overlay, view);
  texts_.endFrame();
}

void SdlRenderer::drawWorld(const engine::DrawList& list, const FrameView& view) {
  const engine::CameraView& camera = *list.camera;
  const auto toTarget = [&](const engine::Quad& q, SDL_FPoint(&p)[4], engine::Vec2(&uv)[4]) {
    for (size_t k = 0; k < 4; ++k) {
      engine::Vec2 t = worldToTarget(camera, view, q.corners[k]);
      p[k] = {t.x, t.y};
      uv[k] = q.uv[k];
    }
  };
  for (const engine::DrawItem& item : list.items) {
    const engine::Sprite* sprite = item.sprite;
    const bool sliced = item.kind == engine::DrawKind::SlicedSprite;
    float itemScale = -1;  // worked out from the item's first quad on screen
    if (sliced && sprite && !sprite->isPlaceholder()) {
      // Corners are drawn at their own size and every other piece is stretched, so the
      // smallest scale of the pieces is the corners', whichever of them are on screen (an
      // edge alone in view would ask for a raster many times too large).
      for (uint32_t i = 0; i < item.quadCount; ++i) {
        SDL_FPoint p[4];
        engine::Vec2 uv[4];
        toTarget(list.quads[item.firstQuad + i], p, uv);
        const float s = quadScale(p, uv, sprite->textureSize());
        if (s > 0 && (itemScale < 0 || s < itemScale)) itemScale = s;
      }
    }
    for (uint32_t i = 0; i < item.quadCount; ++i) {
      const engine::Quad& q = list.quads[item.firstQuad + i];
      SDL_FPoint p[4];
      engine::Vec2 uv[4];
      toTarget(q, p, uv);
      if (outside(p, clip_)) continue;
      SDL_Texture* texture = nullptr;
      if (sprite) {
        if (sprite->isPlaceholder()) {
          // The sprite loader has already said the picture is missing.
          texture = textures_.placeholder();
        } else {
          // A sliced sprite's first piece is a corner, drawn at its own size: rasterise for
          // that, not for the stretched middle.
          if (itemScale < 0) itemScale = quadScale(p, uv, sprite->textureSize());
          // Sliced pieces are cut at border pixels: their raster keeps those on whole texels.
          texture = textures_
                        .picture(sprite->texturePath(), itemScale,
                                 sliced ? TextureCache::Raster::WholeBorders
                                        : TextureCache::Raster::Steps)
                        .texture;
        }
      }
      drawQuad(texture, p, uv, toSdlColor(q.color));
    }
  }
}

void SdlRenderer::drawScreenItems(const std::vector<engine::ScreenItem>& items,
                                  const FrameView& view) {
  for (const engine::ScreenItem& item : items) drawScreenItem(item, view);
}

void SdlRenderer::drawScreenItem(const engine::ScreenItem& item, const FrameView& view) {
  using Kind = engine::ScreenItem::Kind;
  const engine::Rect& r = item.rect;
  const engine::Vec2 bl = screenToTarget(view, {r.xMin(), r.yMin()});
  const engine::Vec2 tr = screenToTarget(view, {r.xMax(), r.yMax()});
  const SDL_Color color = toSdlColor(item.color);
  if (color.a == 0) return;

  if (item.kind == Kind::Text) {
    const TextAlign across = item.align == engine::ScreenItem::TextAlign::Left ? TextAlign::Left
                             : item.align == engine::ScreenItem::TextAlign::Center
                                 ? TextAlign::Center
                                 : TextAlign::Right;
    drawText(item.text, item.fontSize * screenScale(view).y, {bl.x, tr.y, tr.x, bl.y}, across,
             Row::Middle, color);
    return;
  }

  const SDL_FPoint p[4] = {{bl.x, bl.y}, {tr.x, bl.y}, {tr.x, tr.y}, {bl.x, tr.y}};
  if (outside(p, clip_)) return;
  const engine::Rect& u = item.uv;
  const engine::Vec2 uv[4] = {
      {u.xMin(), u.yMin()}, {u.xMax(), u.yMin()}, {u.xMax(), u.yMax()}, {u.xMin(), u.yMax()}};
  SDL_Texture* texture = nullptr;
  if (item.kind == Kind::Picture) {
    if (item.placeholder || item.texturePath.empty()) {
      texture = textures_.placeholder();
    } else {
      auto [w, h] = textures_.naturalSize(item.texturePath);
      texture = textures_.picture(item.texturePath, quadScale(p, uv, {float(w), float(h)})).texture;
    }
  }
  drawQuad(texture, p, uv, color);
}

void SdlRenderer::drawText(const std::string& text, float pixelSize, const Box& box,
                           TextAlign across, Row row, SDL_Color color) {
  const int wrap = int(std::lround(std::fabs(box.right - box.left)));
  const TextCache::Text* t = texts_.text(text, int(std::lround(pixelSize)), wrap, across);
  if (!t) return;
  const float w = float(t->width), h = float(t->height);
  const float left = across == TextAlign::Left     ? box.left
                     : across == TextAlign::Center ? (box.left + box.right - w) / 2
                                                   : box.right - w;
  const float top = row == Row::Top      ? box.top
                    : row == Row::Middle ? (box.top + box.bottom - h) / 2
                                         : box.bottom - h;
  const SDL_FPoint p[4] = {{left, top + h}, {left + w, top + h}, {left + w, top}, {left, top}};
  const engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  drawQuad(t->texture, p, uv, color);
}

void SdlRenderer::setClip(const std::optional<engine::Rect>& screenClip, const FrameView& view) {
  if (screenClip == activeClip_) return;
  activeClip_ = screenClip;
  SDL_Rect r = clip_;
  if (screenClip) {
    const engine::Vec2 bl = screenToTarget(view, {screenClip->xMin(), screenClip->yMin()});
    const engine::Vec2 tr = screenToTarget(view, {screenClip->xMax(), screenClip->yMax()});
    const SDL_Rect mask{int(std::lround(bl.x)), int(std::lround(tr.y)),
                        int(std::lround(tr.x - bl.x)), int(std::lround(bl.y - tr.y))};
    if (!SDL_IntersectRect(&clip_, &mask, &r)) r = {clip_.x, clip_.y, 0, 0};
  }
  // An empty clip rectangle means "no clipping" to SDL; an empty mask must hide everything.
  if (r.w <= 0 || r.h <= 0) r = {-1, -1, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::drawUiItem(const engine::UiDrawItem& item, const FrameView& view) {
  const SDL_Color color = toSdlColor(item.color);
  if (color.a == 0) return;
  setClip(item.clip, view);
  const engine::Rect& r = item.rect;
  const engine::Vec2 bl = screenToTarget(view, {r.xMin(), r.yMin()});
  const engine::Vec2 tr = screenToTarget(view, {r.xMax(), r.yMax()});

  if (item.kind == engine::UiDrawItem::Kind::Text) {
    const Row row = isUpper(item.alignment)   ? Row::Top
                    : isLower(item.alignment) ? Row::Bottom
                                              : Row::Middle;
    drawText(item.text, item.fontSize * screenScale(view).y, {bl.x, tr.y, tr.x, bl.y},
             acrossOf(item.alignment), row, color);
    return;
  }

  const engine::Sprite* sprite = item.sprite.get();
  if (sprite && item.imageType == engine::ImageType::Sliced && sprite->hasBorder() &&
      !sprite->isPlaceholder()) {
    drawSlicedUiImage(item, *sprite, view, color);
    return;
  }
  const SDL_FPoint p[4] = {{bl.x, bl.y}, {tr.x, bl.y}, {tr.x, tr.y}, {bl.x, tr.y}};
  if (outside(p, clip_)) return;
  SDL_Texture* texture = nullptr;
  engine::Vec2 uv[4];
  if (sprite) {
    // The item's uv are fractions of the sprite; the sprite is a part of its picture.
    const engine::Rect s = sprite->uvRect();
    const engine::Rect& u = item.uv;
    const float u0 = s.x + u.xMin() * s.width, u1 = s.x + u.xMax() * s.width;
    const float v0 = s.y + u.yMin() * s.height, v1 = s.y + u.yMax() * s.height;
    uv[0] = {u0, v0};
    uv[1] = {u1, v0};
    uv[2] = {u1, v1};
    uv[3] = {u0, v1};
    texture =
        sprite->isPlaceholder()
            ? textures_.placeholder()
            : textures_.picture(sprite->texturePath(), quadScale(p, uv, sprite->textureSize()))
                  .texture;
  }
  drawQuad(texture, p, uv, color);
}

void SdlRenderer::drawSlicedUiImage(const engine::UiDrawItem& item, const engine::Sprite& sprite,
                                    const FrameView& view, SDL_Color color) {
  // Interface borders are sprite pixels at 100 a canvas unit, times the canvas scale. The item
  // carries its rectangle in screen pixels only, so the scale is taken as the reference layout's
  // (1280 wide, matched on width, the canvases' default).
  constexpr float kCanvasPixelsPerUnit = 100;
  constexpr float kReferenceWidth = 1280;
  const float canvasScale = float(view.screenWidth) / kReferenceWidth;
  // One sprite unit is pixelsPerUnit sprite pixels, each 100 / pixelsPerUnit canvas units.
  const float unitPixels = kCanvasPixelsPerUnit * canvasScale;  // screen pixels per sprite unit
  const engine::Vec2 drawn = item.rect.size() / unitPixels;
  // Patches are placed around the sprite's pivot; put the pivot where the rect has it.
  const engine::Vec2 origin{item.rect.x + sprite.pivot().x * item.rect.width,
                            item.rect.y + sprite.pivot().y * item.rect.height};
  SDL_Texture* texture = nullptr;
  for (const engine::SlicePatch& patch : engine::slicedPatches(sprite, drawn)) {
    if (patch.local.width <= 0 || patch.local.height <= 0) continue;
    const engine::Rect& l = patch.local;
    const engine::Vec2 a =
        screenToTarget(view, origin + engine::Vec2{l.xMin(), l.yMin()} * unitPixels);
    const engine::Vec2 b =
        screenToTarget(view, origin + engine::Vec2{l.xMax(), l.yMax()} * unitPixels);
    const SDL_FPoint p[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    const engine::Rect& u = patch.uv;
    const engine::Vec2 uv[4] = {
        {u.xMin(), u.yMin()}, {u.xMax(), u.yMin()}, {u.xMax(), u.yMax()}, {u.xMin(), u.yMax()}};
    if (!texture) {
      texture = textures_
                    .picture(sprite.texturePath(), quadScale(p, uv, sprite.textureSize()),
                             TextureCache::Raster::WholeBorders)
                    .texture;
    }
    drawQuad(texture, p, uv, color);
  }
}

void SdlRenderer::drawQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                           const engine::Vec2 (&uv)[4], SDL_Color color) {
  const SDL_FPoint e1 = minus(corners[1], corners[0]), e2 = minus(corners[3], corners[0]);
  const float l1 = std::sqrt(dot(e1, e1)), l2 = std::sqrt(dot(e2, e2));
  if (l1 < 1e-4f || l2 < 1e-4f) return;  // nothing to see
  ++drawn_;
  const bool rectangle = std::fabs(dot(e1, e2)) <= kRightAngleTolerance * l1 * l2;
  if (!texture) {
    const bool upright = rectangle && (std::fabs(e1.y) <= kRightAngleTolerance * l1 ||
                                       std::fabs(e1.x) <= kRightAngleTolerance * l1);
    if (upright) {
      fillQuad(corners, color);
    } else {
      drawTriangles(nullptr, corners, uv, color);
    }
  } else if (rectangle || software_) {
    copyQuad(texture, corners, uv, color);
  } else {
    drawTriangles(texture, corners, uv, color);
  }
}

void SdlRenderer::copyQuad(SDL_Texture* texture, const SDL_FPoint (&p)[4],
                           const engine::Vec2 (&uv)[4], SDL_Color color) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
  const SDL_FPoint e1 = minus(p[1], p[0]), e2 = minus(p[3], p[0]);
  const float width = std::sqrt(dot(e1, e1));
  // For a rectangle this is the second side; for a skewed quad, the height that keeps its area.
  const float height = std::fabs(cross(e1, e2)) / width;
  // Target y points down: a picture drawn the right way round has its up side (e2) turning
  // anticlockwise from its right side (e1) on screen, a negative cross product. A positive one
  // means the object is mirrored, which a turned rectangle shows as a vertical flip.
  const bool mirrored = cross(e1, e2) > 0;
  const double angle = std::atan2(double(e1.y), double(e1.x)) * 180.0 / std::numbers::pi;

  const float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
  const float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
  SDL_Rect src;
  src.x = int(std::lround(u0 * float(tw)));
  src.w = std::max(1, int(std::lround(u1 * float(tw))) - src.x);
  src.y = int(std::lround((1 - v1) * float(th)));  // SDL counts texels from the top
  src.h = std::max(1, int(std::lround((1 - v0) * float(th))) - src.y);
  int flip = SDL_FLIP_NONE;
  if (uv[1].x < uv[0].x) flip |= SDL_FLIP_HORIZONTAL;
  if ((uv[3].y < uv[0].y) != mirrored) flip |= SDL_FLIP_VERTICAL;

  const SDL_FPoint centre{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
  const SDL_FRect dst{centre.x - width / 2, centre.y - height / 2, width, height};
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  if (std::fabs(angle) < kNoRotationDegrees && flip == SDL_FLIP_NONE) {
    const SDL_FRect upright = snapped(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    SDL_RenderCopyF(renderer_, texture, &src, &upright);
  } else if (software_ && std::fabs(angle) >= kNoRotationDegrees) {
    // SDL's software rotation with smoothing costs about three times as much as without; on the
    // fallback renderer a turned prop's slightly harder edge is the better trade for 60 frames.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  } else {
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
  }
}

void SdlRenderer::fillQuad(const SDL_FPoint (&p)[4], SDL_Color color) {
  auto [x0, y0, x1, y1] = extentOf(p);
  const SDL_FRect r = snapped(x0, y0, x1, y1);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::drawTriangles(SDL_Texture* texture, const SDL_FPoint (&p)[4],
                                const engine::Vec2 (&uv)[4], SDL_Color color) {
  SDL_Vertex v[4];
  for (size_t k = 0; k < 4; ++k) {
    // SDL's texture coordinates run from the top-left; the engine's from the bottom-left.
    v[k] = {p[k], color, {uv[k].x, 1 - uv[k].y}};
  }
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

}  // namespace platform

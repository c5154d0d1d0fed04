#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/picture_codec.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

// Pictures made while the game runs (one downloaded from a server), drawn like the content's
// own: each is a texture whose path ("runtime:NAME/N") the drawing backend looks up here for
// its pixels, with the sprites cut from it. Unlike content pictures they do not live for the
// whole run: a released picture frees its pixels, and every reference to its texture or
// sprites reads as none from then on. Main thread only.
class RuntimePictures {
 public:
  static constexpr std::string_view kPathPrefix = "runtime:";

  static RuntimePictures& instance();

  // Keeps the pixels; the texture is named `name`, its path unique for the run.
  Texture* add(std::string_view name, DecodedPicture picture);
  // The sprite showing the whole texture with this pivot (fractions, (0, 0) the bottom-left),
  // made on the first call and the same one afterwards. Null for a texture not kept here.
  Sprite* wholeSprite(const Texture& texture, Vec2 pivot,
                      float pixelsPerUnit = SpriteDef::kDefaultPixelsPerUnit);
  // Frees the picture, its texture and its sprites; nothing for one not kept here.
  void release(const Texture* texture);
  void clear();

  // The pixels behind a texture path; null once released (or never made).
  const DecodedPicture* pixels(std::string_view path) const;
  static bool isRuntimePath(std::string_view path) { return path.starts_with(kPathPrefix); }
  size_t size() const { return pictures_.size(); }

 private:
  struct Picture {
    std::unique_ptr<Texture> texture;
    DecodedPicture pixels;
    std::vector<std::unique_ptr<Sprite>> sprites;
  };
  Picture* find(const Texture& texture);

  std::vector<Picture> pictures_;
  size_t made_ = 0;
};

}  // namespace engine

/*
 * Owns pictures made at run time, each entry holding a texture, its pixels and the sprites cut
 * from it, so erasing the entry frees them together. add() hands out a texture whose path pixels()
 * later matches to find the data. Lookups are linear scans, by address for a texture and by path
 * for pixels.
 */
#include "engine/render/runtime_pictures.h"

#include <algorithm>

namespace engine {

RuntimePictures& RuntimePictures::instance() {
  static RuntimePictures pictures;
  return pictures;
}

Texture* RuntimePictures::add(std::string_view name, DecodedPicture picture) {
  // made_ is never reset, not even by clear(), so adding "cat" twice gives runtime:cat/1 and
  // runtime:cat/2, and a released path is not reused.
  const std::string path =
      std::string(kPathPrefix) + std::string(name) + "/" + std::to_string(++made_);
  auto texture = std::make_unique<Texture>(
      path, std::string(name), Vec2{float(picture.width), float(picture.height)}, false);
  // Growing pictures_ moves the unique_ptr, not the Texture, so this pointer holds until release;
  // a Picture* from find() does not survive growth.
  Texture* made = texture.get();
  pictures_.push_back(Picture{std::move(texture), std::move(picture), {}});
  return made;
}

RuntimePictures::Picture* RuntimePictures::find(const Texture& texture) {
  for (Picture& p : pictures_) {
    if (p.texture.get() == &texture) return &p;
  }
  return nullptr;
}

Sprite* RuntimePictures::wholeSprite(const Texture& texture, Vec2 pivot, float pixelsPerUnit) {
  Picture* picture = find(texture);
  if (!picture) return nullptr;
  for (const auto& sprite : picture->sprites) {
    // Each different pivot or scale gets its own sprite.
    if (sprite->pivot() == pivot && sprite->pixelsPerUnit() == pixelsPerUnit) return sprite.get();
  }
  SpriteDef def;
  def.texturePath = texture.path();
  def.name = texture.name();
  def.textureWidth = float(picture->pixels.width);
  def.textureHeight = float(picture->pixels.height);
  def.rect = {0, 0, def.textureWidth, def.textureHeight};
  def.pivot = pivot;
  def.pixelsPerUnit = pixelsPerUnit;
  picture->sprites.push_back(std::make_unique<Sprite>(def));
  return picture->sprites.back().get();
}

void RuntimePictures::release(const Texture* texture) {
  std::erase_if(pictures_, [&](const Picture& p) { return p.texture.get() == texture; });
}

void RuntimePictures::clear() {
  pictures_.clear();
}

const DecodedPicture* RuntimePictures::pixels(std::string_view path) const {
  for (const Picture& p : pictures_) {
    if (p.texture->path() == path) return &p.pixels;
  }
  return nullptr;
}

}  // namespace engine

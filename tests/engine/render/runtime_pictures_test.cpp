/*
 * Takes one picture through its life in the shared RuntimePictures store: it is added, given
 * sprites, looked up by path and released while a second picture stays. References to the released
 * texture and sprite must then read as empty.
 */
#include "engine/render/runtime_pictures.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"

namespace engine {
namespace {

DecodedPicture pixels(int w, int h) {
  // Four bytes for each pixel, all 200: a 30 x 20 picture gets 30 * 20 * 4 = 2400 bytes.
  return DecodedPicture{w, h, std::vector<std::uint8_t>(size_t(w * h * 4), 200)};
}

TEST(RuntimePicturesTest, APictureLivesWithItsSpritesUntilReleasedThenEveryReferenceReadsAsNone) {
  RuntimePictures& pictures = RuntimePictures::instance();
  // The store is one instance for the whole process, so pictures left by another test would upset
  // the size checks below.
  pictures.clear();
  Texture* first = pictures.add("promotion", pixels(30, 20));
  Texture* second = pictures.add("promotion", pixels(4, 4));
  EXPECT_NE(first->path(), second->path()) << "each picture has a path of its own";
  EXPECT_EQ(first->name(), "promotion");
  EXPECT_EQ(first->pixelSize(), (Vec2{30, 20}));
  ASSERT_NE(pictures.pixels(first->path()), nullptr);
  EXPECT_EQ(pictures.pixels(first->path())->width, 30);

  Sprite* sprite = pictures.wholeSprite(*first, {0, 0});
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texturePath(), first->path());
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 30, 20}));
  EXPECT_EQ(sprite->pivot(), (Vec2{0, 0}));
  EXPECT_EQ(pictures.wholeSprite(*first, {0, 0}), sprite) << "made once";
  EXPECT_NE(pictures.wholeSprite(*first, {0.5f, 0.5f}), sprite);

  Ref<Texture> textureRef(first);
  Ref<Sprite> spriteRef(sprite);
  // Copied as a string because first can't be asked for its path once it has been released.
  const std::string path = first->path();
  pictures.release(first);
  EXPECT_FALSE(textureRef);
  EXPECT_FALSE(spriteRef);
  EXPECT_EQ(pictures.pixels(path), nullptr);
  EXPECT_EQ(pictures.size(), 1u);
  EXPECT_NE(pictures.pixels(second->path()), nullptr) << "the other one stays";

  // Built on the stack and never added to the store, so the store has no pixels to make a sprite
  // from.
  Texture outsider("art/sofa.svg", "sofa", {1, 1}, false);
  EXPECT_EQ(pictures.wholeSprite(outsider, {0, 0}), nullptr);
  pictures.release(&outsider);  // not kept here: nothing happens
  EXPECT_EQ(pictures.size(), 1u);
  pictures.clear();
  EXPECT_EQ(pictures.size(), 0u);
}

}  // namespace
}  // namespace engine

#include "platform/sdl/frame_memory.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/render/sprite.h"

namespace platform {
namespace {

engine::SpriteDef pictureDef(const char* path) {
  engine::SpriteDef def;
  def.texturePath = path;
  def.textureWidth = def.textureHeight = 10;
  def.rect = {0, 0, 10, 10};
  return def;
}

// A picture made at run time is released and the next one's sprite can take its address: the
// same item at the same place then shows another picture, and must be drawn.
TEST(FrameMemoryTest, ASpriteMadeWhereAReleasedOneWasIsANewPicture) {
  std::optional<engine::Sprite> storage;
  storage.emplace(pictureDef("runtime:promo/1"));
  const engine::Sprite* address = &*storage;
  engine::DrawList list;
  list.camera = engine::CameraView{};
  engine::DrawItem item;
  item.sprite = address;
  list.addQuad(engine::Affine{}, {0, 0, 1, 1}, {0, 0, 1, 1}, engine::Color::white());
  item.quadCount = 1;
  list.items.push_back(item);
  engine::UiDrawList ui;
  FrameView view = FrameView::fit(1280, 800, 1280, 800);

  FrameMemory memory;
  EXPECT_TRUE(memory.changed(list, ui, view)) << "the first frame";
  EXPECT_FALSE(memory.changed(list, ui, view));
  storage.reset();
  storage.emplace(pictureDef("runtime:promo/2"));
  ASSERT_EQ(&*storage, address);
  EXPECT_TRUE(memory.changed(list, ui, view)) << "another picture at the same address";
  EXPECT_FALSE(memory.changed(list, ui, view));

  // The same in the user interface.
  engine::UiDrawItem image;
  image.sprite = &*storage;
  ui.items.push_back(image);
  EXPECT_TRUE(memory.changed(list, ui, view)) << "an image added";
  storage.reset();
  storage.emplace(pictureDef("runtime:promo/3"));
  EXPECT_TRUE(memory.changed(list, ui, view)) << "the image's picture replaced";
  EXPECT_FALSE(memory.changed(list, ui, view));
  memory.forget();
  EXPECT_TRUE(memory.changed(list, ui, view)) << "forgotten";
}

}  // namespace
}  // namespace platform

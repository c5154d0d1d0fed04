// Any bytes as a picture (PNG or SVG): the header reader gives a positive, finite size or
// nothing, and the sprite loader gives a sprite (a placeholder when the size is unknown).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/asset_store.h"
#include "engine/render/picture_header.h"
#include "engine/render/sprite.h"
#include "fuzz/support/fuzz_support.h"

namespace {

bool usable(float side) {
  return std::isfinite(side) && side > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startGame();
  const std::string path = fuzz::writeContentFile("fuzz/picture.svg", fuzz::asText(data, size));
  if (auto picture = engine::readPictureSize(fuzz::contentFolder() / path)) {
    if (!usable(picture->width) || !usable(picture->height)) {
      std::fprintf(stderr, "picture size %g x %g\n", picture->width, picture->height);
      std::abort();
    }
  }
  std::string error;
  auto* sprite = engine::AssetStore::instance().load<engine::Sprite>(
      nlohmann::json{{"path", path}, {"pixelsPerUnit", 80}}, error);
  if (!sprite || !usable(sprite->size().x) || !usable(sprite->size().y)) std::abort();
  fuzz::endInput();
  return 0;
}

// Any bytes as the promotion picture a server sends: decoding never crashes, and either gives a
// picture within the side limit whose pixels fill exactly width x height x 4 bytes, or refuses
// it with one printable line. A kept picture then makes a runtime texture and sprite of its size.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/picture_codec.h"
#include "engine/render/runtime_pictures.h"

namespace {

// Small enough that the fuzzer does not spend its time unpacking big pictures.
constexpr int kMaxSide = 256;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto picture = engine::decodePicture(std::span<const uint8_t>(data, size), kMaxSide, error);
  if (!picture) {
    if (error.empty()) fail("refused without a reason");
    for (char c : error) {
      if (static_cast<unsigned char>(c) < 0x20) fail("reason is not one printable line");
    }
    return 0;
  }
  if (!error.empty()) fail("a reason for a kept picture");
  if (picture->width < 1 || picture->height < 1 || picture->width > kMaxSide ||
      picture->height > kMaxSide) {
    fail("picture size out of bounds");
  }
  if (picture->rgba.size() != size_t(picture->width) * size_t(picture->height) * 4) {
    fail("pixels do not fill the picture");
  }
  auto& pictures = engine::RuntimePictures::instance();
  const int w = picture->width, h = picture->height;
  engine::Texture* texture = pictures.add("fuzz", std::move(*picture));
  engine::Sprite* sprite = pictures.wholeSprite(*texture, {0, 0});
  if (!sprite || sprite->rect().width != float(w) || sprite->rect().height != float(h)) {
    fail("sprite does not show the whole picture");
  }
  pictures.clear();
  return 0;
}

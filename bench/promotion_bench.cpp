// The promotion picture on the frame it arrives: decoding it (the picture the development server
// serves, and the largest one the game takes, 2048 px a side) and making it a runtime texture
// and sprite. This work happens inside one frame, so it is the frame's hitch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/picture_codec.h"
#include "engine/render/runtime_pictures.h"
#include "tools/promotion_server/promotion_server.h"

namespace {

std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The largest picture the game takes: 2048 x 2048 of soft gradients with some detail, as a
// photo-like promotion would be; its PNG stays under the 4 MiB the fetch takes in.
std::string largestPicture() {
  engine::DecodedPicture p;
  p.width = p.height = 2048;
  p.rgba.resize(size_t(2048) * 2048 * 4);
  for (int y = 0; y < 2048; ++y) {
    for (int x = 0; x < 2048; ++x) {
      std::uint8_t* px = &p.rgba[size_t(y * 2048 + x) * 4];
      px[0] = std::uint8_t(x / 8);
      px[1] = std::uint8_t(y / 8);
      px[2] = std::uint8_t(128 + 100 * std::sin(float(x + y) / 50.0f));
      px[3] = 255;
    }
  }
  return engine::encodePng(p);
}

void DecodeServedPicture(benchmark::State& state) {
  const std::string png = promotion::promotionPicture();
  for (auto _ : state) {
    std::string error;
    auto picture = engine::decodePicture(bytesOf(png), 2048, error);
    benchmark::DoNotOptimize(picture);
  }
  state.counters["bytes"] = double(png.size());
}
BENCHMARK(DecodeServedPicture)->Unit(benchmark::kMillisecond);

void DecodeLargestPicture(benchmark::State& state) {
  const std::string png = largestPicture();
  for (auto _ : state) {
    std::string error;
    auto picture = engine::decodePicture(bytesOf(png), 2048, error);
    benchmark::DoNotOptimize(picture);
  }
  state.counters["bytes"] = double(png.size());
}
BENCHMARK(DecodeLargestPicture)->Unit(benchmark::kMillisecond);

void RefuseOversizedPictureFromItsHeader(benchmark::State& state) {
  engine::DecodedPicture p;
  p.width = 4096;
  p.height = 16;
  p.rgba.assign(size_t(4096) * 16 * 4, 90);
  const std::string png = engine::encodePng(p);
  for (auto _ : state) {
    std::string error;
    auto picture = engine::decodePicture(bytesOf(png), 2048, error);
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(RefuseOversizedPictureFromItsHeader)->Unit(benchmark::kMicrosecond);

void KeepPictureAsTextureAndSprite(benchmark::State& state) {
  std::string error;
  const auto decoded = engine::decodePicture(bytesOf(promotion::promotionPicture()), 2048, error);
  auto& pictures = engine::RuntimePictures::instance();
  for (auto _ : state) {
    engine::DecodedPicture copy = *decoded;
    engine::Texture* texture = pictures.add("promotion", std::move(copy));
    benchmark::DoNotOptimize(pictures.wholeSprite(*texture, {0, 0}));
    pictures.release(texture);
  }
}
BENCHMARK(KeepPictureAsTextureAndSprite)->Unit(benchmark::kMicrosecond);

}  // namespace

// Writing and reading a building scene's saved file: the record to bytes and back, and the
// atomic save to disk, for a made-up scene of 5,000 saved objects (and 500 for scale). The
// file's size is reported as the "bytes" counter.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/scenes/level_data_file.h"
#include "game/scenes/level_data_format.h"
#include "tests/support/level_data_samples.h"

namespace {

void BM_EncodeSavedScene(benchmark::State& state) {
  const game::MyLevelData record = syntheticLevelData(int32_t(state.range(0)), 1);
  size_t size = 0;
  for (auto _ : state) {
    std::string bytes = game::encodeLevelData(record);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_EncodeSavedScene)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_DecodeSavedScene(benchmark::State& state) {
  const std::string bytes = game::encodeLevelData(syntheticLevelData(int32_t(state.range(0)), 1));
  for (auto _ : state) {
    game::LevelDataRead read = game::decodeLevelData(bytes);
    if (!read.data) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(read.data->arrayOfPositionsX.data());
  }
  state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeSavedScene)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The whole save as the game does it: encode, temporary file, flush to disk, rename.
void BM_SaveSavedSceneFile(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "playtown-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path file = std::filesystem::path(folder) / "6.1.BuildingScene.dat";
  const game::MyLevelData record = syntheticLevelData(int32_t(state.range(0)), 1);
  for (auto _ : state) {
    if (!game::saveLevelDataFile(file, record)) state.SkipWithError("save failed");
  }
  state.counters["bytes"] = double(std::filesystem::file_size(file));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveSavedSceneFile)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_LoadSavedSceneFile(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "playtown-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path file = std::filesystem::path(folder) / "6.1.BuildingScene.dat";
  game::saveLevelDataFile(file, syntheticLevelData(int32_t(state.range(0)), 1));
  for (auto _ : state) {
    std::optional<game::MyLevelData> loaded = game::loadLevelDataFile(file);
    if (!loaded) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded->CameraX);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSavedSceneFile)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

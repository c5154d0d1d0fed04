/*
 * Turns an asset description into a sound clip and registers that function with the asset store as
 * the loader for AudioClip. The path is joined to the root folder the store passes in; then the
 * file's presence and, for WAV files, its header decide the clip's info. Both failures end in a
 * placeholder rather than null, so the store caches them like other clips and each is logged once
 * per cached description.
 */
#include "engine/audio/audio_asset_loaders.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string>
#include <system_error>

#include "engine/audio/wav_header.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool isWav(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  // tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".wav";
}

}  // namespace

std::unique_ptr<AudioClip> loadAudioClip(const nlohmann::json& description,
                                         const std::filesystem::path& contentRoot) {
  const std::string path = AssetStore::descriptionPath(description);
  const std::string name = std::filesystem::path(path).stem().string();
  const std::filesystem::path file = contentRoot / path;
  AudioClip::Info info;
  std::error_code ec;
  // With the error code overload, a failed file query counts as missing instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(file, ec)) {
    logWarning("assets", "assets: missing sound " + path);
    info.placeholder = true;
  } else if (isWav(file)) {
    if (auto wav = readWavInfo(file)) {
      info.lengthSeconds = wav->lengthSeconds();
      info.channels = wav->channels;
      info.sampleRate = wav->sampleRate;
    } else {
      logWarning("assets", "assets: unreadable sound " + path);
      info.placeholder = true;
    }
  }
  return std::make_unique<AudioClip>(path, name, info);
}

void registerAudioAssetLoaders() {
  AssetStore::instance().registerLoader<AudioClip>(
      [](const nlohmann::json& description, const std::filesystem::path& root, std::string&) {
        return std::unique_ptr<Asset>(loadAudioClip(description, root));
      });
}

}  // namespace engine

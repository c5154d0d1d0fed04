#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

// Registers the sound clip loader in the asset store; calling it again is harmless. A clip
// description is a path ("sounds/door_close.wav") or {"path": ...}.
void registerAudioAssetLoaders();

// What the loader builds. A missing file logs "assets: missing sound <path>", a WAV file whose
// header cannot be read "assets: unreadable sound <path>"; both give a placeholder. Files of
// other kinds load with an unknown length. Never null.
std::unique_ptr<AudioClip> loadAudioClip(const nlohmann::json& description,
                                         const std::filesystem::path& contentRoot);

}  // namespace engine

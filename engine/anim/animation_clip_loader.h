#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"

namespace engine {

// A clip from its JSON form (see the format at the top of animation_clip_loader.cpp). Null with
// `error` set to one line saying what is wrong and where, when the data is unusable.
// `defaultName` names the clip when the data gives no "name".
std::unique_ptr<AnimationClip> parseAnimationClip(const nlohmann::json& data,
                                                  const std::string& defaultName,
                                                  std::string& error);

// Reads and parses a clip file; the error line starts with `displayPath`.
std::unique_ptr<AnimationClip> loadAnimationClipFile(const std::filesystem::path& file,
                                                     const std::string& displayPath,
                                                     std::string& error);

// "anim/door_open.anim.json" -> "door_open": the name a clip file gives its clip.
std::string animationFileStem(const std::string& path);

// Reads a JSON file of the animation formats; false with `error` set when it cannot be read or is
// not JSON.
bool readAnimationJsonFile(const std::filesystem::path& file, nlohmann::json& out,
                           std::string& error);

}  // namespace engine

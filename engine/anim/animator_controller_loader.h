#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"

namespace engine {

// Finds a clip by its asset path; null with `error` set when it cannot be had.
using ClipLookup = std::function<AnimationClip*(const std::string& path, std::string& error)>;

// A controller from its JSON form (see the format at the top of animator_controller_loader.cpp).
// Null with `error` set to one line when the data is unusable.
std::unique_ptr<AnimatorController> parseAnimatorController(const nlohmann::json& data,
                                                            const ClipLookup& clips,
                                                            std::string& error);

}  // namespace engine

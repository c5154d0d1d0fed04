#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Reading the JSON text of scene, template and build-list files. Errors say what is wrong
// without naming the file (the caller knows what kind of file it is); bad JSON is located by
// line and column, counted from 1.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

}  // namespace engine

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The deepest nesting of lists and objects that our JSON files may use. Scenes nest objects a
// few levels deep; far deeper text would overflow the stack in the JSON library's own recursive
// copies, comparisons and writers (about 100,000 levels) and in whatever walks the tree.
constexpr int kMaxJsonNesting = 256;

// Reading the JSON text of our files (scenes, templates, the build list, animation clips and
// controllers, settings, preferences). Errors say what is wrong without naming the file (the
// caller knows what kind of file it is); bad JSON is located by line and column, counted from
// 1. A NUL byte, which JSON text never holds, is an error rather than an early end of the text,
// and so is nesting deeper than kMaxJsonNesting.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

// Reads and parses a file of at most `maxBytes`; a larger file is refused without reading it
// whole, with an error that names the limit.
bool readJsonFile(const std::filesystem::path& file, size_t maxBytes, nlohmann::json& out,
                  std::string& error);

// A JSON number as a float: false for anything else, and for numbers a float cannot hold (1e39
// would become infinity, and one infinity in a position turns later arithmetic into NaN).
bool readFiniteFloat(const nlohmann::json& value, float& out);

}  // namespace engine

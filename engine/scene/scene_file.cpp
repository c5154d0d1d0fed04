#include "engine/scene/scene_file.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Line and column (both from 1) of a byte offset; the parser reports the byte after the
// offending character, so step back one when it is inside the text.
std::string lineAndColumn(std::string_view text, size_t byte) {
  size_t at = byte > 0 ? std::min(byte - 1, text.size()) : 0;
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own explanation without its numbered prefix and position, which we give better.
std::string reasonOf(const nlohmann::json::parse_error& e) {
  std::string what = e.what();
  size_t colon = what.find(": ", what.find("parse error"));
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    error = lineAndColumn(text, e.byte) + ": not valid JSON (" + reasonOf(e) + ")";
    return false;
  } catch (const nlohmann::json::out_of_range&) {
    // A number too large for any type (say 7e777) is reported apart from syntax errors.
    error = "not valid JSON (a number is out of range)";
    return false;
  } catch (const nlohmann::json::exception&) {
    error = "not valid JSON";
    return false;
  }
}

bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::string("cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseJsonText(text.str(), out, error);
}

}  // namespace engine

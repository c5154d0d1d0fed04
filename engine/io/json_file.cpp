#include "engine/io/json_file.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/io/files.h"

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

// Where the text first goes wrong in a way the parser would not report itself: the offset of a
// NUL byte or of the bracket that nests too deep, with what is wrong; npos when neither.
// Brackets inside strings do not count.
size_t firstStructuralProblem(std::string_view text, std::string& problem) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') {
      problem = "a NUL byte";
      return i;
    }
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
        if (i < text.size() && text[i] == '\0') {
          problem = "a NUL byte";
          return i;
        }
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) {
        problem =
            "lists and objects nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
        return i;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
  std::string problem;
  if (size_t at = firstStructuralProblem(text, problem); at != std::string_view::npos) {
    error = lineAndColumn(text, at + 1) + ": not valid JSON (" + problem + ")";
    return false;
  }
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

bool readFiniteFloat(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const float f = value.get<float>();
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

bool readJsonFile(const std::filesystem::path& file, size_t maxBytes, nlohmann::json& out,
                  std::string& error) {
  errno = 0;
  LimitedRead read = readFileAtMost(file, maxBytes);
  if (read.tooLarge) {
    error = "too large (more than " + byteSizeText(maxBytes) + ")";
    return false;
  }
  if (!read.bytes) {
    const int why = errno != 0 ? errno : (fileExists(file) ? EIO : ENOENT);
    error = std::string("cannot be read (") + std::strerror(why) + ")";
    return false;
  }
  return parseJsonText(*read.bytes, out, error);
}

}  // namespace engine

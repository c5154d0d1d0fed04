/*
 * Renders a level record in two forms, plain text with one line per array and JSON, with the same
 * names in the same order. Both pass each array through a template that turns every element into
 * its plain value type. Text then picks the format by overload, while JSON is handed a converter
 * for each array. Non-finite floats are spelled by the same function in both.
 */
#include "game/scenes/level_data_dump.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/text/float_chars.h"
#include "engine/text/number_format.h"

namespace game {
namespace {

// NaN and the infinities get fixed spellings before any digits are made. A number that could not
// be written into the buffer shows as "?".
std::string floatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  auto [end, error] = engine::floatToChars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "?";
}

std::string itemText(float v) {
  return floatText(v);
}
std::string itemText(int32_t v) {
  return std::to_string(v);
}
// Without this overload a bool would be promoted to int32_t and print as 1 or 0.
std::string itemText(bool v) {
  return v ? "true" : "false";
}
std::string itemText(const std::optional<std::string>& v) {
  // The whole name, control characters replaced so that an entry stays on its line.
  if (!v) return "null";
  std::string out = "\"";
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61, count as below
  // 0x20 and be replaced. A tab does become '?', so "a<tab>b" reads "a?b".
  for (char c : *v) out += uint8_t(c) < 0x20 || c == 0x7F ? '?' : c;
  return out + "\"";
}
std::string itemText(const serializationInfo& v) {
  return "(" + std::to_string(v.childIndex) + ", " + std::to_string(v.parentIndex) + ")";
}

// Two values 1 and 2 give "name [2]: 1, 2"; an empty array gives "name [0]:" with nothing after
// the colon.
template <typename Vector>
std::string line(std::string_view name, const Vector& values) {
  std::string out = std::string(name) + " [" + std::to_string(values.size()) + "]:";
  bool first = true;
  for (const auto& v : values) {
    out += first ? " " : ", ";
    // The conversion makes sure the overload is chosen by the real element type, even for a
    // container whose iterators hand out proxies.
    out += itemText(typename Vector::value_type(v));
    first = false;
  }
  return out + "\n";
}

// JSON has no number for NaN or infinity, so those become strings. A finite float is not passed on
// directly, because 0.1f widened to double would print as 0.10000000149011612.
nlohmann::ordered_json floatJson(float value) {
  if (!std::isfinite(value)) return floatText(value);
  return engine::shortestDecimalOf(value);
}

template <typename Vector, typename Convert>
nlohmann::ordered_json arrayJson(const Vector& values, Convert convert) {
  // Made an array explicitly, so an empty vector gives [] and not null.
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& v : values) out.push_back(convert(typename Vector::value_type(v)));
  return out;
}

}  // namespace

// The order is fixed and the camera comes last, so the texts of two records can be compared line
// by line.
std::string levelDataText(const MyLevelData& d) {
  return line("arrayOfPositionsX", d.arrayOfPositionsX) +
         line("arrayOfPositionsY", d.arrayOfPositionsY) +
         line("arrayOfPositionsZ", d.arrayOfPositionsZ) +
         line("arrayOfLocalScaleX", d.arrayOfLocalScaleX) +
         line("arrayOfBaseSortingOrder", d.arrayOfBaseSortingOrder) +
         line("arrayOfSortingLayerName", d.arrayOfSortingLayerName) +
         line("arrayOfIsAllowToDrag", d.arrayOfIsAllowToDrag) +
         line("arrayOfActiveStatus", d.arrayOfActiveStatus) +
         line("arrayOfGeneratorObjectUsed", d.arrayOfGeneratorObjectUsed) +
         line("arrayOfSwitcherObjectsUsed", d.arrayOfSwitcherObjectsUsed) +
         line("arrayOfStateChangerObjectsUsed", d.arrayOfStateChangerObjectsUsed) +
         line("arrayOfStructure", d.arrayOfStructure) + "CameraX: " + floatText(d.CameraX) + "\n";
}

nlohmann::ordered_json levelDataJson(const MyLevelData& d) {
  const auto same = [](auto v) { return nlohmann::ordered_json(v); };
  const auto name = [](const std::optional<std::string>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
  };
  // A braced list of pairs that each start with a string is built as an object, so this gives
  // named fields, not nested arrays.
  const auto parent = [](const serializationInfo& v) {
    return nlohmann::ordered_json{{"childIndex", v.childIndex}, {"parentIndex", v.parentIndex}};
  };
  // The ordered type keeps keys as inserted; the library's default json type would sort them by
  // name.
  nlohmann::ordered_json out;
  out["arrayOfPositionsX"] = arrayJson(d.arrayOfPositionsX, floatJson);
  out["arrayOfPositionsY"] = arrayJson(d.arrayOfPositionsY, floatJson);
  out["arrayOfPositionsZ"] = arrayJson(d.arrayOfPositionsZ, floatJson);
  out["arrayOfLocalScaleX"] = arrayJson(d.arrayOfLocalScaleX, floatJson);
  out["arrayOfBaseSortingOrder"] = arrayJson(d.arrayOfBaseSortingOrder, same);
  out["arrayOfSortingLayerName"] = arrayJson(d.arrayOfSortingLayerName, name);
  out["arrayOfIsAllowToDrag"] = arrayJson(d.arrayOfIsAllowToDrag, same);
  out["arrayOfActiveStatus"] = arrayJson(d.arrayOfActiveStatus, same);
  out["arrayOfGeneratorObjectUsed"] = arrayJson(d.arrayOfGeneratorObjectUsed, same);
  out["arrayOfSwitcherObjectsUsed"] = arrayJson(d.arrayOfSwitcherObjectsUsed, same);
  out["arrayOfStateChangerObjectsUsed"] = arrayJson(d.arrayOfStateChangerObjectsUsed, same);
  out["arrayOfStructure"] = arrayJson(d.arrayOfStructure, parent);
  out["CameraX"] = floatJson(d.CameraX);
  return out;
}

}  // namespace game

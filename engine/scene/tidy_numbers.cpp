#include "engine/scene/tidy_numbers.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

double shortestFloatDecimal(double d) {
  float f = static_cast<float>(d);
  if (static_cast<double>(f) != d || !std::isfinite(f)) return d;  // not a widened float
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, f);
  if (ec != std::errc()) return d;
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace

void tidyNumbers(nlohmann::json& value) {
  if (value.is_number_float()) {
    value = shortestFloatDecimal(value.get<double>());
  } else if (value.is_structured()) {
    for (auto& item : value) tidyNumbers(item);
  }
}

}  // namespace engine

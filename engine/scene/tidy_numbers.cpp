#include "engine/scene/tidy_numbers.h"

#include "engine/text/number_format.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

double shortestFloatDecimal(double d) {
  float f = static_cast<float>(d);
  if (static_cast<double>(f) != d || !std::isfinite(f)) return d;  // not a widened float
  return shortestDecimalOf(f);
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

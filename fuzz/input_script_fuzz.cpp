// Any bytes as an input script: parsing gives steps or one error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto steps = platform::parseInputScript(
      std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!steps && error.empty()) std::abort();
  return 0;
}

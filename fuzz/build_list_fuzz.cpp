// Any bytes as the build list: reading it gives the list or one error that leaves the old list
// as it was; a list read holds unique, non-empty names, each found at its own index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/scene/build_list.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::writeScratchFile("build_list.json", fuzz::asText(data, size));
  engine::BuildList list({"kept"});
  engine::LoadResult read = engine::BuildList::read(file, list);
  if (!read.ok) {
    if (read.error.empty() || list.size() != 1 || list.indexOf("kept") != 0) std::abort();
    return 0;
  }
  for (int i = 0; i < list.size(); ++i) {
    const std::string* name = list.nameAt(i);
    if (!name || name->empty() || list.indexOf(*name) != i) std::abort();
  }
  if (list.nameAt(-1) || list.nameAt(list.size())) std::abort();
  return 0;
}

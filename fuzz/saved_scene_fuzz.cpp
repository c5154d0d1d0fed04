// Any bytes as a saved scene file. The reader must give either a record or one error line,
// never crash, hang or hold unbounded memory, and a record it gives must write and read back as
// the same bytes. The same bytes also go through the general reader with a schema that has a
// member of every declared type and a system class, so the paths the scene's own two classes
// never take are fuzzed too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/serial/nrbf_reader.h"
#include "game/scenes/level_data_format.h"

namespace {

using engine::nrbf::BinaryType;
using engine::nrbf::DeclaredType;
using engine::nrbf::PrimitiveType;

const engine::nrbf::Schema& wideSchema() {
  static const engine::nrbf::Schema schema = [] {
    engine::nrbf::Schema s;
    DeclaredType system = DeclaredType::of(BinaryType::SystemClass);
    system.className = "System.Probe";
    s.classes.push_back({"Probe",
                         "",
                         false,
                         {{"o", DeclaredType::of(BinaryType::Object)},
                          {"s", DeclaredType::of(BinaryType::String)},
                          {"c", DeclaredType::classOf("Probe", "")},
                          {"y", system},
                          {"oa", DeclaredType::of(BinaryType::ObjectArray)},
                          {"sa", DeclaredType::of(BinaryType::StringArray)},
                          {"pa", DeclaredType::primitiveArrayOf(PrimitiveType::Int32)},
                          {"p", DeclaredType::primitiveOf(PrimitiveType::Double)}}});
    s.classes.push_back(
        {"System.Probe", "", true, {{"v", DeclaredType::primitiveOf(PrimitiveType::Int32)}}});
    s.classes.push_back({"Pinned", "Lib", false, {{"v", DeclaredType::of(BinaryType::Object)}}});
    return s;
  }();
  return schema;
}

bool isOneLine(const std::string& error) {
  return !error.empty() && error.find('\n') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  game::LevelDataRead read = game::decodeLevelData(bytes);
  if (read.data) {
    const std::string again = game::encodeLevelData(*read.data);
    game::LevelDataRead back = game::decodeLevelData(again);
    if (!back.data || back.trailingBytes != 0 || game::encodeLevelData(*back.data) != again) {
      std::abort();
    }
  } else if (!isOneLine(read.error)) {
    std::abort();
  }

  // Records are read in file order, each inside the bytes.
  size_t records = 0;
  size_t last = 0;
  engine::nrbf::ReadResult wide =
      engine::nrbf::read(bytes, wideSchema(), {.maxObjects = 4096, .maxItems = 1 << 16},
                         [&](size_t offset, const std::string&) {
                           if (offset >= size || (records > 0 && offset <= last)) std::abort();
                           last = offset;
                           ++records;
                         });
  if (!wide && !isOneLine(wide.error)) std::abort();
  if (wide && (wide.end + wide.trailingBytes != size || records < 2)) std::abort();
  return 0;
}

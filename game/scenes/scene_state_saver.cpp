/*
 * Turns the shared scene record into JSON and back, and installs the loader that reads it from its
 * file. Two tables of member pointers drive the work: kFields pairs a field with its name in the
 * file, kScenes pairs a scene key with its two lists. Reading runs from the loader through
 * parseSceneStateSaver to readField, which picks the check by the field's type; the first failure
 * drops the whole record. toJson and clear walk kFields too, so a field added to the class but not
 * to that table would be neither read, written nor cleared.
 */
#include "game/scenes/scene_state_saver.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <variant>

#include "engine/core/asset_store.h"
#include "engine/io/files.h"

namespace game {
namespace {

using Positions = std::vector<engine::Vec3> SceneStateSaver::*;
using Names = std::vector<std::string> SceneStateSaver::*;
using Numbers = std::vector<int32_t> SceneStateSaver::*;
using Number = int32_t SceneStateSaver::*;

// The variant's type decides how a field is read, written and cleared. A further kind of list
// needs its own alternative here and its own branch in readField, which would otherwise return
// true without storing anything.
struct RecordField {
  const char* name;
  std::variant<Positions, Names, Numbers, Number> member;
};

// In declaration order: the file and the dump list them so.
const std::array<RecordField, 18> kFields = {{
    {"arrayOfObjectPositionsForPark", &SceneStateSaver::arrayOfObjectPositionsForPark},
    {"arrayOfObjectParentForPark", &SceneStateSaver::arrayOfObjectParentForPark},
    {"DollToBeGenerated", &SceneStateSaver::DollToBeGenerated},
    {"arrayOfObjectPositionsForBoat", &SceneStateSaver::arrayOfObjectPositionsForBoat},
    {"arrayOfObjectParentForboat", &SceneStateSaver::arrayOfObjectParentForboat},
    {"arrayOfObjectPositionsForVerticleRide",
     &SceneStateSaver::arrayOfObjectPositionsForVerticleRide},
    {"arrayOfObjectParentForVerticleRide", &SceneStateSaver::arrayOfObjectParentForVerticleRide},
    {"arrayOfObjectPositionsForRollerCoaster",
     &SceneStateSaver::arrayOfObjectPositionsForRollerCoaster},
    {"arrayOfObjectParentForRollerCoaster", &SceneStateSaver::arrayOfObjectParentForRollerCoaster},
    {"arrayOfObjectPositionsForFerrisWheel",
     &SceneStateSaver::arrayOfObjectPositionsForFerrisWheel},
    {"arrayOfObjectParentForFerrisWheel", &SceneStateSaver::arrayOfObjectParentForFerrisWheel},
    {"arrayOfObjectPositionsForShop", &SceneStateSaver::arrayOfObjectPositionsForShop},
    {"arrayOfObjectParentForShop", &SceneStateSaver::arrayOfObjectParentForShop},
    {"coinsCounter", &SceneStateSaver::coinsCounter},
    {"arrayOfObjectPositionsForBuilding1", &SceneStateSaver::arrayOfObjectPositionsForBuilding1},
    {"arrayOfObjectParentForBuilding1", &SceneStateSaver::arrayOfObjectParentForBuilding1},
    {"arrayOfObjectPositionsForBuilding2", &SceneStateSaver::arrayOfObjectPositionsForBuilding2},
    {"arrayOfObjectParentForBuilding2", &SceneStateSaver::arrayOfObjectParentForBuilding2},
}};

struct KeyedArrangement {
  std::string_view key;
  Positions positions;
  Names parents;
};

// The 8 must match the number of rows: a spare row would hold null member pointers, and the length
// check in parseSceneStateSaver, which visits every row, would apply them to the record.
const std::array<KeyedArrangement, 8> kScenes = {{
    {"3.Park", &SceneStateSaver::arrayOfObjectPositionsForPark,
     &SceneStateSaver::arrayOfObjectParentForPark},
    {"6.Boat", &SceneStateSaver::arrayOfObjectPositionsForBoat,
     &SceneStateSaver::arrayOfObjectParentForboat},
    {"7.RollerVerticle", &SceneStateSaver::arrayOfObjectPositionsForVerticleRide,
     &SceneStateSaver::arrayOfObjectParentForVerticleRide},
    {"8.RollerCoaster", &SceneStateSaver::arrayOfObjectPositionsForRollerCoaster,
     &SceneStateSaver::arrayOfObjectParentForRollerCoaster},
    {"9.FerrisWheel", &SceneStateSaver::arrayOfObjectPositionsForFerrisWheel,
     &SceneStateSaver::arrayOfObjectParentForFerrisWheel},
    {"10.Shop", &SceneStateSaver::arrayOfObjectPositionsForShop,
     &SceneStateSaver::arrayOfObjectParentForShop},
    {"6.1.BuildingScene", &SceneStateSaver::arrayOfObjectPositionsForBuilding1,
     &SceneStateSaver::arrayOfObjectParentForBuilding1},
    {"6.2.BuildingScene", &SceneStateSaver::arrayOfObjectPositionsForBuilding2,
     &SceneStateSaver::arrayOfObjectParentForBuilding2},
}};

// Text without a minus sign parses as unsigned, so that case comes first: asked for int64_t,
// 18446744073709551615 would come out as -1 and pass the range test. 2147483647 is accepted,
// 2147483648 is not, and 1.0 is refused because it is held as a floating-point number.
bool isWholeInt32(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
  if (v.is_number_integer()) {
    int64_t n = v.get<int64_t>();
    return n >= INT32_MIN && n <= INT32_MAX;
  }
  return false;
}

// Fills `out` only once all three numbers have passed, so a refused value leaves it untouched.
// Whole numbers count too: [1, 2.5, 0] is read, [1, 2] is not.
bool readPosition(const nlohmann::json& v, engine::Vec3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  float f[3];
  for (size_t i = 0; i < 3; ++i) {
    if (!v[i].is_number()) return false;
    double d = v[i].get<double>();
    // A position far beyond any scene, or one that does not survive as a float, is damage.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    // The bound above has to come first: converting a double outside float's range is undefined
    // behaviour.
    f[i] = float(d);
  }
  out = {f[0], f[1], f[2]};
  return true;
}

// Reads one field's value into `record`; false with `error` naming what is wrong.
bool readField(const RecordField& field, const nlohmann::json& v, SceneStateSaver& record,
               std::string& error) {
  const std::string where = std::string("\"") + field.name + "\": ";
  if (auto* number = std::get_if<Number>(&field.member)) {
    if (!isWholeInt32(v)) return error = where + "expected a whole 32-bit number", false;
    record.** number = int32_t(v.get<int64_t>());
    return true;
  }
  if (!v.is_array()) return error = where + "expected a list", false;
  if (auto* positions = std::get_if<Positions>(&field.member)) {
    // Items are appended as they pass, so a bad third entry leaves the first two in `record`. The
    // parser then throws that record away; a caller that kept it would hold a partial list.
    auto& out = record.**positions;
    for (const auto& item : v) {
      engine::Vec3 p;
      if (!readPosition(item, p)) return error = where + "expected [x, y, z] positions", false;
      out.push_back(p);
    }
  } else if (auto* names = std::get_if<Names>(&field.member)) {
    auto& out = record.**names;
    for (const auto& item : v) {
      if (!item.is_string()) return error = where + "expected names (strings)", false;
      out.push_back(item.get<std::string>());
    }
  } else if (auto* numbers = std::get_if<Numbers>(&field.member)) {
    auto& out = record.**numbers;
    for (const auto& item : v) {
      if (!isWholeInt32(item)) return error = where + "expected whole 32-bit numbers", false;
      out.push_back(int32_t(item.get<int64_t>()));
    }
  }
  return true;
}

}  // namespace

// The pointers lead into this record, so writing through them changes it for every scene sharing
// it, and they are good only while it lives.
SceneStateSaver::Arrangement SceneStateSaver::arrangementFor(std::string_view sceneKey) {
  for (const KeyedArrangement& s : kScenes) {
    if (s.key == sceneKey) return {&(this->*s.positions), &(this->*s.parents)};
  }
  return {};
}

void SceneStateSaver::clear() {
  for (const RecordField& f : kFields) {
    std::visit(
        [this](auto member) {
          // `member` is taken by value, which makes its type the plain member pointer; deduced as
          // a const reference it would not match Number, and the counter would fall to the clear()
          // branch and not compile.
          if constexpr (std::is_same_v<decltype(member), Number>)
            this->*member = 0;
          else
            (this->*member).clear();
        },
        f.member);
  }
}

nlohmann::json SceneStateSaver::toJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (const RecordField& f : kFields) {
    std::visit(
        [&](auto member) {
          if constexpr (std::is_same_v<decltype(member), Positions>) {
            // Started as an array so that an empty list is written as [], which readField accepts;
            // a default json value would stay null and be refused on reading.
            nlohmann::json list = nlohmann::json::array();
            for (const engine::Vec3& p : this->*member) list.push_back({p.x, p.y, p.z});
            j[f.name] = std::move(list);
          } else {
            j[f.name] = this->*member;
          }
        },
        f.member);
  }
  return j;
}

// Fields the text leaves out keep their empty or zero start value, so {} gives a fresh record.
std::unique_ptr<SceneStateSaver> parseSceneStateSaver(std::string_view text, std::string& error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return error = "not valid JSON", nullptr;
  if (!doc.is_object()) return error = "expected an object of the record's fields", nullptr;
  auto record = std::make_unique<SceneStateSaver>();
  for (const auto& [key, value] : doc.items()) {
    if (key.starts_with("//")) continue;  // a note for people
    const RecordField* field = nullptr;
    for (const RecordField& f : kFields) {
      if (key == f.name) field = &f;
    }
    if (!field) return error = "unknown field \"" + key + "\"", nullptr;
    if (!readField(*field, value, *record, error)) return nullptr;
  }
  // Each scene's pair is written together, so a pair of unequal lengths is damage.
  for (const KeyedArrangement& s : kScenes) {
    // A pair with one key left out is caught as well: three positions and no parents key compare 3
    // with 0 and fail, while two missing keys compare 0 with 0 and pass.
    if (((*record).*s.positions).size() != ((*record).*s.parents).size()) {
      return error = "the positions and parent names of \"" + std::string(s.key) +
                     "\" differ in length",
             nullptr;
    }
  }
  return record;
}

void registerSceneStateSaverLoader() {
  engine::AssetStore::instance().registerLoader<SceneStateSaver>(
      [](const nlohmann::json& description, const std::filesystem::path& root, std::string& error) {
        const std::string path = engine::AssetStore::descriptionPath(description);
        std::optional<std::string> text = engine::readWholeFile(root / path);
        if (!text) {
          error = "cannot read " + path;
          return std::unique_ptr<engine::Asset>();
        }
        std::unique_ptr<SceneStateSaver> record = parseSceneStateSaver(*text, error);
        if (!record) {
          // Puts the file in front of the parser's message, as in data/scene state Saver.json:
          // "coinsCounter": expected a whole 32-bit number.
          error = path + ": " + error;
          return std::unique_ptr<engine::Asset>();
        }
        record->setIdentity(path, std::filesystem::path(path).stem().string());
        return std::unique_ptr<engine::Asset>(std::move(record));
      });
}

}  // namespace game

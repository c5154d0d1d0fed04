/*
 * Translates a scene record to and from its binary object graph. The table kMembers feeds both
 * directions, the writer's declarations and the reader's schema, so a row's position is also the
 * member's place among the root's values. Encoding writes the root first, with references to
 * arrays that follow it, and numbers strings and structs as it meets them. Decoding has two
 * stages: the generic reader builds a graph under the schema and limits, then a mapper checks the
 * arrays' shape and items and copies the values out. A failure in either stage gives an error text
 * and no record.
 */
#include "game/scenes/level_data_format.h"

#include <array>
#include <limits>
#include <unordered_map>

#include "engine/core/check.h"
#include "engine/serial/nrbf_writer.h"

namespace game {
namespace {

using engine::nrbf::BinaryType;
using engine::nrbf::DeclaredType;
using engine::nrbf::Graph;
using engine::nrbf::MemberDecl;
using engine::nrbf::Object;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;

constexpr std::string_view kLevelDataClass = "MyLevelData";
constexpr std::string_view kStructClass = "serializationInfo";
constexpr std::string_view kStructArrayType = "serializationInfo[]";
constexpr size_t kLevelDataIndex = 0;  // the classes' places in levelDataSchema()
constexpr size_t kStructIndex = 1;

// One row of the member table. MS-NRBF stores a primitive type only for Primitive and
// PrimitiveArray members, so the Int32 in the StringArray and Class rows is just a filler.
struct MemberLayout {
  std::string_view name;
  BinaryType type;
  PrimitiveType primitive;
};

// MyLevelData's members in declaration order, which is the order of the stream's values.
constexpr std::array<MemberLayout, 13> kMembers = {{
    {"arrayOfPositionsX", BinaryType::PrimitiveArray, PrimitiveType::Single},
    {"arrayOfPositionsY", BinaryType::PrimitiveArray, PrimitiveType::Single},
    {"arrayOfPositionsZ", BinaryType::PrimitiveArray, PrimitiveType::Single},
    {"arrayOfLocalScaleX", BinaryType::PrimitiveArray, PrimitiveType::Single},
    {"arrayOfBaseSortingOrder", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"arrayOfSortingLayerName", BinaryType::StringArray, PrimitiveType::Int32},
    {"arrayOfIsAllowToDrag", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"arrayOfActiveStatus", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"arrayOfGeneratorObjectUsed", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"arrayOfSwitcherObjectsUsed", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"arrayOfStateChangerObjectsUsed", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"arrayOfStructure", BinaryType::Class, PrimitiveType::Int32},
    {"CameraX", BinaryType::Primitive, PrimitiveType::Single},
}};
constexpr size_t kArrayMembers = 12;  // all but CameraX, each written as its own array record
constexpr std::array<std::string_view, 2> kStructMembers = {"childIndex", "parentIndex"};

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;

int32_t lengthOf(size_t size) {
  // Two billion saved objects cannot happen; a stream that claimed it would be refused on reading.
  constexpr size_t kLongest = size_t(std::numeric_limits<int32_t>::max());
  // Array records hold a signed 32-bit length. A size above 2,147,483,647 is clamped here, since a
  // plain cast could turn it negative.
  if (!ENGINE_CHECK(size <= kLongest, "an array too long to save")) return int32_t(kLongest);
  return int32_t(size);
}

// --- writing ---

class LevelDataWriter {
 public:
  std::string write(const MyLevelData& d) {
    w_.reserve(estimateSize(d));
    w_.header(kRootId);
    w_.library(kLibraryId, kSavedSceneLibrary);
    std::array<MemberDecl, kMembers.size()> decls;
    for (size_t k = 0; k < kMembers.size(); ++k) {
      decls[k] = {kMembers[k].name, kMembers[k].type, kMembers[k].primitive, {}, 0};
    }
    // Row 11 is arrayOfStructure, the one Class member: its declaration must also name the class
    // and its library. The index is a literal, so it has to follow the row if the table changes.
    decls[11].className = kStructArrayType;
    decls[11].libraryId = kLibraryId;
    w_.classWithMembersAndTypes(kRootId, kLevelDataClass, decls, kLibraryId);
    // The root's values must come in declaration order: twelve references, then CameraX inline.
    // The references point forward, to arrays written only after the root record is complete.
    for (size_t k = 0; k < kArrayMembers; ++k) w_.memberReference(arrayId(k));
    w_.single(d.CameraX);

    // The literal is the member's row in kMembers and decides the array's id. It must match the
    // field beside it: positions Y written with 0 would get id 3, the id the root refers to for
    // arrayOfPositionsX.
    singles(0, d.arrayOfPositionsX);
    singles(1, d.arrayOfPositionsY);
    singles(2, d.arrayOfPositionsZ);
    singles(3, d.arrayOfLocalScaleX);
    ints(4, d.arrayOfBaseSortingOrder);
    strings(5, d.arrayOfSortingLayerName);
    bools(6, d.arrayOfIsAllowToDrag);
    bools(7, d.arrayOfActiveStatus);
    ints(8, d.arrayOfGeneratorObjectUsed);
    bools(9, d.arrayOfSwitcherObjectsUsed);
    ints(10, d.arrayOfStateChangerObjectsUsed);
    structure(11, d.arrayOfStructure);
    w_.messageEnd();
    return w_.take();
  }

 private:
  // Used for the root's references and for the arrays' own records, which keeps the two in step:
  // row 0 gets id 3, row 11 gets id 14.
  static int32_t arrayId(size_t member) { return kFirstArrayId + int32_t(member); }

  // A guess used only to reserve space, so it need not be exact. A short name costs its text plus
  // 6 bytes: record type 1, id 4, length prefix 1. A struct after the first costs 17: record type
  // 1, object id 4, metadata id 4 and two four-byte integers.
  static size_t estimateSize(const MyLevelData& d) {
    size_t names = 0;
    for (const auto& name : d.arrayOfSortingLayerName) names += name ? name->size() + 6 : 1;
    return 700 + d.arrayOfPositionsX.size() * 26 + names + d.arrayOfStructure.size() * 17 +
           (d.arrayOfGeneratorObjectUsed.size() + d.arrayOfStateChangerObjectsUsed.size()) * 4 +
           d.arrayOfSwitcherObjectsUsed.size();
  }

  void singles(size_t member, const std::vector<float>& values) {
    w_.arraySinglePrimitive(arrayId(member), lengthOf(values.size()), PrimitiveType::Single);
    for (float v : values) w_.single(v);
  }

  void ints(size_t member, const std::vector<int32_t>& values) {
    w_.arraySinglePrimitive(arrayId(member), lengthOf(values.size()), PrimitiveType::Int32);
    for (int32_t v : values) w_.int32(v);
  }

  void bools(size_t member, const std::vector<bool>& values) {
    w_.arraySinglePrimitive(arrayId(member), lengthOf(values.size()), PrimitiveType::Boolean);
    for (bool v : values) w_.boolean(v);
  }

  // An equal name is one string object: written the first time, referenced after.
  void strings(size_t member, const std::vector<std::optional<std::string>>& values) {
    w_.arraySingleString(arrayId(member), lengthOf(values.size()));
    // Keys are views into `values`, which must stay unchanged during the loop. For "A", null,
    // null, "A" the array's items become string 15, a run of two nulls, and a reference to 15.
    std::unordered_map<std::string_view, int32_t> written;
    int32_t nullRun = 0;
    for (const auto& value : values) {
      if (!value) {
        ++nullRun;
        continue;
      }
      // The pending run has to go out before the name, or the nulls would land after it and shift
      // the entries. This is also called with a run of 0.
      w_.nulls(nullRun);
      nullRun = 0;
      // emplace keeps the existing id when the name is already there. nextId_ advances only in the
      // branch for a new name, so a repeat uses up no id.
      auto [it, isNew] = written.emplace(*value, nextId_);
      if (isNew) {
        w_.objectString(nextId_++, *value);
      } else {
        w_.memberReference(it->second);
      }
    }
    // Nulls at the end of the list have no name after them to flush the run; without this call the
    // array would hold fewer items than its declared length.
    w_.nulls(nullRun);
  }

  // The struct array's items inline: the first with its class's members and types, every
  // later one naming the first as its metadata.
  void structure(size_t member, const std::vector<serializationInfo>& values) {
    w_.classArray(arrayId(member), lengthOf(values.size()), kStructClass, kLibraryId);
    // Zero means that no struct has been written yet; real ids here start at 15 or later, so the
    // two cannot be confused. With no strings before them, three entries get ids 15, 16 and 17,
    // and the last two name 15 as their metadata. An empty list writes the array record alone.
    int32_t metadataId = 0;
    for (const serializationInfo& s : values) {
      if (metadataId == 0) {
        metadataId = nextId_;
        const MemberDecl members[] = {
            {kStructMembers[0], BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
            {kStructMembers[1], BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
        };
        w_.classWithMembersAndTypes(nextId_++, kStructClass, members, kLibraryId);
      } else {
        w_.classWithId(nextId_++, metadataId);
      }
      // Same order as kStructMembers; the mapper reads the two values back by position.
      w_.int32(s.childIndex);
      w_.int32(s.parentIndex);
    }
  }

  engine::nrbf::Writer w_;
  // The next free id, 3 + 12 = 15 at the start, shared by strings and then structs. It is not
  // reset, so one writer object serves one write().
  int32_t nextId_ = kFirstArrayId + int32_t(kArrayMembers);
};

// --- reading ---

engine::nrbf::Schema makeSchema() {
  engine::nrbf::ClassSchema level{std::string(kLevelDataClass), {}, false, {}};
  for (const MemberLayout& m : kMembers) {
    DeclaredType type = DeclaredType::of(m.type);
    type.primitive = m.primitive;
    if (m.type == BinaryType::Class) type.className = kStructArrayType;
    level.members.push_back({std::string(m.name), std::move(type)});
  }
  engine::nrbf::ClassSchema parent{std::string(kStructClass), {}, false, {}};
  for (std::string_view name : kStructMembers) {
    parent.members.push_back({std::string(name), DeclaredType::primitiveOf(PrimitiveType::Int32)});
  }
  // The order here must agree with kLevelDataIndex and kStructIndex, which the mapper compares
  // with each object's classIndex.
  return {{std::move(level), std::move(parent)}};
}

// Turns the reader's graph into the record. The reader has already checked every declared type
// against the schema and every reference against its declared type; what is left is the shape
// of the arrays and the class of the struct items.
class LevelDataMapper {
 public:
  explicit LevelDataMapper(const Graph& graph) : g_(graph) {}

  std::optional<MyLevelData> map() {
    const Object& root = g_.rootObject();
    if (root.kind != Object::Kind::Class || root.classIndex != kLevelDataIndex) {
      failAt(root, "the root object is not a MyLevelData");
      return std::nullopt;
    }
    const std::vector<Value>& v = root.values;
    MyLevelData d;
    // The chain stops at the first member that fails, so error_ describes that one. Members
    // already filled are dropped with `d`, and the caller gets no partial record.
    const bool ok =
        singles(v[0], d.arrayOfPositionsX) && singles(v[1], d.arrayOfPositionsY) &&
        singles(v[2], d.arrayOfPositionsZ) && singles(v[3], d.arrayOfLocalScaleX) &&
        ints(v[4], d.arrayOfBaseSortingOrder) && strings(v[5], d.arrayOfSortingLayerName) &&
        bools(v[6], d.arrayOfIsAllowToDrag) && bools(v[7], d.arrayOfActiveStatus) &&
        ints(v[8], d.arrayOfGeneratorObjectUsed) && bools(v[9], d.arrayOfSwitcherObjectsUsed) &&
        ints(v[10], d.arrayOfStateChangerObjectsUsed) && structure(v[11], d.arrayOfStructure);
    if (!ok) return std::nullopt;
    d.CameraX = v[12].asSingle();  // a Primitive Single member: the reader checked its type
    return d;
  }

  const std::string& error() const { return error_; }

 private:
  // Returns false so that a check can record its message and fail in one statement. The offset is
  // that of the object passed in: for a bad item, callers pass the array that holds it.
  bool failAt(const Object& object, const std::string& message) {
    error_ = "byte " + std::to_string(object.offset) + ": " + message;
    return false;
  }

  // The array a member refers to, or null for a null member, which reads as an empty array.
  // False when the member refers to something that is not a plain one-dimensional array.
  bool arrayOf(const Value& member, const Object*& array) {
    array = member.isNull() ? nullptr : &g_.target(member);
    if (array && !array->isVector()) return failAt(*array, "an array member is not a T[]");
    return true;
  }

  // Shared by the three primitive array kinds. `read` is a pointer to the Value accessor and must
  // fit `type`, as asSingle fits Single; each item's type is tested before the accessor is called
  // on it. A null member leaves `out` empty and still succeeds.
  template <typename T, typename Read>
  bool primitives(const Value& member, PrimitiveType type, std::vector<T>& out, Read read) {
    const Object* array = nullptr;
    if (!arrayOf(member, array)) return false;
    if (!array) return true;
    out.reserve(array->values.size());
    for (const Value& item : array->values) {
      if (!item.isPrimitive(type)) return failAt(*array, "an array item of the wrong type");
      out.push_back(T((item.*read)()));
    }
    return true;
  }
  bool singles(const Value& m, std::vector<float>& out) {
    return primitives(m, PrimitiveType::Single, out, &Value::asSingle);
  }
  bool ints(const Value& m, std::vector<int32_t>& out) {
    return primitives(m, PrimitiveType::Int32, out, &Value::asInt32);
  }
  bool bools(const Value& m, std::vector<bool>& out) {
    return primitives(m, PrimitiveType::Boolean, out, &Value::asBoolean);
  }

  bool strings(const Value& member, std::vector<std::optional<std::string>>& out) {
    const Object* array = nullptr;
    if (!arrayOf(member, array)) return false;
    if (!array) return true;
    out.reserve(array->values.size());
    for (const Value& item : array->values) {
      // A null name keeps its place as an empty optional. Leaving it out would shift every later
      // name to another object's index.
      if (item.isNull()) {
        out.emplace_back();
      } else if (item.kind == Value::Kind::Object && g_.target(item).kind == Object::Kind::String) {
        out.emplace_back(g_.target(item).text);
      } else {
        return failAt(*array, "arrayOfSortingLayerName holds something other than strings");
      }
    }
    return true;
  }

  bool structure(const Value& member, std::vector<serializationInfo>& out) {
    const Object* array = nullptr;
    if (!arrayOf(member, array)) return false;
    if (!array) return true;
    // The class name is compared but not the library. The test comes before the items, so even an
    // empty array of another class is refused.
    if (array->itemType.binaryType != BinaryType::Class ||
        array->itemType.className != kStructClass) {
      return failAt(*array, "arrayOfStructure is an array of " + array->itemType.describe());
    }
    out.reserve(array->values.size());
    for (const Value& item : array->values) {
      // A value type: a null entry cannot come from a real record.
      if (item.kind != Value::Kind::Object) {
        return failAt(*array, "arrayOfStructure has a null entry");
      }
      const Object& s = g_.target(item);
      // This must come before the two reads below: values[0] and values[1] are childIndex and
      // parentIndex only for an object of the struct class.
      if (s.kind != Object::Kind::Class || s.classIndex != kStructIndex) {
        return failAt(*array, "arrayOfStructure holds something other than serializationInfo");
      }
      out.push_back({s.values[0].asInt32(), s.values[1].asInt32()});
    }
    return true;
  }

  // Held by reference, so the graph must outlive the mapper. The finished record holds copies and
  // does not depend on the graph.
  const Graph& g_;
  std::string error_;
};

}  // namespace

std::string encodeLevelData(const MyLevelData& data) {
  // A new writer for each call restarts the ids at 15, which the fixed layout relies on.
  return LevelDataWriter().write(data);
}

LevelDataRead decodeLevelData(std::string_view bytes,
                              const engine::nrbf::RecordListener& listener) {
  engine::nrbf::ReadResult read =
      engine::nrbf::read(bytes, levelDataSchema(), levelDataLimits(), listener);
  LevelDataRead result;
  if (!read) {
    result.error = std::move(read.error);
    return result;
  }
  // Reached only when the read succeeded, which is what makes it valid to dereference the graph.
  LevelDataMapper mapper(*read.graph);
  result.data = mapper.map();
  if (!result.data) {
    result.error = mapper.error();
    return result;
  }
  // Set only on success; a failed decode leaves the count at 0.
  result.trailingBytes = read.trailingBytes;
  return result;
}

const engine::nrbf::Schema& levelDataSchema() {
  // Built on the first call and shared afterwards. C++ guarantees that this initialization runs
  // once, even when threads race to it.
  static const engine::nrbf::Schema schema = makeSchema();
  return schema;
}

const engine::nrbf::Limits& levelDataLimits() {
  // These apply to each decode, wherever the bytes came from, whereas the file size cap acts only
  // when loading from disk. The shifts give 1,048,576 records and items, 262,144 objects and
  // 16,777,216 string bytes.
  static const engine::nrbf::Limits limits{
      .maxDepth = 64,
      .maxRecords = size_t(1) << 20,
      .maxObjects = size_t(1) << 18,
      .maxItems = size_t(1) << 20,
      .maxStringBytes = size_t(16) << 20,
  };
  return limits;
}

}  // namespace game

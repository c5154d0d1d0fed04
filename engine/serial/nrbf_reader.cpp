#include "engine/serial/nrbf_reader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/text/utf8.h"

namespace engine::nrbf {
namespace {

constexpr int kMaxRank = 32;  // .NET arrays have at most 32 dimensions
constexpr uint64_t kMaxDateTimeTicks = 3155378975999999999ull;  // 9999-12-31 23:59:59.9999999
constexpr uint64_t kDateTimeTicksMask = (uint64_t(1) << 62) - 1;
constexpr std::string_view kMaxDecimal = "79228162514264337593543950335";

struct ParseError {
  size_t offset;
  std::string message;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Decimal text: optional '-', digits, optionally '.' and digits; within the 96-bit range once
// rounded to 29 significant digits.
bool isValidDecimal(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  const size_t intStart = i;
  while (i < t.size() && isDigit(t[i])) ++i;
  const size_t intEnd = i;
  if (intEnd == intStart) return false;
  size_t fracStart = intEnd;
  if (i < t.size() && t[i] == '.') {
    fracStart = ++i;
    while (i < t.size() && isDigit(t[i])) ++i;
    if (i == fracStart) return false;
  }
  if (i != t.size()) return false;
  std::string_view integral = t.substr(intStart, intEnd - intStart);
  while (integral.size() > 1 && integral.front() == '0') integral.remove_prefix(1);
  if (integral.size() != kMaxDecimal.size()) return integral.size() < kMaxDecimal.size();
  const int order = integral.compare(kMaxDecimal);
  if (order != 0) return order < 0;
  // Exactly the largest integral part: the fraction rounds away unless it rounds up past it.
  return fracStart == intEnd || t[fracStart] < '5';
}

bool isClassRecord(RecordType type) {
  return type == RecordType::ClassWithId || type == RecordType::SystemClassWithMembers ||
         type == RecordType::ClassWithMembers ||
         type == RecordType::SystemClassWithMembersAndTypes ||
         type == RecordType::ClassWithMembersAndTypes;
}

bool isArrayRecord(RecordType type) {
  return type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
         type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString;
}

// An array type name such as "Name[]" or "System.Decimal[]" (generic names end in "]]").
bool namesAnArray(std::string_view typeName) {
  return typeName.ends_with("[]") || typeName.ends_with(",]");
}

// Does a declared type in the stream fit the type the caller's schema gives the member? An
// empty library in the schema accepts the class from any library.
bool fitsSchema(const DeclaredType& declared, const DeclaredType& wanted) {
  if (declared.binaryType != wanted.binaryType) return false;
  switch (wanted.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return declared.primitive == wanted.primitive;
    case BinaryType::SystemClass:
      return declared.className == wanted.className;
    case BinaryType::Class:
      return declared.className == wanted.className &&
             (wanted.library.empty() || declared.library == wanted.library);
    default:
      return true;
  }
}

// A class record's layout: which schema class, its members' declared types in stream order,
// and where each stream member goes among the schema's members.
struct ClassMeta {
  size_t classIndex = 0;
  std::string library;  // simple name; empty for the system library
  bool system = false;
  std::vector<DeclaredType> types;
  std::vector<uint32_t> slots;
};

// A reference read before its target may exist; resolved after MessageEnd.
struct PendingReference {
  uint32_t owner;
  uint32_t slot;
  int32_t id;
  size_t offset;
  const DeclaredType* expected;  // held by metas_ or itemTypes_, which never move their elements
};

struct ValueRead {
  Value value;
  int64_t nulls = 0;  // > 0: a run of this many nulls instead of one value
};

class Parser {
 public:
  Parser(std::string_view bytes, const Schema& schema, const Limits& limits,
         const RecordListener& listener)
      : bytes_(bytes), schema_(schema), limits_(limits), listener_(listener) {}

  ReadResult run() {
    ReadResult result;
    try {
      readHeader();
      readObjects();
      resolveReferences();
      result.end = pos_;
      result.trailingBytes = bytes_.size() - pos_;
      result.graph = std::move(graph_);
    } catch (const ParseError& e) {
      result.error = "byte " + std::to_string(e.offset) + ": " + e.message;
    }
    return result;
  }

 private:
  [[noreturn]] void fail(size_t offset, std::string message) {
    throw ParseError{offset, std::move(message)};
  }

  size_t remaining() const { return bytes_.size() - pos_; }

  void need(size_t count, std::string_view what) {
    if (count > remaining()) {
      fail(pos_, "the stream ends inside " + std::string(what) + " (" + std::to_string(count) +
                     " bytes needed, " + std::to_string(remaining()) + " left)");
    }
  }

  uint8_t u8(std::string_view what) {
    need(1, what);
    return uint8_t(bytes_[pos_++]);
  }

  uint64_t little(int size, std::string_view what) {
    need(size_t(size), what);
    uint64_t value = 0;
    for (int k = 0; k < size; ++k) value |= uint64_t(uint8_t(bytes_[pos_ + size_t(k)])) << (8 * k);
    pos_ += size_t(size);
    return value;
  }

  int32_t i32(std::string_view what) { return int32_t(uint32_t(little(4, what))); }

  std::string lengthPrefixed(std::string_view what) {
    const size_t start = pos_;
    uint32_t length = 0;
    for (int k = 0;; ++k) {
      const uint8_t b = u8(what);
      if (k == 4) {
        // The fifth group holds the top 3 bits of a 31-bit length.
        if (b > 0x07) fail(start, std::string(what) + ": length prefix is malformed");
        length |= uint32_t(b) << 28;
        break;
      }
      length |= uint32_t(b & 0x7F) << (7 * k);
      if ((b & 0x80) == 0) break;
    }
    if (length > remaining()) {
      fail(start, std::string(what) + " is " + std::to_string(length) + " bytes long but only " +
                      std::to_string(remaining()) + " are left");
    }
    stringBytes_ += length;
    if (stringBytes_ > limits_.maxStringBytes) {
      fail(start, "more than " + std::to_string(limits_.maxStringBytes) + " bytes of strings");
    }
    std::string_view text = bytes_.substr(pos_, length);
    if (!isValidUtf8(text)) fail(pos_, std::string(what) + " is not valid UTF-8");
    pos_ += length;
    return std::string(text);
  }

  RecordType recordType(std::string_view where) {
    const size_t at = pos_;
    const uint8_t byte = u8(where);
    std::optional<RecordType> type = recordTypeFrom(byte);
    if (!type) fail(at, "byte value " + std::to_string(byte) + " is not a record type");
    if (*type == RecordType::BinaryMethodCall || *type == RecordType::BinaryMethodReturn) {
      fail(at, std::string(nameOf(*type)) + " record: remoting messages are not stored objects");
    }
    if (++records_ > limits_.maxRecords) {
      fail(at, "more than " + std::to_string(limits_.maxRecords) + " records");
    }
    return *type;
  }

  void note(size_t offset, const std::string& description) {
    if (listener_) listener_(offset, description);
  }

  void countItems(uint64_t count, size_t at) {
    items_ += count;
    if (items_ > limits_.maxItems) {
      fail(at, "more than " + std::to_string(limits_.maxItems) + " values and items");
    }
  }

  uint32_t newObject(Object::Kind kind, int32_t id, size_t at) {
    if (graph_.objects.size() >= limits_.maxObjects) {
      fail(at, "more than " + std::to_string(limits_.maxObjects) + " objects");
    }
    const auto index = uint32_t(graph_.objects.size());
    if (!ids_.emplace(id, index).second) {
      fail(at + 1, "object id " + std::to_string(id) + " is defined twice");
    }
    Object& object = graph_.objects.emplace_back();
    object.kind = kind;
    object.id = id;
    object.offset = at;
    objectMeta_.push_back(kNoMeta);
    return index;
  }

  // --- stream structure ---

  void readHeader() {
    if (bytes_.empty()) fail(0, "the file is empty");
    if (uint8_t(bytes_[0]) != uint8_t(RecordType::SerializedStreamHeader)) {
      fail(0, "the stream does not begin with a SerializedStreamHeader record");
    }
    recordType("the header");
    rootId_ = i32("the header");
    i32("the header");  // header id: only remoting messages use it
    const int32_t major = i32("the header");
    const int32_t minor = i32("the header");
    if (major != 1 || minor != 0) {
      fail(9,
           "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }
    if (rootId_ <= 0) fail(1, "root id " + std::to_string(rootId_) + " is not positive");
    note(0, "SerializedStreamHeader root " + std::to_string(rootId_));
  }

  void readObjects() {
    for (;;) {
      const size_t at = pos_;
      const RecordType type = recordType("a record (no MessageEnd)");
      if (type == RecordType::MessageEnd) {
        note(at, "MessageEnd");
        return;
      }
      if (type == RecordType::BinaryLibrary) {
        readLibrary(at);
      } else if (isClassRecord(type)) {
        readClass(type, at, 1, nullptr);
      } else if (type == RecordType::BinaryObjectString) {
        readString(at);
      } else if (isArrayRecord(type)) {
        readArray(type, at);
      } else if (type == RecordType::SerializedStreamHeader) {
        fail(at, "a second SerializedStreamHeader record");
      } else {
        fail(at, std::string(nameOf(type)) + " record where an object is expected");
      }
    }
  }

  void readLibrary(size_t at) {
    const int32_t id = i32("a BinaryLibrary record");
    if (id <= 0) fail(at + 1, "library id " + std::to_string(id) + " is not positive");
    std::string name = lengthPrefixed("a library name");
    note(at, "BinaryLibrary id " + std::to_string(id) + " " + quotedName(name));
    if (!libraries_.emplace(id, std::string(simpleLibraryName(name))).second) {
      fail(at + 1, "library id " + std::to_string(id) + " is defined twice");
    }
  }

  const std::string& library(int32_t id, size_t at) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) {
      fail(at, "library id " + std::to_string(id) + " is not defined by an earlier BinaryLibrary");
    }
    return it->second;
  }

  // The additional type information of a member or of an array's items.
  DeclaredType readTypeInfo(BinaryType type, std::string_view what) {
    DeclaredType declared = DeclaredType::of(type);
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        const size_t at = pos_;
        const uint8_t code = u8(what);
        std::optional<PrimitiveType> primitive = storedPrimitiveFrom(code);
        if (!primitive) {
          fail(at, std::string(what) + ": " + std::to_string(code) +
                       " is not the type of a stored primitive");
        }
        declared.primitive = *primitive;
        break;
      }
      case BinaryType::SystemClass:
        declared.className = lengthPrefixed(what);
        break;
      case BinaryType::Class: {
        declared.className = lengthPrefixed(what);
        const size_t at = pos_;
        declared.library = library(i32(what), at);
        break;
      }
      default:
        break;
    }
    return declared;
  }

  BinaryType binaryType(std::string_view what) {
    const size_t at = pos_;
    const uint8_t code = u8(what);
    std::optional<BinaryType> type = binaryTypeFrom(code);
    if (!type) fail(at, std::string(what) + ": " + std::to_string(code) + " is not a binary type");
    return *type;
  }

  // Reads name, members, types and library of a class record (all kinds but ClassWithId) and
  // matches them against the schema. Returns the index of the new ClassMeta.
  size_t readClassMetadata(RecordType type) {
    const bool system = type == RecordType::SystemClassWithMembers ||
                        type == RecordType::SystemClassWithMembersAndTypes;
    const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                       type == RecordType::ClassWithMembersAndTypes;
    const size_t nameAt = pos_;
    const std::string name = lengthPrefixed("a class name");
    const ClassSchema* allowed = nullptr;
    size_t classIndex = 0;
    for (; classIndex < schema_.classes.size(); ++classIndex) {
      const ClassSchema& c = schema_.classes[classIndex];
      if (c.name == name && c.systemLibrary == system) {
        allowed = &c;
        break;
      }
    }
    if (!allowed) fail(nameAt, "class " + quotedName(name) + " is not one this file may hold");

    const size_t countAt = pos_;
    const int32_t count = i32("a member count");
    if (count < 0 || size_t(count) > remaining()) {
      fail(countAt, "member count " + std::to_string(count) + " does not fit the stream");
    }
    if (size_t(count) != allowed->members.size()) {
      fail(countAt, "class " + quotedName(name) + " has " + std::to_string(count) +
                        " members instead of " + std::to_string(allowed->members.size()));
    }
    ClassMeta meta;
    meta.classIndex = classIndex;
    meta.system = system;
    std::vector<bool> taken(allowed->members.size(), false);
    for (int32_t i = 0; i < count; ++i) {
      const size_t memberAt = pos_;
      const std::string member = lengthPrefixed("a member name");
      size_t slot = 0;
      while (slot < allowed->members.size() && allowed->members[slot].name != member) ++slot;
      if (slot == allowed->members.size()) {
        fail(memberAt, "class " + quotedName(name) + " has no member " + quotedName(member));
      }
      if (taken[slot]) fail(memberAt, "member " + quotedName(member) + " appears twice");
      taken[slot] = true;
      meta.slots.push_back(uint32_t(slot));
    }
    if (typed) {
      std::vector<BinaryType> kinds;
      kinds.reserve(size_t(count));
      for (int32_t i = 0; i < count; ++i) kinds.push_back(binaryType("a member type"));
      for (int32_t i = 0; i < count; ++i) {
        const size_t infoAt = pos_;
        DeclaredType declared = readTypeInfo(kinds[size_t(i)], "a member's type information");
        const MemberSchema& wanted = allowed->members[meta.slots[size_t(i)]];
        if (!fitsSchema(declared, wanted.type)) {
          fail(infoAt, "member " + quotedName(wanted.name) + " of " + quotedName(name) +
                           " is declared " + declared.describe() + ", not " +
                           wanted.type.describe());
        }
        meta.types.push_back(std::move(declared));
      }
    } else {
      // Without member types the schema supplies them; a Class member then names no library.
      for (uint32_t slot : meta.slots) meta.types.push_back(allowed->members[slot].type);
    }
    if (!system) {
      const size_t libraryAt = pos_;
      meta.library = library(i32("a class record's library id"), libraryAt);
      if (!allowed->library.empty() && meta.library != allowed->library) {
        fail(libraryAt, "class " + quotedName(name) + " comes from library " +
                            quotedName(meta.library) + ", not " + quotedName(allowed->library));
      }
    }
    metas_.push_back(std::move(meta));
    return metas_.size() - 1;
  }

  // A class record and its member values. `expected` is the declared type of the slot it
  // fills, or null at the top level.
  uint32_t readClass(RecordType type, size_t at, int depth, const DeclaredType* expected) {
    if (depth > limits_.maxDepth) {
      fail(at, "objects nested deeper than " + std::to_string(limits_.maxDepth));
    }
    const int32_t id = i32("a class record");
    size_t metaIndex = 0;
    if (type == RecordType::ClassWithId) {
      const int32_t metadataId = i32("a ClassWithId record");
      auto it = metadata_.find(metadataId);
      if (it == metadata_.end()) {
        fail(at + 5, "ClassWithId uses metadata id " + std::to_string(metadataId) +
                         ", which no earlier class record defines");
      }
      metaIndex = it->second;
    } else {
      metaIndex = readClassMetadata(type);
    }
    const ClassSchema& cls = schema_.classes[metas_[metaIndex].classIndex];
    if (expected && !classFits(*expected, metaIndex)) {
      fail(at, "an object of class " + quotedName(cls.name) + " where " + expected->describe() +
                   " is declared");
    }
    const uint32_t index = newObject(Object::Kind::Class, id, at);
    if (type != RecordType::ClassWithId) metadata_.emplace(id, metaIndex);
    objectMeta_[index] = uint32_t(metaIndex);
    graph_.objects[index].classIndex = metas_[metaIndex].classIndex;
    if (listener_) {
      note(at,
           std::string(nameOf(type)) + " id " + std::to_string(id) + " " + quotedName(cls.name));
    }
    std::vector<Value> values(cls.members.size());
    countItems(values.size(), at);
    readMembers(metaIndex, values, index, depth);
    graph_.objects[index].values = std::move(values);
    return index;
  }

  bool classFits(const DeclaredType& expected, size_t metaIndex) const {
    const ClassMeta& meta = metas_[metaIndex];
    const std::string& name = schema_.classes[meta.classIndex].name;
    switch (expected.binaryType) {
      case BinaryType::Object:
        return true;
      case BinaryType::SystemClass:
        return meta.system && expected.className == name;
      case BinaryType::Class:
        // A member declared without its library (untyped records) accepts any library.
        return !meta.system && expected.className == name &&
               (expected.library.empty() || expected.library == meta.library);
      default:
        return false;
    }
  }

  void readMembers(size_t metaIndex, std::vector<Value>& values, uint32_t owner, int depth) {
    const std::vector<uint32_t>& slots = metas_[metaIndex].slots;
    const size_t count = slots.size();
    for (size_t i = 0; i < count;) {
      const DeclaredType& type = metas_[metaIndex].types[i];
      if (type.binaryType == BinaryType::Primitive) {
        values[slots[i]] = readPrimitive(type.primitive, "a member value");
        ++i;
        continue;
      }
      const size_t at = pos_;
      ValueRead read = readValue(type, depth, owner, slots[i]);
      if (read.nulls == 0) {
        values[slots[i]] = read.value;
        ++i;
        continue;
      }
      if (uint64_t(read.nulls) > count - i) {
        fail(at, "a run of " + std::to_string(read.nulls) + " nulls where " +
                     std::to_string(count - i) + " members are left");
      }
      for (int64_t k = 0; k < read.nulls; ++k, ++i) {
        if (metas_[metaIndex].types[i].binaryType == BinaryType::Primitive) {
          fail(at, "a run of nulls covers a primitive member");
        }
        values[slots[i]] = Value{};
      }
    }
  }

  // One value record where a value of the declared type is expected. References are noted
  // for resolution after MessageEnd, in the slot (owner, slot).
  ValueRead readValue(const DeclaredType& expected, int depth, uint32_t owner, uint32_t slot) {
    for (;;) {
      const size_t at = pos_;
      const RecordType type = recordType("a value");
      switch (type) {
        case RecordType::BinaryLibrary:
          readLibrary(at);
          continue;
        case RecordType::ObjectNull:
          note(at, "ObjectNull");
          return {Value{}, 1};
        case RecordType::ObjectNullMultiple256: {
          const uint8_t count = u8("an ObjectNullMultiple256 record");
          note(at, "ObjectNullMultiple256 x" + std::to_string(count));
          if (count == 0) continue;  // a run of no nulls fills nothing
          return {Value{}, count};
        }
        case RecordType::ObjectNullMultiple: {
          const int32_t count = i32("an ObjectNullMultiple record");
          if (count <= 0) fail(at + 1, "a run of " + std::to_string(count) + " nulls");
          note(at, "ObjectNullMultiple x" + std::to_string(count));
          return {Value{}, count};
        }
        case RecordType::MemberReference: {
          const int32_t id = i32("a MemberReference record");
          if (id <= 0) fail(at + 1, "reference to id " + std::to_string(id));
          note(at, "MemberReference to " + std::to_string(id));
          pending_.push_back({owner, slot, id, at, &expected});
          Value value;
          value.kind = Value::Kind::Object;
          return {value, 0};
        }
        case RecordType::BinaryObjectString:
          if (expected.binaryType != BinaryType::String &&
              expected.binaryType != BinaryType::Object) {
            break;
          }
          return {objectValue(readString(at)), 0};
        case RecordType::MemberPrimitiveTyped: {
          if (expected.binaryType != BinaryType::Object) break;
          const size_t codeAt = pos_;
          const uint8_t code = u8("a MemberPrimitiveTyped record");
          std::optional<PrimitiveType> primitive = storedPrimitiveFrom(code);
          if (!primitive) {
            fail(codeAt, std::to_string(code) + " is not the type of a stored primitive");
          }
          note(at, "MemberPrimitiveTyped " + std::string(nameOf(*primitive)));
          return {readPrimitive(*primitive, "a MemberPrimitiveTyped value"), 0};
        }
        case RecordType::MessageEnd:
          fail(at, "MessageEnd inside an unfinished object or array");
        default:
          if (isClassRecord(type) && (expected.binaryType == BinaryType::Object ||
                                      expected.binaryType == BinaryType::Class ||
                                      expected.binaryType == BinaryType::SystemClass)) {
            return {objectValue(readClass(type, at, depth + 1, &expected)), 0};
          }
          break;
      }
      fail(at, std::string(nameOf(type)) + " record where " + expected.describe() + " is declared");
    }
  }

  static Value objectValue(uint32_t index) {
    Value value;
    value.kind = Value::Kind::Object;
    value.object = index;
    return value;
  }

  uint32_t readString(size_t at) {
    const int32_t id = i32("a BinaryObjectString record");
    if (id <= 0) fail(at + 1, "string id " + std::to_string(id) + " is not positive");
    std::string text = lengthPrefixed("a string");
    if (listener_) note(at, "BinaryObjectString id " + std::to_string(id) + " " + quotedName(text));
    const uint32_t index = newObject(Object::Kind::String, id, at);
    graph_.objects[index].text = std::move(text);
    return index;
  }

  void readArray(RecordType type, size_t at) {
    const int32_t id = i32("an array record");
    if (id <= 0) fail(at + 1, "array id " + std::to_string(id) + " is not positive");
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
    DeclaredType itemType;
    if (type == RecordType::BinaryArray) {
      const size_t shapeAt = pos_;
      const uint8_t code = u8("a BinaryArray record");
      std::optional<BinaryArrayType> known = binaryArrayTypeFrom(code);
      if (!known) fail(shapeAt, std::to_string(code) + " is not an array type");
      shape = *known;
      const size_t rankAt = pos_;
      const int32_t rank = i32("a BinaryArray record");
      const bool single =
          shape == BinaryArrayType::Single || shape == BinaryArrayType::SingleOffset ||
          shape == BinaryArrayType::Jagged || shape == BinaryArrayType::JaggedOffset;
      if (rank < 1 || rank > kMaxRank || (single && rank != 1)) {
        fail(rankAt,
             "rank " + std::to_string(rank) + " for a " + std::string(nameOf(shape)) + " array");
      }
      for (int32_t k = 0; k < rank; ++k) lengths.push_back(i32("the array's lengths"));
      const bool offset = shape == BinaryArrayType::SingleOffset ||
                          shape == BinaryArrayType::JaggedOffset ||
                          shape == BinaryArrayType::RectangularOffset;
      for (int32_t k = 0; k < rank; ++k) {
        lowerBounds.push_back(offset ? i32("the array's lower bounds") : 0);
      }
      itemType = readTypeInfo(binaryType("the array's item type"), "the array's item type");
    } else {
      lengths.push_back(i32("an array record"));
      lowerBounds.push_back(0);
      if (type == RecordType::ArraySinglePrimitive) {
        itemType = readTypeInfo(BinaryType::Primitive, "the array's item type");
      } else {
        itemType = DeclaredType::of(type == RecordType::ArraySingleString ? BinaryType::String
                                                                          : BinaryType::Object);
      }
    }
    uint64_t total = 1;
    for (int32_t length : lengths) {
      if (length < 0) fail(at + 5, "array length " + std::to_string(length));
      // Checked before multiplying, so the product never overflows.
      if (length != 0 && total > (limits_.maxItems - items_) / uint64_t(length)) {
        fail(at, "more than " + std::to_string(limits_.maxItems) + " values and items");
      }
      total *= uint64_t(length);
    }
    if (itemType.binaryType == BinaryType::Primitive) {
      const uint64_t smallest = uint64_t(std::max(1, fixedSizeOf(itemType.primitive)));
      if (total > remaining() / smallest) {
        fail(at, "an array of " + std::to_string(total) + " " +
                     std::string(nameOf(itemType.primitive)) + " values needs more than the " +
                     std::to_string(remaining()) + " bytes left");
      }
    }
    countItems(total, at);
    const uint32_t index = newObject(Object::Kind::Array, id, at);
    {
      Object& array = graph_.objects[index];
      array.arrayType = shape == BinaryArrayType::SingleOffset && lowerBounds[0] == 0
                            ? BinaryArrayType::Single
                            : shape;
      array.itemType = std::move(itemType);
      array.lengths = std::move(lengths);
      array.lowerBounds = std::move(lowerBounds);
    }
    if (listener_) note(at, describeArray(type, graph_.objects[index]));
    // Items arrive one by one; a count that only null runs could fill reserves no more than
    // the bytes left could hold.
    std::vector<Value> items;
    items.reserve(size_t(std::min<uint64_t>(total, remaining())));
    // The object moves when later objects are added; its pending references point at a copy.
    const DeclaredType& items_type = itemTypes_.emplace_back(graph_.objects[index].itemType);
    if (items_type.binaryType == BinaryType::Primitive) {
      for (uint64_t k = 0; k < total; ++k) {
        items.push_back(readPrimitive(items_type.primitive, "the array's items"));
      }
    } else {
      while (items.size() < total) {
        const size_t itemAt = pos_;
        ValueRead read = readValue(items_type, 1, index, uint32_t(items.size()));
        if (read.nulls == 0) {
          items.push_back(read.value);
          continue;
        }
        if (uint64_t(read.nulls) > total - items.size()) {
          fail(itemAt, "a run of " + std::to_string(read.nulls) + " nulls where " +
                           std::to_string(total - items.size()) + " items are left");
        }
        items.resize(items.size() + size_t(read.nulls));
      }
    }
    graph_.objects[index].values = std::move(items);
  }

  // "ArraySinglePrimitive id 3: 5 x Single", "BinaryArray id 7 Rectangular [2,3]: ..."
  static std::string describeArray(RecordType type, const Object& array) {
    std::string text = std::string(nameOf(type)) + " id " + std::to_string(array.id);
    if (type == RecordType::BinaryArray) {
      text += " " + std::string(nameOf(array.arrayType)) + " [";
      for (size_t k = 0; k < array.lengths.size(); ++k) {
        text += (k ? "," : "") + std::to_string(array.lengths[k]);
        if (array.lowerBounds[k] != 0) text += " from " + std::to_string(array.lowerBounds[k]);
      }
      text += "]";
    }
    uint64_t total = 1;
    for (int32_t length : array.lengths) total *= uint64_t(length);
    return text + ": " + std::to_string(total) + " x " + array.itemType.describe();
  }

  Value readPrimitive(PrimitiveType type, std::string_view what) {
    Value value;
    value.kind = Value::Kind::Primitive;
    value.primitive = type;
    const size_t at = pos_;
    switch (type) {
      case PrimitiveType::Boolean:
        value.bits = u8(what) != 0 ? 1 : 0;
        break;
      case PrimitiveType::Char:
        value.bits = readChar(what);
        break;
      case PrimitiveType::Decimal: {
        std::string text = lengthPrefixed(what);
        if (!isValidDecimal(text))
          fail(at, "Decimal " + quotedName(text) + " is not a number in range");
        value.bits = graph_.decimals.size();
        graph_.decimals.push_back(std::move(text));
        break;
      }
      case PrimitiveType::DateTime:
        value.bits = little(8, what);
        if ((value.bits & kDateTimeTicksMask) > kMaxDateTimeTicks) {
          fail(at, "DateTime ticks past the year 9999");
        }
        break;
      default:
        value.bits = little(fixedSizeOf(type), what);
        break;
    }
    return value;
  }

  // One UTF-16 unit written as UTF-8: 1 to 3 bytes, the length given by the lead byte.
  uint32_t readChar(std::string_view what) {
    const size_t at = pos_;
    const uint8_t lead = u8(what);
    const size_t size = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (size == 0) fail(at, "a Char with lead byte " + std::to_string(lead));
    need(size - 1, what);
    const std::string_view sequence = bytes_.substr(at, size);
    if (!isValidUtf8(sequence)) fail(at, "a Char that is not valid UTF-8");
    pos_ = at + size;
    const auto byte = [&](size_t k) { return uint32_t(uint8_t(sequence[k])); };
    if (size == 1) return lead;
    if (size == 2) return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  }

  // --- after MessageEnd ---

  bool referenceFits(const DeclaredType& expected, uint32_t target) const {
    const Object& object = graph_.objects[target];
    switch (expected.binaryType) {
      case BinaryType::Object:
        return true;
      case BinaryType::String:
        return object.kind == Object::Kind::String;
      case BinaryType::ObjectArray:
        return object.isVector() && object.itemType.binaryType == BinaryType::Object;
      case BinaryType::StringArray:
        return object.isVector() && object.itemType.binaryType == BinaryType::String;
      case BinaryType::PrimitiveArray:
        return object.isVector() && object.itemType.binaryType == BinaryType::Primitive &&
               object.itemType.primitive == expected.primitive;
      case BinaryType::SystemClass:
      case BinaryType::Class:
        if (object.kind == Object::Kind::Array) return namesAnArray(expected.className);
        return object.kind == Object::Kind::Class && classFits(expected, objectMeta_[target]);
      case BinaryType::Primitive:
        return false;
    }
    return false;
  }

  static std::string describe(const Object& object) {
    switch (object.kind) {
      case Object::Kind::Class:
        return "a class object";
      case Object::Kind::String:
        return "a string";
      case Object::Kind::Array:
        return "an array of " + object.itemType.describe();
    }
    return "an object";
  }

  void resolveReferences() {
    for (const PendingReference& ref : pending_) {
      auto it = ids_.find(ref.id);
      if (it == ids_.end()) {
        fail(ref.offset,
             "reference to object " + std::to_string(ref.id) + ", which the stream never defines");
      }
      if (!referenceFits(*ref.expected, it->second)) {
        fail(ref.offset, "reference to object " + std::to_string(ref.id) + ", " +
                             describe(graph_.objects[it->second]) + ", where " +
                             ref.expected->describe() + " is declared");
      }
      graph_.objects[ref.owner].values[ref.slot].object = it->second;
    }
    auto root = ids_.find(rootId_);
    if (root == ids_.end()) {
      fail(1, "the root object " + std::to_string(rootId_) + " is never defined");
    }
    graph_.root = root->second;
  }

  static constexpr uint32_t kNoMeta = UINT32_MAX;

  std::string_view bytes_;
  const Schema& schema_;
  const Limits& limits_;
  const RecordListener& listener_;
  size_t pos_ = 0;
  int32_t rootId_ = 0;
  size_t records_ = 0;
  uint64_t items_ = 0;
  uint64_t stringBytes_ = 0;

  Graph graph_;
  std::unordered_map<int32_t, uint32_t> ids_;           // object id -> index in graph_.objects
  std::vector<uint32_t> objectMeta_;                    // per object: its ClassMeta, if a class
  std::unordered_map<int32_t, std::string> libraries_;  // library id -> simple name
  std::deque<ClassMeta> metas_;
  std::unordered_map<int32_t, size_t> metadata_;  // object id of a full class record -> meta
  std::deque<DeclaredType> itemTypes_;  // each array's item type, for its pending references
  std::vector<PendingReference> pending_;
};

}  // namespace

ReadResult read(std::string_view bytes, const Schema& schema, const Limits& limits,
                const RecordListener& listener) {
  return Parser(bytes, schema, limits, listener).run();
}

}  // namespace engine::nrbf

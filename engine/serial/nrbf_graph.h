#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/bit_cast_support.h"
#include "engine/serial/nrbf_types.h"

namespace engine::nrbf {

// What the reader makes of a stream: inert data only. Class objects are of classes the caller
// allowed, every reference is resolved to an index into Graph::objects, and nothing in here
// was looked up or created by a name taken from the bytes.

// One member value or array item.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Object };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::Int32;
  uint32_t object = 0;  // Object: index into Graph::objects
  // Primitive: the value's bits as stored, zero-extended (Boolean 0 or 1); a Char's code point;
  // a Decimal's index into Graph::decimals.
  uint64_t bits = 0;

  bool isNull() const { return kind == Kind::Null; }
  bool isPrimitive(PrimitiveType type) const {
    return kind == Kind::Primitive && primitive == type;
  }
  bool asBoolean() const { return bits != 0; }
  int32_t asInt32() const { return int32_t(uint32_t(bits)); }
  int64_t asInt64() const { return int64_t(bits); }
  float asSingle() const { return engine::bitCast<float>(uint32_t(bits)); }
  double asDouble() const { return engine::bitCast<double>(bits); }
};

struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  int32_t id = 0;     // negative for structs a writer wrote inline
  size_t offset = 0;  // where its record starts in the stream

  size_t classIndex = 0;  // Class: index into the schema's classes
  std::string text;       // String

  // Array: shape and item type. The single-dimension array records come out as Single with
  // one length.
  BinaryArrayType arrayType = BinaryArrayType::Single;
  DeclaredType itemType;
  std::vector<int32_t> lengths;
  std::vector<int32_t> lowerBounds;  // one per dimension, zeros unless an offset array

  // Class: member values in the schema's member order (whatever order the stream used).
  // Array: the items in row-major order.
  std::vector<Value> values;

  // A plain T[]: one dimension starting at 0.
  bool isVector() const {
    return kind == Kind::Array && lengths.size() == 1 && lowerBounds[0] == 0 &&
           (arrayType == BinaryArrayType::Single || arrayType == BinaryArrayType::SingleOffset);
  }
};

struct Graph {
  std::vector<Object> objects;
  uint32_t root = 0;
  std::vector<std::string> decimals;  // Decimal values as their validated text

  const Object& rootObject() const { return objects[root]; }
  const Object& target(const Value& value) const { return objects[value.object]; }
};

}  // namespace engine::nrbf

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The building blocks of the .NET Remoting Binary Format (MS-NRBF): the enumerations every record
// is made of and the declared type of a member or array item. Numbers are those of the published
// format, so they are the bytes on the wire.
namespace engine::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  // 18 to 20 are unassigned.
  BinaryMethodCall = 21,
  BinaryMethodReturn = 22,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  // 4 is unused.
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,    // remoting only
  String = 18,  // remoting only
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The record kinds the format defines (18 to 20 and above 22 are not records at all).
std::optional<RecordType> recordTypeFrom(uint8_t byte);
std::optional<BinaryType> binaryTypeFrom(uint8_t byte);
std::optional<BinaryArrayType> binaryArrayTypeFrom(uint8_t byte);
// The primitive types a value in a file may have: 1 to 16 without 4. Null and String belong to
// remoting messages and never describe a stored value.
std::optional<PrimitiveType> storedPrimitiveFrom(uint8_t byte);

std::string_view nameOf(RecordType type);
std::string_view nameOf(BinaryType type);
std::string_view nameOf(PrimitiveType type);
std::string_view nameOf(BinaryArrayType type);

// Bytes a value of the type takes on the wire, or 0 for the variable-length ones (Char,
// Decimal).
int fixedSizeOf(PrimitiveType type);

// What a member or an array item is declared to hold. `primitive` matters for Primitive and
// PrimitiveArray, `className` for SystemClass and Class, `library` (the library's name up to its
// first comma) for Class only.
struct DeclaredType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string className;
  std::string library;

  static DeclaredType of(BinaryType type) { return {type, PrimitiveType::Int32, {}, {}}; }
  static DeclaredType primitiveOf(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, {}};
  }
  static DeclaredType primitiveArrayOf(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
  }
  static DeclaredType classOf(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
  }

  // Same declared type; the primitive only counts where it is used, and so do the names.
  bool operator==(const DeclaredType& other) const;
  // "Int32[]", "class \"serializationInfo[]\" (library \"Lib\")" and the like, for messages
  // and dumps; the names quoted as quotedName() does.
  std::string describe() const;
};

// A name taken from a stream, fit for a one-line message: in double quotes, control characters
// replaced by '?', cut after 60 bytes (at a character boundary) with "..." to show the cut.
std::string quotedName(std::string_view name);

// A library's name as the reader compares it: the part before the first comma, so that
// "Lib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null" and "Lib" are the same library.
std::string_view simpleLibraryName(std::string_view name);

}  // namespace engine::nrbf

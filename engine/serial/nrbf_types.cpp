/*
 * Turns the raw bytes of an MS-NRBF stream into checked enumeration values, and those values and
 * the stream's names into text for messages. The ...From functions act as the gate: a number
 * outside the format comes back as nullopt, so a caller that goes through them hands the later
 * switches listed values only. Declared types are compared and described by just the fields their
 * binary type uses. No state is kept here, so calls may come in any order.
 */
#include "engine/serial/nrbf_types.h"

#include <algorithm>

namespace engine::nrbf {

// The test has to come before the cast: the enum is based on uint8_t, so casting 19 would succeed
// quietly and give a value with no enumerator. A result says only that the number is defined, not
// that such a record may stand at this point of a stream.
std::optional<RecordType> recordTypeFrom(uint8_t byte) {
  if (byte <= 17 || byte == 21 || byte == 22) return RecordType(byte);
  return std::nullopt;
}

std::optional<BinaryType> binaryTypeFrom(uint8_t byte) {
  if (byte <= 7) return BinaryType(byte);
  return std::nullopt;
}

std::optional<BinaryArrayType> binaryArrayTypeFrom(uint8_t byte) {
  if (byte <= 5) return BinaryArrayType(byte);
  return std::nullopt;
}

// 17 and 18 are refused although they have enumerators, so for an accepted type a 0 from
// fixedSizeOf() can only mean Char or Decimal.
std::optional<PrimitiveType> storedPrimitiveFrom(uint8_t byte) {
  if (byte >= 1 && byte <= 16 && byte != 4) return PrimitiveType(byte);
  return std::nullopt;
}

// Without a default case, a compiler's switch warning can point out an enumerator that was added
// but not named; the return after the switch serves values cast from unlisted numbers. The views
// refer to string literals and stay valid for the whole run.
std::string_view nameOf(RecordType type) {
  switch (type) {
    case RecordType::SerializedStreamHeader:
      return "SerializedStreamHeader";
    case RecordType::ClassWithId:
      return "ClassWithId";
    case RecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
      return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
      return "BinaryObjectString";
    case RecordType::BinaryArray:
      return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
      return "MemberReference";
    case RecordType::ObjectNull:
      return "ObjectNull";
    case RecordType::MessageEnd:
      return "MessageEnd";
    case RecordType::BinaryLibrary:
      return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
      return "ArraySingleObject";
    case RecordType::ArraySingleString:
      return "ArraySingleString";
    case RecordType::BinaryMethodCall:
      return "BinaryMethodCall";
    case RecordType::BinaryMethodReturn:
      return "BinaryMethodReturn";
  }
  return "unknown record";
}

std::string_view nameOf(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive:
      return "Primitive";
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::SystemClass:
      return "SystemClass";
    case BinaryType::Class:
      return "Class";
    case BinaryType::ObjectArray:
      return "ObjectArray";
    case BinaryType::StringArray:
      return "StringArray";
    case BinaryType::PrimitiveArray:
      return "PrimitiveArray";
  }
  return "unknown type";
}

std::string_view nameOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "unknown primitive";
}

std::string_view nameOf(BinaryArrayType type) {
  switch (type) {
    case BinaryArrayType::Single:
      return "Single";
    case BinaryArrayType::Jagged:
      return "Jagged";
    case BinaryArrayType::Rectangular:
      return "Rectangular";
    case BinaryArrayType::SingleOffset:
      return "SingleOffset";
    case BinaryArrayType::JaggedOffset:
      return "JaggedOffset";
    case BinaryArrayType::RectangularOffset:
      return "RectangularOffset";
  }
  return "unknown array type";
}

// Code that multiplies a count by this size must deal with 0 first: 1000 Double items come to 8000
// bytes, but 1000 Char items would come to 0.
int fixedSizeOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Null:
    case PrimitiveType::String:
      return 0;
  }
  return 0;
}

// Libraries are compared exactly: an empty one equals only another empty one, so the schema's "any
// library" meaning has to be applied by whoever does the matching.
bool DeclaredType::operator==(const DeclaredType& other) const {
  if (binaryType != other.binaryType) return false;
  switch (binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return primitive == other.primitive;
    case BinaryType::SystemClass:
      return className == other.className;
    case BinaryType::Class:
      return className == other.className && library == other.library;
    // String, Object, ObjectArray and StringArray are complete in their binary type, so leftover
    // values in the other fields do not make two of them differ.
    default:
      return true;
  }
}

std::string DeclaredType::describe() const {
  switch (binaryType) {
    case BinaryType::Primitive:
      return std::string(nameOf(primitive));
    case BinaryType::PrimitiveArray:
      return std::string(nameOf(primitive)) + "[]";
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::ObjectArray:
      return "Object[]";
    case BinaryType::StringArray:
      return "String[]";
    case BinaryType::SystemClass:
      return "system class " + quotedName(className);
    case BinaryType::Class:
      return "class " + quotedName(className) +
             (library.empty() ? "" : " (library " + quotedName(library) + ")");
  }
  return "unknown type";
}

std::string quotedName(std::string_view name) {
  constexpr size_t kShownBytes = 60;
  // When the name is too long, the cut moves back while the first byte left out is a UTF-8
  // continuation byte (10xxxxxx). With a two-byte character at offsets 59 and 60 it moves from 60
  // to 59, dropping the whole character instead of leaving half of it. The check against 0 stops
  // the walk on malformed text made of continuation bytes alone.
  size_t shown = std::min(name.size(), kShownBytes);
  while (shown < name.size() && shown > 0 && (uint8_t(name[shown]) & 0xC0) == 0x80) --shown;
  std::string out = "\"";
  // The cast keeps bytes from 0x80 up out of the control range; where char is signed they would
  // compare as negative, and non-ASCII text would turn into question marks.
  for (char c : name.substr(0, shown)) out += uint8_t(c) < 0x20 || c == 0x7F ? '?' : c;
  return out + (shown < name.size() ? "...\"" : "\"");
}

// With no comma, find() returns npos and substr() gives the whole name. The result points into the
// argument's characters and must not outlive them.
std::string_view simpleLibraryName(std::string_view name) {
  return name.substr(0, name.find(','));
}

}  // namespace engine::nrbf

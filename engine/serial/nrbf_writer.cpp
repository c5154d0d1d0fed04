/*
 * Encodes object-graph records by appending to one growing byte string, so the order of calls is
 * the order in the stream. A caller starts with header(), writes each record followed by the
 * values or items it announces, and finishes with messageEnd(). Ids, counts and that order are
 * taken as given, not checked.
 */
#include "engine/serial/nrbf_writer.h"

#include <limits>

#include "engine/core/bit_cast_support.h"
#include "engine/core/check.h"

namespace engine::nrbf {

// Every byte but the last has its top bit set to say that more follow. 300 is 0x12C: its low seven
// bits give 0xAC, the remaining 2 is written as 0x02.
void appendLengthPrefix(std::string& out, uint32_t length) {
  while (length >= 0x80) {
    out.push_back(char(uint8_t(length) | 0x80));
    length >>= 7;
  }
  out.push_back(char(length));
}

void Writer::int32(int32_t value) {
  // Shifting an unsigned copy gives little-endian bytes on any host; -1 becomes four 0xFF bytes.
  const auto bits = uint32_t(value);
  const char little[4] = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
  bytes_.append(little, 4);
}

void Writer::single(float value) {
  int32(engine::bitCast<int32_t>(value));
}

void Writer::lengthPrefixedString(std::string_view value) {
  constexpr size_t kLongest = size_t(std::numeric_limits<int32_t>::max());
  // The prefix counts bytes, not characters. If the check fails, the text is cut before the prefix
  // is written, so that the two still agree.
  if (!ENGINE_CHECK(value.size() <= kLongest, "the format holds no string of 2 GiB or more")) {
    value = value.substr(0, kLongest);
  }
  appendLengthPrefix(bytes_, uint32_t(value.size()));
  bytes_.append(value);
}

void Writer::header(int32_t rootId) {
  record(RecordType::SerializedStreamHeader);
  int32(rootId);
  int32(-1);  // header id: object-graph files carry no remoting headers
  int32(1);   // major version
  int32(0);   // minor version
}

void Writer::library(int32_t libraryId, std::string_view name) {
  record(RecordType::BinaryLibrary);
  int32(libraryId);
  lengthPrefixedString(name);
}

void Writer::classWithMembersAndTypes(int32_t objectId, std::string_view className,
                                      std::span<const MemberDecl> members, int32_t libraryId) {
  record(RecordType::ClassWithMembersAndTypes);
  int32(objectId);
  lengthPrefixedString(className);
  int32(int32_t(members.size()));
  for (const MemberDecl& m : members) lengthPrefixedString(m.name);
  // The format groups names, type bytes and extra type details into separate runs, hence three
  // passes over the members. For an Int32 and a String member the type bytes are 0 and 1, and only
  // the first adds a detail, 8.
  for (const MemberDecl& m : members) byte(uint8_t(m.type));
  // Only primitive, class and primitive-array members carry additional type information.
  for (const MemberDecl& m : members) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        byte(uint8_t(m.primitive));
        break;
      case BinaryType::SystemClass:
        lengthPrefixedString(m.className);
        break;
      case BinaryType::Class:
        lengthPrefixedString(m.className);
        int32(m.libraryId);
        break;
      default:
        break;
    }
  }
  int32(libraryId);
}

// The metadata id is the object id of an earlier class record, whose member names and types this
// object reuses.
void Writer::classWithId(int32_t objectId, int32_t metadataId) {
  record(RecordType::ClassWithId);
  int32(objectId);
  int32(metadataId);
}

void Writer::objectString(int32_t objectId, std::string_view value) {
  record(RecordType::BinaryObjectString);
  int32(objectId);
  lengthPrefixedString(value);
}

void Writer::memberReference(int32_t idRef) {
  record(RecordType::MemberReference);
  int32(idRef);
}

void Writer::nulls(int32_t count) {
  // Two nulls take two bytes in either form; from three on the counted form is shorter, and 255 is
  // the most its one-byte count can hold.
  if (count <= 2) {
    for (int32_t i = 0; i < count; ++i) record(RecordType::ObjectNull);
  } else if (count <= 255) {
    record(RecordType::ObjectNullMultiple256);
    byte(uint8_t(count));
  } else {
    record(RecordType::ObjectNullMultiple);
    int32(count);
  }
}

void Writer::arraySinglePrimitive(int32_t objectId, int32_t length, PrimitiveType itemType) {
  record(RecordType::ArraySinglePrimitive);
  int32(objectId);
  int32(length);
  byte(uint8_t(itemType));
}

void Writer::arraySingleString(int32_t objectId, int32_t length) {
  record(RecordType::ArraySingleString);
  int32(objectId);
  int32(length);
}

void Writer::arraySingleObject(int32_t objectId, int32_t length) {
  record(RecordType::ArraySingleObject);
  int32(objectId);
  int32(length);
}

void Writer::classArray(int32_t objectId, int32_t length, std::string_view className,
                        int32_t libraryId) {
  record(RecordType::BinaryArray);
  int32(objectId);
  // Single means that no lower bounds are written after the length.
  byte(uint8_t(BinaryArrayType::Single));
  int32(1);  // rank
  int32(length);
  byte(uint8_t(BinaryType::Class));
  lengthPrefixedString(className);
  int32(libraryId);
}

// The reader parses nothing beyond this record.
void Writer::messageEnd() {
  record(RecordType::MessageEnd);
}

}  // namespace engine::nrbf

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/serial/nrbf_types.h"

namespace engine::nrbf {

// One member of a class record as the writer states it: its name and declared type. For Class
// members `libraryId` is the id of the library record that holds the member's class.
struct MemberDecl {
  std::string_view name;
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string_view className;
  int32_t libraryId = 0;
};

// Appends MS-NRBF records and raw values to a byte string. It only encodes; which ids to use
// and what follows each record (member values, array items) is up to the caller, so that a
// caller can produce exactly the layout it promises its readers.
class Writer {
 public:
  // The stream header with header id -1 and format version 1.0.
  void header(int32_t rootId);
  void library(int32_t libraryId, std::string_view name);
  void classWithMembersAndTypes(int32_t objectId, std::string_view className,
                                std::span<const MemberDecl> members, int32_t libraryId);
  void classWithId(int32_t objectId, int32_t metadataId);
  void objectString(int32_t objectId, std::string_view value);
  void memberReference(int32_t idRef);
  // `count` consecutive nulls in the shortest form: one ObjectNull for one, two ObjectNull for
  // two, ObjectNullMultiple256 up to 255 and ObjectNullMultiple above. Nothing for 0.
  void nulls(int32_t count);
  void arraySinglePrimitive(int32_t objectId, int32_t length, PrimitiveType itemType);
  void arraySingleString(int32_t objectId, int32_t length);
  void arraySingleObject(int32_t objectId, int32_t length);
  // A one-dimensional, zero-based BinaryArray whose items are of a class in the given library.
  void classArray(int32_t objectId, int32_t length, std::string_view className, int32_t libraryId);
  void messageEnd();

  // Raw values, as they follow a record without record bytes of their own.
  void byte(uint8_t value) { bytes_.push_back(char(value)); }
  void boolean(bool value) { byte(value ? 1 : 0); }
  void int32(int32_t value);
  void single(float value);  // the float's exact bits, NaN payloads and -0 included
  void lengthPrefixedString(std::string_view value);

  const std::string& bytes() const { return bytes_; }
  std::string take() { return std::move(bytes_); }
  void reserve(size_t size) { bytes_.reserve(size); }

 private:
  void record(RecordType type) { byte(uint8_t(type)); }

  std::string bytes_;
};

// The 7-bit groups of a string's byte count, lowest first, in the shortest form (1 to 5 bytes).
void appendLengthPrefix(std::string& out, uint32_t length);

}  // namespace engine::nrbf

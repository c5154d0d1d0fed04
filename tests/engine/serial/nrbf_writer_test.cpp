/*
 * Checks the bytes that the NRBF writer produces against sequences written out by hand. The writer
 * appends records and values to one buffer in the order of the calls, so a test makes its calls
 * and then compares the whole buffer. Class records hold only the description of the members; the
 * caller writes the values right after them, in the declared order. Both sides go through the same
 * printable form before they are compared.
 */
#include "engine/serial/nrbf_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "tests/support/nrbf_bytes.h"

namespace engine::nrbf {
namespace {

using nrbf_bytes::hex;
using nrbf_bytes::printable;

// The class Pair { Int32 a = 1; Int32 b = -1; } in library "Lib": the format's own worked
// example, 61 bytes.
TEST(NrbfWriter, WritesTheTwoMemberClassExampleByteForByte) {
  Writer w;
  w.header(1);
  w.library(2, "Lib");
  // The fields are name, kind, primitive type, class name and library id. The last two mean
  // nothing for a primitive member, so they stay empty and zero.
  const MemberDecl members[] = {{"a", BinaryType::Primitive, PrimitiveType::Int32, {}, 0},
                                {"b", BinaryType::Primitive, PrimitiveType::Int32, {}, 0}};
  w.classWithMembersAndTypes(1, "Pair", members, 2);
  w.int32(1);
  w.int32(-1);
  w.messageEnd();
  const std::string expected =
      hex("00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00"
          "00 0C 02 00 00 00 03 4C 69 62 05 01 00 00 00 04"
          "50 61 69 72 02 00 00 00 01 61 01 62 00 00 08 08"
          "02 00 00 00 01 00 00 00 FF FF FF FF 0B");
  EXPECT_EQ(printable(w.bytes()), printable(expected));
  EXPECT_EQ(w.bytes().size(), 61u);
}

// A struct array {7, 8} of P { Int32 v }: the first item carries the class, the second reuses
// it by id.
TEST(NrbfWriter, WritesAStructArrayWithMetadataReuse) {
  // There is no header or MessageEnd here, since the writer lets records be written on their own
  // and only these bytes are of interest.
  Writer w;
  w.classArray(3, 2, "P", 2);
  const MemberDecl members[] = {{"v", BinaryType::Primitive, PrimitiveType::Int32, {}, 0}};
  w.classWithMembersAndTypes(4, "P", members, 2);
  w.int32(7);
  // The new object's id comes first, then the id of the record whose metadata it reuses. That
  // record must already have been written, and the value of v follows as usual.
  w.classWithId(5, 4);
  w.int32(8);
  const std::string expected =
      hex("07 03000000 00 01000000 02000000 04 01 50 02000000"
          "05 04000000 01 50 01000000 01 76 00 08 02000000"
          "07000000"
          "01 05000000 04000000"
          "08000000");
  EXPECT_EQ(printable(w.bytes()), printable(expected));
  EXPECT_EQ(w.bytes().size(), 57u);
}

TEST(NrbfWriter, MemberTypeInformationOnlyForTheTypesThatHaveIt) {
  Writer w;
  // The primitive type is filled in for each member but reaches the output only for "f", as 0B for
  // Single.
  const MemberDecl members[] = {
      {"s", BinaryType::String, PrimitiveType::Int32, {}, 0},
      {"f", BinaryType::PrimitiveArray, PrimitiveType::Single, {}, 0},
      {"o", BinaryType::Object, PrimitiveType::Int32, {}, 0},
      {"c", BinaryType::Class, PrimitiveType::Int32, "Q[]", 2},
      {"t", BinaryType::SystemClass, PrimitiveType::Int32, "System.Guid", 0},
      {"n", BinaryType::StringArray, PrimitiveType::Int32, {}, 0},
  };
  w.classWithMembersAndTypes(1, "K", members, 2);
  // The six kind bytes come first, then the extra information in member order: a type code for
  // "f", name and library id for "c", just the name for "t", nothing for the rest. The closing 2
  // is the library of K itself.
  const std::string expected = hex("05 01000000 01 4B 06000000") + hex("01 73 01 66 01 6F") +
                               hex("01 63 01 74 01 6E") + hex("01 07 02 04 03 06") + hex("0B") +
                               nrbf_bytes::lps("Q[]") + nrbf_bytes::i32(2) +
                               nrbf_bytes::lps("System.Guid") + nrbf_bytes::i32(2);
  EXPECT_EQ(printable(w.bytes()), printable(expected));
}

// The lengths sit on both sides of each point where another byte is needed, since a byte holds
// seven bits: 127 is 7F, and 128 becomes 80 01.
TEST(NrbfWriter, LengthPrefixesUseTheShortestForm) {
  const struct {
    uint32_t length;
    const char* prefix;
  } cases[] = {
      {0, "00"},
      {1, "01"},
      {127, "7F"},
      {128, "80 01"},
      {175, "AF 01"},
      {16383, "FF 7F"},
      {16384, "80 80 01"},
      {2097151, "FF FF 7F"},
      {2097152, "80 80 80 01"},
      {268435455, "FF FF FF 7F"},
      {268435456, "80 80 80 80 01"},
      {uint32_t(std::numeric_limits<int32_t>::max()), "FF FF FF FF 07"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendLengthPrefix(out, c.length);
    EXPECT_EQ(printable(out), printable(hex(c.prefix))) << "length " << c.length;
  }
  // The count is of UTF-8 bytes, not characters.
  Writer w;
  // Three characters, but each accented letter takes two bytes, so the prefix is 2 + 1 + 2 = 5.
  w.lengthPrefixedString("\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(printable(w.bytes()), printable(hex("05 C3 A9 74 C3 A9")));
}

// A run record with a one-byte count takes two bytes, no fewer than two single nulls, so runs
// start at three. From 256 on the count no longer fits in a byte and takes four: 70000 is
// 0x00011170, written 70 11 01 00.
TEST(NrbfWriter, NullRunsInTheirShortestForm) {
  const struct {
    int32_t count;
    const char* bytes;
  } cases[] = {
      {0, ""},
      {1, "0A"},
      {2, "0A 0A"},
      {3, "0D 03"},
      {255, "0D FF"},
      {256, "0E 00010000"},
      {70000, "0E 70110100"},
  };
  for (const auto& c : cases) {
    Writer w;
    w.nulls(c.count);
    EXPECT_EQ(printable(w.bytes()), printable(hex(c.bytes))) << c.count << " nulls";
  }
}

TEST(NrbfWriter, FloatsKeepTheirExactBits) {
  const struct {
    uint32_t bits;
    const char* bytes;
  } cases[] = {
      {0x3F800000u, "00 00 80 3F"},  // 1.0
      {0x80000000u, "00 00 00 80"},  // -0.0
      {0x7FC01234u, "34 12 C0 7F"},  // a NaN with a payload
      {0x00000001u, "01 00 00 00"},  // the smallest subnormal
  };
  for (const auto& c : cases) {
    float value;
    // Copying the bits sets the NaN payload and the sign of zero exactly, which a conversion from
    // a number would not do.
    std::memcpy(&value, &c.bits, sizeof value);
    Writer w;
    w.single(value);
    EXPECT_EQ(printable(w.bytes()), printable(hex(c.bytes))) << std::hex << c.bits;
  }
}

}  // namespace
}  // namespace engine::nrbf

/*
 * Feeds hand-built byte streams to the NRBF reader and checks the object graph it returns, or the
 * error text when it refuses one. Small helpers append records as strings, so each test spells out
 * the bytes that matter and leaves the framing to the helpers. Most tests go through one shared
 * schema, which decides the classes, libraries and member types a stream may use. Accepted streams
 * are checked through the root object and the references that lead from it; refused ones by a
 * fragment of the message, often with the byte offset where reading stopped. The last tests cover
 * how names are quoted and the limits on size and depth.
 */
#include "engine/serial/nrbf_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/nrbf_bytes.h"

namespace engine::nrbf {
namespace {

using nrbf_bytes::end;
using nrbf_bytes::header;
using nrbf_bytes::hex;
using nrbf_bytes::i32;
using nrbf_bytes::library;
using nrbf_bytes::lps;
using nrbf_bytes::objectArray;
using nrbf_bytes::objectString;
using nrbf_bytes::reference;

// Pair { Int32 a; Int32 b; } from any library, Node { Object next; } for nesting, Named
// { String name; Pair pair; } only from library "Lib", Tagged { String label; Int32 count; }.
Schema testSchema() {
  // The order of the classes matters: classIndex in a read object is the position in this list,
  // and several tests expect Pair at index 0. An empty library string accepts the class from any
  // library, while "Lib" ties Named to that one.
  Schema schema;
  schema.classes.push_back({"Pair",
                            "",
                            false,
                            {{"a", DeclaredType::primitiveOf(PrimitiveType::Int32)},
                             {"b", DeclaredType::primitiveOf(PrimitiveType::Int32)}}});
  schema.classes.push_back({"Node", "", false, {{"next", DeclaredType::of(BinaryType::Object)}}});
  schema.classes.push_back({"Named",
                            "Lib",
                            false,
                            {{"name", DeclaredType::of(BinaryType::String)},
                             {"pair", DeclaredType::classOf("Pair", "")}}});
  schema.classes.push_back({"Tagged",
                            "",
                            false,
                            {{"label", DeclaredType::of(BinaryType::String)},
                             {"count", DeclaredType::primitiveOf(PrimitiveType::Int32)}}});
  return schema;
}

// The full class record of a Pair with its two values.
std::string pair(int32_t id, int32_t a, int32_t b, int32_t libraryId = 2) {
  // The bytes 00 00 08 08 are the member type information: first one kind byte for each member (00
  // is Primitive), then one type code for each primitive member (08 is Int32). The values follow
  // the library id directly, in the order in which the names were listed.
  return hex("05") + i32(id) + lps("Pair") + i32(2) + lps("a") + lps("b") + hex("00 00 08 08") +
         i32(libraryId) + i32(a) + i32(b);
}

// Stops after the library id, so the value of "next" is still owed. The caller has to append a
// record for it, such as a null, a reference or another node, or the stream is incomplete.
std::string node(int32_t id, int32_t libraryId = 2) {
  return hex("05") + i32(id) + lps("Node") + i32(1) + lps("next") + hex("02") + i32(libraryId);
}

// Header, library 2 "Lib", the body and MessageEnd.
std::string stream(const std::string& body, int32_t rootId = 1) {
  return header(rootId) + library(2, "Lib") + body + end();
}

// The schema is built on the first call and kept for the whole run, so it outlives the results
// that are read with it.
ReadResult readTest(const std::string& bytes, const Limits& limits = {}) {
  static const Schema schema = testSchema();
  return read(bytes, schema, limits);
}

// Follows the smallest complete object through the reader, with the observer that reports each
// record. The library takes the record at byte 17 and the class the one at byte 26, so a change in
// how offsets are reported shows up here first.
TEST(NrbfReader, ReadsTheTwoMemberClassExample) {
  const std::string bytes = stream(pair(1, 1, -1));
  ASSERT_EQ(bytes.size(), 61u);
  std::vector<std::pair<size_t, std::string>> records;
  // The optional callback receives the offset at which a record starts and a one-line description
  // of it. The pairs are collected in call order, so the comparison below also checks the order of
  // the reports.
  ReadResult r = read(bytes, testSchema(), {}, [&](size_t offset, const std::string& what) {
    records.emplace_back(offset, what);
  });
  ASSERT_TRUE(r) << r.error;
  const Object& root = r.graph->rootObject();
  EXPECT_EQ(root.kind, Object::Kind::Class);
  EXPECT_EQ(root.classIndex, 0u);
  EXPECT_EQ(root.id, 1);
  ASSERT_EQ(root.values.size(), 2u);
  EXPECT_EQ(root.values[0].asInt32(), 1);
  EXPECT_EQ(root.values[1].asInt32(), -1);
  // The end offset is one past MessageEnd. Here it equals the size of the input, so nothing is
  // left to count as trailing bytes.
  EXPECT_EQ(r.end, 61u);
  EXPECT_EQ(r.trailingBytes, 0u);
  // Each offset is the sum of the records before it: the header takes 17 bytes, the library 1 + 4
  // + 1 + 3 = 9, which gives 26, and the pair takes 34, which gives 60. MessageEnd is the single
  // byte at 60.
  const std::vector<std::pair<size_t, std::string>> expected = {
      {0, "SerializedStreamHeader root 1"},
      {17, "BinaryLibrary id 2 \"Lib\""},
      {26, "ClassWithMembersAndTypes id 1 \"Pair\""},
      {60, "MessageEnd"},
  };
  EXPECT_EQ(records, expected);
}

// Every stored primitive as a boxed value in an object[] that is the root itself.
TEST(NrbfReader, DecodesEveryPrimitiveType) {
  // The expected bits are the stored little-endian bytes widened with zeros, not with the sign:
  // Int16 -1 is 0xFFFF and SByte -128 is 0x80. A Char is decoded from UTF-8 to its code unit, so
  // C3 A9 becomes (3 << 6) + 0x29 = 0xE9. A DateTime keeps its kind in the top two bits, which is
  // why the UTC and local cases start with 0x48 and 0xAB. A Boolean is normalised, so 7F reads as
  // 1.
  const struct {
    const char* what;
    const char* bytes;  // type code and value
    uint64_t bits;
  } cases[] = {
      {"false", "01 00", 0},
      {"true", "01 01", 1},
      {"true from any non-zero byte", "01 7F", 1},
      {"byte", "02 FF", 0xFF},
      {"char A", "03 41", 0x41},
      {"char e acute", "03 C3 A9", 0xE9},
      {"char euro", "03 E2 82 AC", 0x20AC},
      {"double 1.0", "06 00 00 00 00 00 00 F0 3F", 0x3FF0000000000000ull},
      {"int16 -1", "07 FF FF", 0xFFFF},
      {"int32 5", "08 05 00 00 00", 5},
      {"int64 -2", "09 FE FF FF FF FF FF FF FF", 0xFFFFFFFFFFFFFFFEull},
      {"sbyte -128", "0A 80", 0x80},
      {"single -0", "0B 00 00 00 80", 0x80000000u},
      {"single NaN payload", "0B 34 12 C0 7F", 0x7FC01234u},
      {"timespan 1 s", "0C 80 96 98 00 00 00 00 00", 10000000},
      {"timespan -1 tick", "0C FF FF FF FF FF FF FF FF", 0xFFFFFFFFFFFFFFFFull},
      {"datetime 2000-01-01 UTC", "0D 00 40 E4 47 02 22 C1 48", 0x48C1220247E44000ull},
      {"datetime local, last tick", "0D FF 3F 37 F4 75 28 CA AB", 0xABCA2875F4373FFFull},
      {"uint16", "0E 34 12", 0x1234},
      {"uint32", "0F FF FF FF FF", 0xFFFFFFFFu},
      {"uint64", "10 01 02 03 04 05 06 07 08", 0x0807060504030201ull},
  };
  for (const auto& c : cases) {
    // The root array has a single slot. The byte 08 opens a MemberPrimitiveTyped record, which
    // carries its own type code ahead of the value, so one declared item type can hold each of the
    // cases.
    ReadResult r = readTest(header() + objectArray(1, 1) + hex("08") + hex(c.bytes) + end());
    ASSERT_TRUE(r) << c.what << ": " << r.error;
    const Value& v = r.graph->rootObject().values.at(0);
    EXPECT_EQ(v.kind, Value::Kind::Primitive) << c.what;
    EXPECT_EQ(v.bits, c.bits) << c.what;
  }
}

TEST(NrbfReader, DecimalsKeepTheirTextWhenInRange) {
  // The accepted form is an optional minus, at least one digit, and optionally a point followed by
  // at least one digit. The largest value is 79228162514264337593543950335, that is 2^96 - 1. A
  // fraction of .4 above it still rounds down to the limit and passes, while .5 would round past
  // it and is refused. Leading and trailing zeros are allowed and stay in the text.
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {
      {"1.5", true},
      {"-007", true},
      {"1.500", true},
      {"0.0000000000000000000000000000001", true},
      {"79228162514264337593543950335", true},
      {"-79228162514264337593543950335.4", true},
      {"79228162514264337593543950335.5", false},
      {"79228162514264337593543950336", false},
      {"100000000000000000000000000000", false},
      {"", false},
      {"-", false},
      {"+1", false},
      {"1.", false},
      {".5", false},
      {"1e5", false},
      {"1,5", false},
      {" 1", false},
      {"1.2.3", false},
  };
  for (const auto& c : cases) {
    // 08 is the typed primitive record and 05 the type code of Decimal, whose value is stored as a
    // length-prefixed string instead of a fixed number of bytes.
    ReadResult r = readTest(header() + objectArray(1, 1) + hex("08 05") + lps(c.text) + end());
    EXPECT_EQ(bool(r), c.accepted) << "\"" << c.text << "\": " << r.error;
    if (r) {
      const Value& v = r.graph->rootObject().values.at(0);
      // For a decimal the bits are an index into the graph's list of texts, not the number itself.
      // That is how "-007" and "1.500" come back character for character.
      EXPECT_EQ(r.graph->decimals.at(v.bits), c.text);
    }
  }
}

TEST(NrbfReader, RejectsMalformedPrimitives) {
  // A Char is one UTF-16 unit, so a four-byte UTF-8 sequence (lead byte F0 = 240) cannot fit in
  // it. C0 80 is an overlong form of zero, and ED A0 80 encodes the surrogate U+D800. The DateTime
  // case is 0x2BCA2875F4374000, exactly one tick above the last one accepted in the table of valid
  // primitives. The codes 4, 0, 17 and 18 stand for no primitive that can be stored as a value.
  const struct {
    const char* what;
    const char* bytes;
    const char* error;
  } cases[] = {
      {"char of four bytes", "03 F0 9F 98 80", "a Char with lead byte 240"},
      {"char continuation missing", "03 C3 41", "not valid UTF-8"},
      {"char overlong", "03 C0 80", "not valid UTF-8"},
      {"char surrogate", "03 ED A0 80", "not valid UTF-8"},
      {"char lone continuation byte", "03 80", "a Char with lead byte 128"},
      {"datetime past 9999", "0D 00 40 37 F4 75 28 CA 2B", "DateTime ticks past the year 9999"},
      {"type 4", "04 00", "4 is not the type of a stored primitive"},
      {"type Null", "11", "17 is not the type of a stored primitive"},
      {"type String", "12 01 41", "18 is not the type of a stored primitive"},
      {"type 0", "00", "0 is not the type of a stored primitive"},
  };
  for (const auto& c : cases) {
    ReadResult r = readTest(header() + objectArray(1, 1) + hex("08") + hex(c.bytes) + end());
    EXPECT_FALSE(r) << c.what;
    // The message is matched by fragment, since the reader puts more text around it, such as the
    // byte offset.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
}

// A string object as the root: the length prefix in every form a reader may meet.
TEST(NrbfReader, LengthPrefixedStrings) {
  const std::string text(200, 'x');
  // A length is stored seven bits to a byte, lowest group first, and a set high bit means that
  // another byte follows. C8 01 is 0x48 + (1 << 7) = 72 + 128 = 200. Extra zero groups are
  // tolerated, so 83 80 80 00 is still 3. The fifth byte may be at most 07, because 08 would set
  // bit 31, and it may not ask for a sixth. FF FF FF FF 07 is therefore a well-formed length of
  // 2147483647 and fails only because the text is not there.
  const struct {
    const char* what;
    std::string lengthAndText;
    std::string expected;  // empty with `error` set: rejected
    const char* error;
  } cases[] = {
      {"empty", hex("00"), "", nullptr},
      {"one byte", hex("03") + "abc", "abc", nullptr},
      {"two-byte prefix", hex("C8 01") + text, text, nullptr},
      {"longer than needed", hex("83 80 80 00") + "abc", "abc", nullptr},
      {"non-ASCII counts bytes", hex("02 C3 A9"), "\xC3\xA9", nullptr},
      {"five bytes, largest", hex("FF FF FF FF 07"), "", "bytes long but only"},
      {"fifth byte too big", hex("80 80 80 80 08"), "", "length prefix is malformed"},
      {"sixth byte", hex("80 80 80 80 80 00"), "", "length prefix is malformed"},
      {"past the end", hex("05") + "abc", "", "bytes long but only"},
      {"invalid UTF-8", hex("02 C3 28"), "", "not valid UTF-8"},
      {"UTF-16 surrogate", hex("03 ED B0 80"), "", "not valid UTF-8"},
  };
  for (const auto& c : cases) {
    // 06 opens a string object, and id 1 makes it the root. The MessageEnd byte counts as input
    // that is left: in the "past the end" case 5 bytes are promised and 4 remain, the three
    // letters and that byte.
    ReadResult r = readTest(header() + hex("06") + i32(1) + c.lengthAndText + end());
    if (c.error) {
      EXPECT_FALSE(r) << c.what;
      EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    } else {
      ASSERT_TRUE(r) << c.what << ": " << r.error;
      EXPECT_EQ(r.graph->rootObject().text, c.expected) << c.what;
    }
  }
}

// Layouts that real writers produce, or that the format allows, all read.
TEST(NrbfReader, AcceptsTheLayoutsOfConformingWriters) {
  // Each layout must yield a Pair with a = 5 and b = 6. The display name matches the schema's
  // "Lib" by the part before the first comma. The reordered class stores b = 6 first, so the
  // reader has to place values by member name and not by position. Record 03 has names but no
  // types, and those then come from the schema. Ids need be neither dense nor ascending, and a
  // library may be defined after the root as long as no earlier record uses it.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"full library display name",
       header() + library(2, "Lib, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null") +
           hex("05") + i32(1) + lps("Named") + i32(2) + lps("name") + lps("pair") + hex("01 04") +
           lps("Pair") + i32(2) + i32(2) + objectString(3, "n") + pair(-4, 5, 6) + end()},
      {"members in another order",
       stream(hex("05") + i32(1) + lps("Pair") + i32(2) + lps("b") + lps("a") + hex("00 00 08 08") +
              i32(2) + i32(6) + i32(5))},
      {"class record without member types", stream(hex("03") + i32(1) + lps("Pair") + i32(2) +
                                                   lps("a") + lps("b") + i32(2) + i32(5) + i32(6))},
      {"ids that skip and a library with a later id",
       header(7) + library(40, "Lib") + pair(7, 5, 6, 40) + end()},
      {"library between records and after the root", header() + library(9, "Other") +
                                                         library(2, "Lib") + pair(1, 5, 6) +
                                                         library(3, "More") + end()},
  };
  for (const auto& c : cases) {
    ReadResult r = readTest(c.bytes);
    ASSERT_TRUE(r) << c.what << ": " << r.error;
    const Object& root = r.graph->rootObject();
    // In the first layout the root is a Named, whose second value leads to the Pair; in the others
    // the root is the Pair itself. The assertion after this catches a root of some other class
    // before its values are read.
    const Object& p = root.classIndex == 0 ? root : r.graph->target(root.values.at(1));
    ASSERT_EQ(p.classIndex, 0u) << c.what;
    EXPECT_EQ(p.values.at(0).asInt32(), 5) << c.what << ": a";
    EXPECT_EQ(p.values.at(1).asInt32(), 6) << c.what << ": b";
  }
}

// An object[] as root whose items show the value forms: nulls in every run form, references
// back and forward, a cycle, inline classes with negative ids and metadata reuse, libraries
// between items.
TEST(NrbfReader, ReadsEveryValueFormAmongArrayItems) {
  // 0D holds a one-byte count and 0E a four-byte count, and a run fills that many slots: 1 + 2 + 3
  // + 0 + 1 covers items 0 to 6. The library record sits between items without using a slot. Items
  // that are objects take one slot each, so the string with id 21 fills the fifteenth and closes
  // the array.
  const std::string items = hex("0A") +                 // 0: null
                            hex("0D 02") +              // 1-2
                            hex("0E 03000000") +        // 3-5
                            hex("0D 00") + hex("0A") +  // 6: an empty run fills nothing
                            objectString(3, "x") +      // 7
                            reference(3) +              // 8: back to 7
                            reference(20) +             // 9: forward to the string after the array
                            reference(1) +              // 10: the array itself
                            library(5, "Lib") + pair(-4, 1, 2, 5) +  // 11: inline, negative id
                            hex("01") + i32(-6) + i32(-4) + i32(3) +
                            i32(4) +                 // 12: reuses -4's metadata
                            hex("08 08") + i32(9) +  // 13: boxed Int32
                            objectString(21, "x");   // 14: an equal string as a separate object
  // The string with id 20 is defined after the array that refers to it, so that reference can be
  // resolved only once the later record has been read. The ten bytes of "stale tail" come after
  // MessageEnd; they are counted but do not make the stream fail.
  ReadResult r = readTest(header() + objectArray(1, 15) + items + objectString(20, "later") +
                          end() + "stale tail");
  ASSERT_TRUE(r) << r.error;
  const Graph& g = *r.graph;
  const std::vector<Value>& v = g.rootObject().values;
  ASSERT_EQ(v.size(), 15u);
  for (int k = 0; k <= 6; ++k) EXPECT_TRUE(v[size_t(k)].isNull()) << "item " << k;
  EXPECT_EQ(g.target(v[7]).text, "x");
  // Identity is compared through the object field. Item 8 must share the string of item 7, while
  // item 14 has equal text under another id and must stay a separate object.
  EXPECT_EQ(v[8].object, v[7].object) << "a reference names the very same string object";
  EXPECT_EQ(g.target(v[9]).text, "later");
  // The array holds itself, so code that walks a graph cannot assume that following references
  // comes to an end.
  EXPECT_EQ(v[10].object, g.root);
  EXPECT_EQ(g.target(v[11]).id, -4);
  // Item 12 has no names or types of its own and borrows those of object -4. It must still get its
  // own id, the Pair class index and its own values, 3 and 4.
  EXPECT_EQ(g.target(v[12]).id, -6);
  EXPECT_EQ(g.target(v[12]).classIndex, 0u);
  EXPECT_EQ(g.target(v[12]).values[1].asInt32(), 4);
  EXPECT_TRUE(v[13].isPrimitive(PrimitiveType::Int32));
  EXPECT_EQ(v[13].asInt32(), 9);
  EXPECT_EQ(g.target(v[14]).text, "x");
  EXPECT_NE(v[14].object, v[7].object);
  EXPECT_EQ(r.trailingBytes, 10u);
}

// Record 07 describes an array in full: its id, array type, rank, one length for each dimension,
// lower bounds for the offset types, then the item type. The items of a multidimensional array
// come back as one flat list, so 2 x 3 gives six values.
TEST(NrbfReader, ReadsGeneralArraysWithTheirShape) {
  // int[2,3] with items 0..5, and string[] starting at index 5.
  const std::string rectangular = hex("07") + i32(1) + hex("02") + i32(2) + i32(2) + i32(3) +
                                  hex("00 08") + i32(0) + i32(1) + i32(2) + i32(3) + i32(4) +
                                  i32(5);
  // Array type 03 is a one-dimensional array with a lower bound, so after rank 1 and length 2
  // comes the bound 5. The byte 01 declares String items, here "a" and a null.
  const std::string offset = hex("07") + i32(2) + hex("03") + i32(1) + i32(2) + i32(5) + hex("01") +
                             objectString(3, "a") + hex("0A");
  ReadResult r = readTest(header() + rectangular + offset + end());
  ASSERT_TRUE(r) << r.error;
  const Object& grid = r.graph->rootObject();
  EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
  EXPECT_FALSE(grid.isVector());
  ASSERT_EQ(grid.values.size(), 6u);
  EXPECT_EQ(grid.values[5].asInt32(), 5);
  // The root does not refer to this array, so it is taken from the object list. Index 1 is right
  // because objects are listed in the order their records begin: the grid first, then this array,
  // ahead of the string inside it.
  const Object& shifted = r.graph->objects.at(1);
  EXPECT_EQ(shifted.lowerBounds, std::vector<int32_t>{5});
  EXPECT_FALSE(shifted.isVector()) << "a string[] that starts at 5 is not a string[]";
}

// The error is a fragment that the message must contain. Where it starts with "byte N:", it fixes
// the reported offset as well.
struct BadStream {
  const char* what;
  std::string bytes;
  const char* error;
};

// Each case breaks one rule of the format or of the schema and is expected to fail with a message
// that names that rule. Many of the streams stop right after the bad part, so the reader has to
// report the fault there and not run on to the missing end.
TEST(NrbfReader, RejectsInconsistentStreams) {
  // An array with one open slot: 17 bytes of header and 9 of array record, so whatever is appended
  // starts at byte 26. It gives a place for records that are valid only as a value.
  const std::string arr1 = header() + objectArray(1, 1);
  // Offsets point at the offending field where there is one, otherwise at the record. In the
  // "object id twice" case the second pair starts at 60 and its id is at 61. A reference to id 0
  // is reported at 27, the id itself, but a reference to an object that is never defined at 26,
  // where its record starts. The array of 1000 Int32 values is refused by comparing its size with
  // the 5 bytes left. A ClassWithId must name an earlier record that holds metadata itself, so
  // naming another ClassWithId fails.
  const BadStream cases[] = {
      {"empty", "", "byte 0: the file is empty"},
      {"no header", hex("05") + i32(1), "byte 0: the stream does not begin"},
      {"version 2.0", hex("00 01000000 FFFFFFFF 02000000 00000000 0B"),
       "byte 9: format version 2.0 is not 1.0"},
      {"root id 0", header(0) + end(), "byte 1: root id 0 is not positive"},
      {"root never defined", header(5) + end(), "byte 1: the root object 5 is never defined"},
      {"no MessageEnd", header() + library(2, "Lib") + pair(1, 5, 6),
       "byte 60: the stream ends inside a record (no MessageEnd)"},
      {"a second header", header() + header() + end(), "byte 17: a second SerializedStreamHeader"},
      {"unassigned record type", header() + hex("12"), "byte 17: byte value 18 is not a record"},
      {"record type past 22", header() + hex("FF"), "byte 17: byte value 255 is not a record"},
      {"method call", header() + hex("15 00"), "byte 17: BinaryMethodCall record: remoting"},
      {"method return", arr1 + hex("16"), "byte 26: BinaryMethodReturn record: remoting"},
      {"null at the top level", header() + hex("0A") + end(),
       "byte 17: ObjectNull record where an object is expected"},
      {"class not in the schema",
       stream(hex("05") + i32(1) + lps("Evil.Payload") + i32(0) + i32(2)),
       "byte 31: class \"Evil.Payload\" is not one this file may hold"},
      {"system class of an allowed name", header() + hex("04") + i32(1) + lps("Pair") + end(),
       "class \"Pair\" is not one"},
      {"class from another library",
       header() + library(2, "Other, Version=1.0") + hex("05") + i32(1) + lps("Named") + i32(2) +
           lps("name") + lps("pair") + hex("01 04") + lps("Pair") + i32(2) + i32(2) + end(),
       "comes from library \"Other\", not \"Lib\""},
      {"one member too many",
       stream(hex("05") + i32(1) + lps("Pair") + i32(3) + lps("a") + lps("b") + lps("c")),
       "class \"Pair\" has 3 members instead of 2"},
      {"member count past the end", stream(hex("05") + i32(1) + lps("Pair") + i32(100000)),
       "member count 100000 does not fit"},
      {"negative member count", stream(hex("05") + i32(1) + lps("Pair") + i32(-1)),
       "member count -1 does not fit"},
      {"unknown member", stream(hex("05") + i32(1) + lps("Pair") + i32(2) + lps("a") + lps("z")),
       "class \"Pair\" has no member \"z\""},
      {"member twice", stream(hex("05") + i32(1) + lps("Pair") + i32(2) + lps("a") + lps("a")),
       "member \"a\" appears twice"},
      {"member of the wrong type",
       stream(hex("05") + i32(1) + lps("Pair") + i32(2) + lps("a") + lps("b") + hex("01 00 08") +
              i32(2)),
       "member \"a\" of \"Pair\" is declared String, not Int32"},
      {"bad binary type",
       stream(hex("05") + i32(1) + lps("Pair") + i32(2) + lps("a") + lps("b") + hex("09 00")),
       "a member type: 9 is not a binary type"},
      {"library never defined", header() + pair(1, 5, 6) + end(),
       "library id 2 is not defined by an earlier BinaryLibrary"},
      {"library defined after its use", header() + pair(1, 5, 6) + library(2, "Lib") + end(),
       "library id 2 is not defined"},
      {"library id twice", stream(library(2, "Again") + pair(1, 5, 6)),
       "byte 27: library id 2 is defined twice"},
      {"library id 0", header() + library(0, "Lib") + end(), "library id 0 is not positive"},
      {"object id twice", stream(pair(1, 5, 6) + pair(1, 7, 8)),
       "byte 61: object id 1 is defined twice"},
      {"string id twice", arr1 + objectString(1, "x") + end(), "object id 1 is defined twice"},
      {"string id 0", arr1 + objectString(0, "x") + end(), "string id 0 is not positive"},
      {"array id negative", header() + objectArray(-1, 0) + end(), "array id -1 is not positive"},
      {"reference never defined", arr1 + reference(9) + end(),
       "byte 26: reference to object 9, which the stream never defines"},
      {"reference to 0", arr1 + reference(0) + end(), "byte 27: reference to id 0"},
      {"reference to a negative id", arr1 + reference(-4) + end(), "reference to id -4"},
      {"ClassWithId without metadata",
       arr1 + hex("01") + i32(-5) + i32(-4) + i32(1) + i32(2) + end(),
       "ClassWithId uses metadata id -4, which no earlier class record defines"},
      {"ClassWithId before its metadata",
       header() + library(2, "Lib") + objectArray(1, 2) + hex("01") + i32(5) + i32(4) + i32(1) +
           i32(2) + pair(4, 1, 2) + end(),
       "metadata id 4, which no earlier"},
      {"ClassWithId on a ClassWithId",
       header() + library(2, "Lib") + objectArray(1, 3) + pair(4, 1, 2) + hex("01") + i32(5) +
           i32(4) + i32(1) + i32(2) + hex("01") + i32(6) + i32(5) + end(),
       "metadata id 5, which no earlier"},
      {"null run past the array's end", header() + objectArray(1, 3) + hex("0A 0D 03") + end(),
       "a run of 3 nulls where 2 items are left"},
      {"ObjectNullMultiple of 0", arr1 + hex("0E 00000000") + end(), "a run of 0 nulls"},
      {"ObjectNullMultiple negative", arr1 + hex("0E FFFFFFFF") + end(), "a run of -1 nulls"},
      {"null run over a primitive member",
       stream(hex("05") + i32(1) + lps("Tagged") + i32(2) + lps("label") + lps("count") +
              hex("01 00 08") + i32(2) + hex("0D 02")),
       "a run of nulls covers a primitive member"},
      {"nulls past the members",
       stream(hex("05") + i32(1) + lps("Node") + i32(1) + lps("next") + hex("02") + i32(2) +
              hex("0D 02")),
       "a run of 2 nulls where 1 members are left"},
      {"negative array length", header() + objectArray(1, -1) + end(), "array length -1"},
      {"primitive array longer than the stream",
       header() + hex("0F") + i32(1) + i32(1000) + hex("08") + i32(0) + end(),
       "an array of 1000 Int32 values needs more than the 5 bytes left"},
      {"rank 0", header() + hex("07") + i32(1) + hex("02") + i32(0) + end(),
       "rank 0 for a Rectangular array"},
      {"rank 33", header() + hex("07") + i32(1) + hex("02") + i32(33) + end(), "rank 33"},
      {"single with two ranks", header() + hex("07") + i32(1) + hex("00") + i32(2) + end(),
       "rank 2 for a Single array"},
      {"unknown array type", header() + hex("07") + i32(1) + hex("06") + end(),
       "6 is not an array type"},
      {"string where a class is declared",
       stream(hex("05") + i32(1) + lps("Named") + i32(2) + lps("name") + lps("pair") +
              hex("01 04") + lps("Pair") + i32(2) + i32(2) + objectString(3, "n") +
              objectString(4, "p")),
       "BinaryObjectString record where class \"Pair\" (library \"Lib\") is declared"},
      {"wrong class inline",
       stream(hex("05") + i32(1) + lps("Named") + i32(2) + lps("name") + lps("pair") +
              hex("01 04") + lps("Pair") + i32(2) + i32(2) + objectString(3, "n") + node(4)),
       "an object of class \"Node\" where class \"Pair\" (library \"Lib\") is declared"},
      {"reference to the wrong kind",
       stream(hex("05") + i32(1) + lps("Named") + i32(2) + lps("name") + lps("pair") +
              hex("01 04") + lps("Pair") + i32(2) + i32(2) + reference(5) + hex("0A") +
              objectArray(5, 0)),
       "reference to object 5, an array of Object, where String is declared"},
      {"array inline as a value", arr1 + objectArray(2, 0) + end(),
       "ArraySingleObject record where Object is declared"},
      {"MessageEnd inside an array", arr1 + end(), "byte 26: MessageEnd inside an unfinished"},
      {"typed primitive where a string is declared",
       stream(hex("05") + i32(1) + lps("Named") + i32(2) + lps("name") + lps("pair") +
              hex("01 04") + lps("Pair") + i32(2) + i32(2) + hex("08 08") + i32(1)),
       "MemberPrimitiveTyped record where String is declared"},
  };
  for (const BadStream& c : cases) {
    ReadResult r = readTest(c.bytes);
    EXPECT_FALSE(r) << c.what;
    // A refused stream gives no partial graph, even when valid objects were read before the fault.
    EXPECT_FALSE(r.graph.has_value()) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos)
        << c.what << "\n  expected: " << c.error << "\n  actual:   " << r.error;
  }
}

TEST(NrbfReader, NamesFromTheStreamAreQuotedOnOneLine) {
  // A newline and a control character each become a question mark, so a name cannot split a
  // message over lines. The hundred extra letters make the name long enough to be cut, which shows
  // as "..." before the closing quote.
  const std::string name = "Bad\nName\x01" + std::string(100, 'x');
  ReadResult r = readTest(stream(hex("05") + i32(1) + lps(name) + i32(0) + i32(2)));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("\"Bad?Name?xxx"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("...\""), std::string::npos) << r.error;

  // Type names in member type information reach messages too.
  ReadResult typed = readTest(stream(hex("05") + i32(1) + lps("Pair") + i32(2) + lps("a") +
                                     lps("b") + hex("03 00") + lps("Evil\nType") + hex("08")));
  // Kind 03 is a system class and brings a type name with it. The declared type disagrees with the
  // Int32 in the schema, so that name ends up in the message and needs the same quoting.
  ASSERT_FALSE(typed);
  EXPECT_NE(typed.error.find("is declared system class \"Evil?Type\", not Int32"),
            std::string::npos)
      << typed.error;
}

// Bounds: each is reached by a small stream and rejects it before the memory it asks for is
// taken.
TEST(NrbfReader, EnforcesItsLimits) {
  // The innermost node still needs a value for "next", so the streams that use this chain add a
  // null (0A) after it.
  std::string chain;  // Node inside Node inside Node ...
  for (int depth = 0; depth < 70; ++depth) {
    // Only the first node spells out the class. The others are ClassWithId records that reuse the
    // metadata of -1 under ids of their own: depth 1 gets -2, depth 2 gets -3. Inline classes may
    // have negative ids, so they cannot clash with the root array's id 1.
    chain += depth == 0 ? node(-1) : hex("01") + i32(-1 - depth) + i32(-1);
  }
  // An array of 50 one-letter strings with ids 2 to 51. That makes 51 objects, more than 50
  // records and 50 bytes of text, so one stream can exceed three different limits.
  std::string manyStrings = objectArray(1, 50);
  for (int k = 0; k < 50; ++k) manyStrings += objectString(2 + k, "s");
  // Each case lowers at most one limit and leaves the others at their defaults, so the message
  // shows which one was hit. The null run claims 2147483647 items in a stream of 32 bytes. The
  // rectangular array has three dimensions of that length; their product is close to 2^93 and does
  // not fit in 64 bits, so the count has to be checked while it is multiplied up, not afterwards.
  const struct {
    const char* what;
    std::string bytes;
    Limits limits;
    const char* error;
  } cases[] = {
      {"nesting",
       header() + library(2, "Lib") + objectArray(1, 1) + chain + hex("0A") + end(),
       {},
       "objects nested deeper than 64"},
      {"objects", header() + manyStrings + end(), {.maxObjects = 20}, "more than 20 objects"},
      {"items from a null run",
       header() + objectArray(1, 0x7FFFFFFF) + hex("0E FFFFFF7F") + end(),
       {},
       "more than 4194304 values and items"},
      {"items of a huge rectangular array",
       header() + hex("07") + i32(1) + hex("02") + i32(3) + i32(0x7FFFFFFF) + i32(0x7FFFFFFF) +
           i32(0x7FFFFFFF) + hex("02") + end(),
       {},
       "more than 4194304 values and items"},
      {"string bytes",
       header() + manyStrings + end(),
       {.maxStringBytes = 10},
       "more than 10 bytes of strings"},
      {"records", header() + manyStrings + end(), {.maxRecords = 30}, "more than 30 records"},
  };
  for (const auto& c : cases) {
    ReadResult r = readTest(c.bytes, c.limits);
    EXPECT_FALSE(r) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
  // Just inside the depth bound, the chain reads.
  std::string shallow;
  // The root array and 63 nodes make 64 nested objects, which is not deeper than 64. Together with
  // the failing chain of 70 this keeps the bound from being set too low unnoticed.
  for (int depth = 0; depth < 63; ++depth) {
    shallow += depth == 0 ? node(-1) : hex("01") + i32(-1 - depth) + i32(-1);
  }
  ReadResult ok =
      readTest(header() + library(2, "Lib") + objectArray(1, 1) + shallow + hex("0A") + end());
  EXPECT_TRUE(ok) << ok.error;
}

}  // namespace
}  // namespace engine::nrbf

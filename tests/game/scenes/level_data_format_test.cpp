/*
 * Checks the byte format of a saved level record in both directions. encodeLevelData is held to a
 * file assembled by hand, and what it writes must decode to an equal record and encode to the same
 * bytes again. A second writer, driven by a set of switches, then puts one record into many
 * layouts, and decodeLevelData has to read the same record out of each. The last tests cut and
 * alter valid files and expect no data and an error text. The sample records and the table of
 * member names are shared between the tests.
 */
#include "game/scenes/level_data_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tests/support/nrbf_bytes.h"

namespace game {
namespace {

using namespace nrbf_bytes;

// Three saved objects, two parents, a generator, two switchers and a state changer.
MyLevelData smallRecord() {
  // The sizes are 3 for the arrays with one entry per object, 2 structure entries, then 1
  // generator, 2 switchers and 1 state changer. smallRecordBytes repeats these counts and the
  // values below by hand, so a change here needs the same change there.
  MyLevelData d(3, 2, 1, 2, 1);
  d.arrayOfPositionsX = {1.5f, -2.0f, 0.0f};
  d.arrayOfPositionsY = {0.25f, 3.0f, 1.0f};
  d.arrayOfPositionsZ = {0.0f, 0.0f, -0.5f};
  d.arrayOfLocalScaleX = {1.0f, -1.0f, 2.0f};
  d.arrayOfBaseSortingOrder = {10, -3, 0};
  // Two equal names with a null between them make the array hold a new string, a null and a
  // reference back to the first string.
  d.arrayOfSortingLayerName = {"Props", std::nullopt, "Props"};
  d.arrayOfIsAllowToDrag = {true, false, true};
  d.arrayOfActiveStatus = {true, true, false};
  d.arrayOfGeneratorObjectUsed = {2};
  d.arrayOfSwitcherObjectsUsed = {true, false};
  d.arrayOfStateChangerObjectsUsed = {3};
  d.arrayOfStructure = {{0, -1}, {1, 0}};
  d.CameraX = 4.5f;
  return d;
}

// The order is part of the format. LayoutAssembler also uses the position as the member's number:
// 0 to 10 are the plain arrays, 11 is arrayOfStructure and 12 is CameraX, so its type tables and
// array list must follow any change here.
const char* const kMemberNames[13] = {"arrayOfPositionsX",
                                      "arrayOfPositionsY",
                                      "arrayOfPositionsZ",
                                      "arrayOfLocalScaleX",
                                      "arrayOfBaseSortingOrder",
                                      "arrayOfSortingLayerName",
                                      "arrayOfIsAllowToDrag",
                                      "arrayOfActiveStatus",
                                      "arrayOfGeneratorObjectUsed",
                                      "arrayOfSwitcherObjectsUsed",
                                      "arrayOfStateChangerObjectsUsed",
                                      "arrayOfStructure",
                                      "CameraX"};

// The small record's file, assembled by hand from the layout the writer promises.
std::string smallRecordBytes() {
  std::string names;
  for (const char* name : kMemberNames) names += lps(name);
  // Object ids run in the order the writer hands them out: root 1, library 2, the twelve arrays 3
  // to 14 (0E), the string "Props" 15 and the two structs 16 and 17. The class record lists the
  // names, then the thirteen type codes, then the extra type details. The string array has no
  // extra detail, which is why ten codes follow for the first eleven members. The first struct
  // carries the class description; the second just names id 16 as the place to find it.
  return header(1) +                                                  // root 1
         hex("0C 02000000") + lps("Playtown") +                       // library 2
         hex("05 01000000") + lps("MyLevelData") + i32(13) + names +  // the root's class
         hex("07 07 07 07 07 06 07 07 07 07 07 04 00") +              // binary types
         hex("0B 0B 0B 0B 08 01 01 08 01 08") +                       // primitive (array) types
         lps("serializationInfo[]") + i32(2) + hex("0B") +            // struct array, CameraX
         i32(2) +                                                     // its library
         hex("09 03000000 09 04000000 09 05000000 09 06000000") +     // the twelve arrays
         hex("09 07000000 09 08000000 09 09000000 09 0A000000") +
         hex("09 0B000000 09 0C000000 09 0D000000 09 0E000000") + f32(4.5f) +  // CameraX
         hex("0F 03000000 03000000 0B") + f32(1.5f) + f32(-2.0f) + f32(0.0f) +
         hex("0F 04000000 03000000 0B") + f32(0.25f) + f32(3.0f) + f32(1.0f) +
         hex("0F 05000000 03000000 0B") + f32(0.0f) + f32(0.0f) + f32(-0.5f) +
         hex("0F 06000000 03000000 0B") + f32(1.0f) + f32(-1.0f) + f32(2.0f) +
         hex("0F 07000000 03000000 08") + i32(10) + i32(-3) + i32(0) +
         hex("11 08000000 03000000") +                    // layer names:
         hex("06 0F000000") + lps("Props") + hex("0A") +  //   string 15, null,
         hex("09 0F000000") +                             //   15 again
         hex("0F 09000000 03000000 01  01 00 01") + hex("0F 0A000000 03000000 01  01 01 00") +
         hex("0F 0B000000 01000000 08  02000000") + hex("0F 0C000000 02000000 01  01 00") +
         hex("0F 0D000000 01000000 08  03000000") + hex("07 0E000000 00 01000000 02000000 04") +
         lps("serializationInfo") + i32(2) + hex("05 10000000") + lps("serializationInfo") +
         i32(2) + lps("childIndex") + lps("parentIndex") + hex("00 00 08 08") + i32(2) + i32(0) +
         i32(-1) +                                        // struct 16
         hex("01 11000000 10000000") + i32(1) + i32(0) +  // struct 17
         hex("0B");
}

TEST(LevelDataFormat, WritesTheSmallRecordByteForByte) {
  const std::string written = encodeLevelData(smallRecord());
  const std::string expected = smallRecordBytes();
  // Compared in printable form, so a mismatch can be read in the test output.
  EXPECT_EQ(printable(written), printable(expected));
  LevelDataRead read = decodeLevelData(written);
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_EQ(*read.data, smallRecord());
}

TEST(LevelDataFormat, RoundTripsEdgeValues) {
  MyLevelData nothing;               // every array empty
  MyLevelData fresh(2, 0, 0, 0, 0);  // as constructed: zeros and null names
  MyLevelData odd(300, 1, 0, 0, 0);
  for (size_t k = 0; k < 300; ++k) {
    // Every seventh entry has a name and those between are null, so runs of six nulls occur. k % 3
    // gives three different names that keep coming back, and the two-byte letter makes the length
    // in bytes differ from the length in letters.
    odd.arrayOfSortingLayerName[k] =
        k % 7 == 0 ? std::optional<std::string>("L\xC3\xA4yer " + std::to_string(k % 3))
                   : std::nullopt;
  }
  // 299 is not a multiple of 7, so this entry was null until now. The prefix holds seven bits of
  // the length per byte: 127 is the longest string with one byte, and 200 needs two.
  odd.arrayOfSortingLayerName[299] = std::string(200, 'x');  // a two-byte length prefix
  odd.arrayOfPositionsX[0] = -0.0f;
  odd.arrayOfPositionsY[0] = std::numeric_limits<float>::denorm_min();
  odd.arrayOfLocalScaleX[0] = std::numeric_limits<float>::infinity();
  odd.arrayOfBaseSortingOrder[0] = std::numeric_limits<int32_t>::min();
  odd.arrayOfStructure[0] = {std::numeric_limits<int32_t>::max(), -1};
  odd.CameraX = -1e30f;
  for (const MyLevelData* d : {&nothing, &fresh, &odd}) {
    const std::string bytes = encodeLevelData(*d);
    LevelDataRead read = decodeLevelData(bytes);
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(*read.data, *d);
    // Equal records alone would not show a writer whose output depends on something other than the
    // record, such as how its strings came to be stored.
    EXPECT_EQ(encodeLevelData(*read.data), bytes) << "written again, the same bytes";
  }
  // Bits are kept exactly, sign of zero and NaN payloads included.
  MyLevelData nan(1, 0, 0, 0, 0);
  // A NaN with bits of its own in the low part. NaN never equals itself, so comparing the records
  // would fail even on a perfect copy; the raw bits are copied out and compared instead.
  const uint32_t payload = 0x7FC01234u;
  std::memcpy(&nan.arrayOfPositionsX[0], &payload, 4);
  nan.arrayOfPositionsZ[0] = -0.0f;
  LevelDataRead read = decodeLevelData(encodeLevelData(nan));
  ASSERT_TRUE(read.data) << read.error;
  uint32_t bits = 0;
  std::memcpy(&bits, &read.data->arrayOfPositionsX[0], 4);
  EXPECT_EQ(bits, payload);
  // -0.0f == 0.0f holds, so a lost sign would not show in an ordinary comparison.
  EXPECT_TRUE(std::signbit(read.data->arrayOfPositionsZ[0]));
}

TEST(LevelDataFormat, LongRunsOfNullNamesUseTheRunRecords) {
  // Names stand at 0 and 4, which leaves nulls at 1 to 3 and at 5 to 599: runs of 3 and of 595.
  MyLevelData d(600, 0, 0, 0, 0);
  d.arrayOfSortingLayerName[0] = "a";
  d.arrayOfSortingLayerName[4] = "b";  // three nulls between
  const std::string bytes = encodeLevelData(d);
  // The short run record has a one-byte count, enough for 3 but not for 595. The long one has four
  // bytes, lowest first: 595 is 0x253, written 53 02 00 00. The two strings take ids 15 and 16,
  // after the root, the library and the twelve arrays.
  EXPECT_NE(bytes.find(hex("06 0F000000 01 61 0D 03 06 10000000 01 62 0E 53020000")),
            std::string::npos)
      << "3 nulls as ObjectNullMultiple256, 595 as ObjectNullMultiple";
  LevelDataRead read = decodeLevelData(bytes);
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_EQ(*read.data, d);
}

// --- streams in the other layouts a conforming writer may produce ---

struct Layout {
  // One way to lay out a stream. With the defaults it is the layout of encodeLevelData except for
  // the library name, so a test sets just the fields in which its layout differs. `what` names the
  // layout in failure messages.
  const char* what;
  std::string library = "SceneData";
  bool idsSkip = false;             // the id counter also moves on a repeated string
  bool negativeStructIds = false;   // inline structs and their metadata with negative ids
  const char* nullPair = "0A 0A";   // how two consecutive nulls are written
  bool equalStringsTwice = false;   // an equal string as a second string object
  bool stringsAfterArrays = false;  // names referenced forward, defined at the end
  bool arraysReversed = false;
  bool rootLast = false;                   // the arrays come before the root that refers to them
  bool librariesBetween = false;           // extra libraries between records, structs in their own
  bool structsByReference = false;         // struct items as references to top-level records
  bool untypedStruct = false;              // the struct's class record without member types
  bool membersReordered = false;           // the root's members in reverse order
  bool primitivesAsGeneralArrays = false;  // BinaryArray instead of ArraySinglePrimitive
  std::string trailing;                    // bytes after the end
};

// Five objects with a run of two null names and repeated names, three parents.
MyLevelData layoutRecord() {
  // No two neighbouring entries of the structure and helper sizes 3, 2, 1, 2 are equal, so a
  // reader that swaps adjacent arrays is caught by their lengths too.
  MyLevelData d(5, 3, 2, 1, 2);
  d.arrayOfPositionsX = {1, 2, 3, 4, 5};
  d.arrayOfPositionsY = {-1, -2, -3, -4, -5};
  d.arrayOfPositionsZ = {0, 0, 0, 0, 0.5f};
  d.arrayOfLocalScaleX = {1, 1, -1, 1, 0.75f};
  d.arrayOfBaseSortingOrder = {5, 6, 7, 100, -100};
  // The nulls form exactly one pair, which is what Layout::nullPair spells. The second "Props" is
  // what idsSkip and equalStringsTwice act on.
  d.arrayOfSortingLayerName = {"Props", std::nullopt, std::nullopt, "Props", "Default"};
  d.arrayOfIsAllowToDrag = {true, true, false, false, true};
  d.arrayOfActiveStatus = {true, false, true, true, true};
  d.arrayOfGeneratorObjectUsed = {0, 4};
  d.arrayOfSwitcherObjectsUsed = {false};
  d.arrayOfStateChangerObjectsUsed = {1, 2};
  d.arrayOfStructure = {{0, -1}, {1, 0}, {2, 0}};
  d.CameraX = -3.25f;
  return d;
}

// A second, independent way of writing MyLevelData, with each choice a conforming writer may
// make switchable.
class LayoutAssembler {
 public:
  // Keeps references to both arguments, so they must outlive the assembler.
  LayoutAssembler(const Layout& layout, const MyLevelData& d) : l_(layout), d_(d) {}

  // Builds the whole stream. The ids of the root, the library and the arrays are drawn first (1, 2
  // and 3 to 14), so the root can refer to arrays that are not built yet. Call it once per object:
  // the id counter and later_ are not reset.
  std::string assemble() {
    const int32_t root = next();
    const int32_t lib = next();
    std::array<int32_t, 12> arrayIds;
    for (int32_t& id : arrayIds) id = next();
    std::array<int, 13> order;
    // order[k] is the member written in place k; reversed, place 0 holds member 12, CameraX. The
    // names, types, details and values below must all be written through it, or a value would land
    // under another member's name.
    for (int k = 0; k < 13; ++k) order[size_t(k)] = l_.membersReordered ? 12 - k : k;

    std::string rootRecord = hex("05") + i32(root) + lps("MyLevelData") + i32(13);
    for (int k : order) rootRecord += lps(kMemberNames[k]);
    const char* types[13] = {"07", "07", "07", "07", "07", "06", "07",
                             "07", "07", "07", "07", "04", "00"};
    for (int k : order) rootRecord += hex(types[k]);
    // Indexed by member, like the types. Member 5 has no detail and adds nothing; the entry of
    // member 11 is not used, as its detail is a class name with a library id, written in the loop
    // below.
    const char* infos[13] = {"0B", "0B", "0B", "0B", "08", "",  "01",
                             "01", "08", "01", "08", "",   "0B"};
    for (int k : order) {
      rootRecord += k == 11 ? lps("serializationInfo[]") + i32(lib) : hex(infos[k]);
    }
    rootRecord += i32(lib);
    // CameraX is the one value stored in the root itself; the other twelve members are references
    // to arrays.
    for (int k : order) rootRecord += k == 12 ? f32(d_.CameraX) : reference(arrayIds[size_t(k)]);

    // Built in member order even when they are written in reverse, because names() and structs()
    // draw ids as they go: strings are numbered before structs in either case.
    std::array<std::string, 12> arrays;
    arrays[0] = floats(arrayIds[0], d_.arrayOfPositionsX);
    arrays[1] = floats(arrayIds[1], d_.arrayOfPositionsY);
    arrays[2] = floats(arrayIds[2], d_.arrayOfPositionsZ);
    arrays[3] = floats(arrayIds[3], d_.arrayOfLocalScaleX);
    arrays[4] = ints(arrayIds[4], d_.arrayOfBaseSortingOrder);
    arrays[5] = names(arrayIds[5]);
    arrays[6] = bools(arrayIds[6], d_.arrayOfIsAllowToDrag);
    arrays[7] = bools(arrayIds[7], d_.arrayOfActiveStatus);
    arrays[8] = ints(arrayIds[8], d_.arrayOfGeneratorObjectUsed);
    arrays[9] = bools(arrayIds[9], d_.arrayOfSwitcherObjectsUsed);
    arrays[10] = ints(arrayIds[10], d_.arrayOfStateChangerObjectsUsed);
    arrays[11] = structs(arrayIds[11], lib);
    std::string body;
    for (int k = 0; k < 12; ++k) {
      // These ids are drawn after the strings and structs have theirs. Nothing refers to these
      // libraries, so the reader has to step over them between two records.
      if (l_.librariesBetween) body += library(next(), "Unused, Version=0.0.0.0");
      body += arrays[size_t(l_.arraysReversed ? 11 - k : k)];
    }
    std::string objects = l_.rootLast ? body + rootRecord : rootRecord + body;
    // later_ is filled by names() and structs(), so it may be added just here, after both have
    // run. The trailing bytes come after the end record and are no part of the stream.
    return header(root) + library(lib, l_.library) + objects + later_ + end() + l_.trailing;
  }

 private:
  // Ids start at 1 and are never 0, which structs() relies on.
  int32_t next() { return counter_++; }

  // Writes the head of an array; the caller adds the items, which look the same after either head.
  // The general form also states the kind of array, its one dimension and that its items are
  // primitive.
  std::string primitiveArray(int32_t id, size_t length, const char* type) {
    if (l_.primitivesAsGeneralArrays) {
      return hex("07") + i32(id) + hex("00") + i32(1) + i32(int32_t(length)) + hex("00") +
             hex(type);
    }
    return hex("0F") + i32(id) + i32(int32_t(length)) + hex(type);
  }
  std::string floats(int32_t id, const std::vector<float>& v) {
    std::string out = primitiveArray(id, v.size(), "0B");
    for (float x : v) out += f32(x);
    return out;
  }
  std::string ints(int32_t id, const std::vector<int32_t>& v) {
    std::string out = primitiveArray(id, v.size(), "08");
    for (int32_t x : v) out += i32(x);
    return out;
  }
  std::string bools(int32_t id, const std::vector<bool>& v) {
    std::string out = primitiveArray(id, v.size(), "01");
    for (bool x : v) out += x ? hex("01") : hex("00");
    return out;
  }

  // Writes the layer names: a string object at the first use of a name, a reference at a later one
  // and null records in between. `seen` maps a name to the id of its string object.
  std::string names(int32_t id) {
    const auto& v = d_.arrayOfSortingLayerName;
    std::string out = hex("11") + i32(id) + i32(int32_t(v.size()));
    std::map<std::string, int32_t> seen;
    for (size_t k = 0; k < v.size(); ++k) {
      if (!v[k]) {
        // Nulls are taken two at a time, and the extra step skips the second one. A run of three
        // would come out as one pair and one single null.
        if (k + 1 < v.size() && !v[k + 1]) {
          out += hex(l_.nullPair);
          ++k;
        } else {
          out += hex("0A");
        }
        continue;
      }
      auto known = seen.find(*v[k]);
      if (known != seen.end() && !l_.equalStringsTwice) {
        out += reference(known->second);
        // Draws an id and drops it. In layoutRecord "Props" is 15, its repeat uses up 16 and
        // "Default" becomes 17 instead of 16, so a reader may not count on ids without gaps.
        if (l_.idsSkip) next();
        continue;
      }
      const int32_t stringId = next();
      seen[*v[k]] = stringId;
      if (l_.stringsAfterArrays) {
        out += reference(stringId);
        // The array holds a reference to an id that no record has defined so far; the string
        // itself follows after the arrays.
        later_ += objectString(stringId, *v[k]);
      } else {
        out += objectString(stringId, *v[k]);
      }
    }
    return out;
  }

  // The class record of the first struct. The form without types leaves out the two Int32 codes,
  // so the reader must take the member types from what it knows of the class.
  std::string structClass(int32_t id, int32_t lib) {
    if (l_.untypedStruct) {
      return hex("03") + i32(id) + lps("serializationInfo") + i32(2) + lps("childIndex") +
             lps("parentIndex") + i32(lib);
    }
    return hex("05") + i32(id) + lps("serializationInfo") + i32(2) + lps("childIndex") +
           lps("parentIndex") + hex("00 00 08 08") + i32(lib);
  }

  // Writes the structure array. Its first item brings the class description and later ones point
  // back to that item's id. In the plain layout of layoutRecord the three structs get ids 17, 18
  // and 19, and the last two name 17.
  std::string structs(int32_t id, int32_t lib) {
    std::string out;
    if (l_.librariesBetween) {
      // From here on `lib` is the structs' own library, defined right before the array that uses
      // it. The root's member type still names the shared one, so the two library ids differ in
      // this layout.
      lib = next();
      out += library(lib, l_.library + ", Version=2.0.0.0");
    }
    const auto& v = d_.arrayOfStructure;
    out += hex("07") + i32(id) + hex("00") + i32(1) + i32(int32_t(v.size())) + hex("04") +
           lps("serializationInfo") + i32(lib);
    int32_t first = 0;
    for (const serializationInfo& s : v) {
      const int32_t counted = next();
      // With idsSkip and negativeStructIds together, layoutRecord's structs become -18, -19 and
      // -20. Structs written by reference keep positive ids.
      const int32_t itemId = l_.negativeStructIds && !l_.structsByReference ? -counted : counted;
      // `first` is 0 until the class has been described, and no struct has the id 0, negative or
      // not. The class record has to come first, since the others have no names or types of their
      // own.
      std::string record =
          first == 0 ? structClass(itemId, lib) : hex("01") + i32(itemId) + i32(first);
      if (first == 0) first = itemId;
      record += i32(s.childIndex) + i32(s.parentIndex);
      if (l_.structsByReference) {
        out += reference(itemId);
        // Kept in the same order as the references, so the class description still comes before
        // the records that point to it.
        later_ += record;
      } else {
        out += record;
      }
    }
    return out;
  }

  const Layout& l_;
  const MyLevelData& d_;
  int32_t counter_ = 1;
  std::string later_;  // top-level records after the arrays
};

TEST(LevelDataFormat, ReadsEveryLayoutAConformingWriterMayProduce) {
  // Each entry starts as the plain layout and changes one thing, apart from layout 1 with its
  // combination and the last, which builds on it.
  std::vector<Layout> layouts(14);
  layouts[0].what = "plain";
  layouts[1].what = "one real writer: skipping and negative ids, full library name, 0D 02";
  layouts[1].library = "SceneData, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  layouts[1].idsSkip = layouts[1].negativeStructIds = true;
  layouts[1].nullPair = "0D 02";
  layouts[2].what = "a pair of nulls as ObjectNullMultiple";
  layouts[2].nullPair = "0E 02000000";
  layouts[3].what = "equal strings written twice";
  layouts[3].equalStringsTwice = true;
  layouts[4].what = "strings referenced before they are defined";
  layouts[4].stringsAfterArrays = true;
  layouts[5].what = "arrays in reverse order";
  layouts[5].arraysReversed = true;
  layouts[6].what = "the root after its arrays";
  layouts[6].rootLast = true;
  layouts[7].what = "libraries between records";
  layouts[7].librariesBetween = true;
  layouts[8].what = "structs as references to later records";
  layouts[8].structsByReference = true;
  layouts[9].what = "the struct's class without member types";
  layouts[9].untypedStruct = true;
  layouts[10].what = "the root's members in another order";
  layouts[10].membersReordered = true;
  layouts[11].what = "general arrays for the primitive arrays";
  layouts[11].primitivesAsGeneralArrays = true;
  layouts[12].what = "stale bytes after the end";
  // Begins with another end record and goes on with bytes that look like the start of further
  // records. The reader must stop at the first end and count these seven as trailing.
  layouts[12].trailing = hex("0B 0B 00 05 01 02 03");
  layouts[13].what = "everything at once";
  // Copies the ids, the library name and the null pair of layout 1, and its `what` as well, so the
  // label is set again afterwards. Structs stay inline here, which keeps their negative ids in
  // use.
  layouts[13] = layouts[1];
  layouts[13].what = "everything at once";
  layouts[13].equalStringsTwice = layouts[13].stringsAfterArrays = true;
  layouts[13].rootLast = layouts[13].librariesBetween = layouts[13].membersReordered = true;
  layouts[13].untypedStruct = layouts[13].primitivesAsGeneralArrays = true;
  const MyLevelData expected = layoutRecord();
  for (const Layout& layout : layouts) {
    const std::string bytes = LayoutAssembler(layout, expected).assemble();
    LevelDataRead read = decodeLevelData(bytes);
    ASSERT_TRUE(read.data) << layout.what << ": " << read.error;
    EXPECT_EQ(*read.data, expected) << layout.what;
    // Zero for the layouts without trailing bytes, so the reader must also have consumed each of
    // those streams to its end.
    EXPECT_EQ(read.trailingBytes, layout.trailing.size()) << layout.what;
  }
  // The plain layout is the writer's own, apart from the library name.
  Layout own;
  // This ties the assembler to the real writer. It also shows that the writer spells a pair of
  // nulls as two single records, although it uses a run record for three.
  own.library = std::string(kSavedSceneLibrary);
  EXPECT_EQ(printable(LayoutAssembler(own, expected).assemble()),
            printable(encodeLevelData(expected)));
}

TEST(LevelDataFormat, NullArraysReadAsEmpty) {
  std::string names;
  for (const char* name : kMemberNames) names += lps(name);
  // The small record's class description, with twelve one-byte null records where the array
  // references would be. CameraX follows them, so its value of 2 comes out right just when the
  // reader has taken one byte for each null.
  const std::string bytes =
      header(1) + library(2, "Lib") + hex("05 01000000") + lps("MyLevelData") + i32(13) + names +
      hex("07 07 07 07 07 06 07 07 07 07 07 04 00") + hex("0B 0B 0B 0B 08 01 01 08 01 08") +
      lps("serializationInfo[]") + i32(2) + hex("0B") + i32(2) + std::string(12, '\x0A') +
      f32(2.0f) + end();
  LevelDataRead read = decodeLevelData(bytes);
  ASSERT_TRUE(read.data) << read.error;
  MyLevelData expected;
  expected.CameraX = 2.0f;
  EXPECT_EQ(*read.data, expected);
}

// Every proper prefix of a valid file is rejected, with an error at or before the cut.
TEST(LevelDataFormat, RejectsTheFileCutAtEveryByte) {
  // Uses the record with repeated names, a pair of nulls and three structs, so the cuts fall
  // inside many kinds of record. The longest prefix lacks nothing but the last byte of the end
  // record and must fail too.
  const std::string whole = encodeLevelData(layoutRecord());
  for (size_t size = 0; size < whole.size(); ++size) {
    LevelDataRead read = decodeLevelData(std::string_view(whole).substr(0, size));
    ASSERT_FALSE(read.data) << "cut at " << size;
    ASSERT_EQ(read.error.rfind("byte ", 0), 0u) << read.error;
    // The offset starts after "byte " and stoul stops at the colon. It may equal the size of the
    // prefix, when the next byte needed is the first one missing.
    EXPECT_LE(std::stoul(read.error.substr(5)), size) << read.error;
  }
}

// Replaces the first occurrence of `from` in `bytes`; the case must find it.
std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
  // Just the first match is changed, so a short pattern could hit an earlier place by chance; the
  // cases therefore add neighbouring bytes where an id or a code alone would not be clear. A
  // pattern that is not found fails the test and leaves the bytes as they were.
  const size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << printable(from);
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

TEST(LevelDataFormat, RejectsCorruptStreamsWithOneLine) {
  // The cases start from the hand-made bytes, whose ids are known: 3 to 14 are the arrays, 15 is
  // "Props" and 16 is the first struct. A case that needs a wrong target can pick one by number,
  // such as 7, the Int32 array, in place of 3.
  const std::string good = smallRecordBytes();
  // The head of the structure array up to its item type. One case ends the good file here and puts
  // an Int32 array in its place; another gives the array two dimensions.
  const std::string structArray = hex("07 0E000000 00 01000000 02000000 04");
  const struct {
    const char* what;
    std::string bytes;
    // A part of the expected message, with the offset where it is worth fixing. Byte 36 is where
    // the root's class name begins: 17 bytes of header, 14 of library record, then 5 for the
    // record code and the object id.
    const char* error;
  } cases[] = {
      {"another root class", replaced(good, lps("MyLevelData"), lps("MyLevelDatb")),
       "byte 36: class \"MyLevelDatb\" is not one this file may hold"},
      {"a class that would run code",
       replaced(good, lps("serializationInfo") + i32(2) + lps("childIndex"),
                lps("System.Diagnostics.Process") + i32(2) + lps("childIndex")),
       "class \"System.Diagnostics.Process\" is not one this file may hold"},
      {"a method call in place of an array", replaced(good, hex("0F 03000000"), hex("15 03000000")),
       "BinaryMethodCall record: remoting messages are not stored objects"},
      {"a fourteenth member",
       replaced(good, i32(13) + lps(kMemberNames[0]), i32(14) + lps(kMemberNames[0])),
       "class \"MyLevelData\" has 14 members instead of 13"},
      {"a renamed member", replaced(good, lps("CameraX"), lps("CameraY")),
       "class \"MyLevelData\" has no member \"CameraY\""},
      {"CameraX declared Double",
       replaced(good, hex("02000000 0B 02000000 09 03000000"),
                hex("02000000 06 02000000 09 03000000")),
       "member \"CameraX\" of \"MyLevelData\" is declared Double, not Single"},
      {"positions referring to the int array",
       replaced(good, hex("09 03000000 09 04000000"), hex("09 07000000 09 04000000")),
       "reference to object 7, an array of Int32, where Single[] is declared"},
      {"a name referring to an array", replaced(good, hex("0A 09 0F000000"), hex("0A 09 03000000")),
       "reference to object 3, an array of Single, where String is declared"},
      {"a reference to nothing", replaced(good, hex("09 0E000000"), hex("09 63000000")),
       "reference to object 99, which the stream never defines"},
      {"two arrays with one id", replaced(good, hex("0F 04000000"), hex("0F 03000000")),
       "object id 3 is defined twice"},
      {"a struct as the root", replaced(good, header(1), header(16)),
       "the root object is not a MyLevelData"},
      {"a null struct", replaced(good, hex("01 11000000 10000000") + i32(1) + i32(0), hex("0A")),
       "arrayOfStructure has a null entry"},
      {"the struct array holding Int32",
       good.substr(0, good.find(structArray)) + hex("07 0E000000 00 01000000 02000000 00 08") +
           i32(0) + i32(1) + end(),
       "arrayOfStructure is an array of Int32"},
      {"a two-dimensional struct array",
       replaced(good, structArray, hex("07 0E000000 02 02000000 01000000 02000000 04")),
       "an array member is not a T[]"},
      {"an array longer than the file",
       replaced(good, hex("0F 0D000000 01000000"), hex("0F 0D000000 A0860100")),
       "an array of 100000 Int32 values needs more than"},
      {"a library the class never names", replaced(good, hex("0C 02000000"), hex("0C 05000000")),
       "library id 2 is not defined by an earlier BinaryLibrary"},
      {"a string that is not UTF-8", replaced(good, lps("Props"), hex("05 50 72 FF 70 73")),
       "a string is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    LevelDataRead read = decodeLevelData(c.bytes);
    EXPECT_FALSE(read.data) << c.what;
    // The file loader puts this text into a single log line, so it may not contain a line break.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what;
    EXPECT_NE(read.error.find(c.error), std::string::npos)
        << c.what << "\n  expected: " << c.error << "\n  actual:   " << read.error;
  }
}

}  // namespace
}  // namespace game

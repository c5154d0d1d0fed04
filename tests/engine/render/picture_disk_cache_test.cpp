/*
 * Stores small rasters in a scratch folder and checks when the cache gives them back. A key is
 * made from the picture's text, its size and its scale; an entry is returned only if it is
 * undamaged and was written for that very key. Failures show as an empty result or false, so a
 * caller can go on without a cache. The last fixture covers how the user's cache folder is picked
 * from the environment, which it changes for the whole process and puts back afterwards.
 */
#include "engine/render/picture_disk_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/io/files.h"
#include "tests/support/scratch_folder.h"

namespace engine {
namespace {

const std::string kPicture = "<svg width=\"3\" height=\"2\"><rect width=\"3\" height=\"2\"/></svg>";

std::vector<uint8_t> pixelsOf(int width, int height, uint8_t seed) {
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
  // Steps of 7 from the seed: the 24 bytes of a 3 x 2 raster are all different, so a shifted or
  // swapped byte is noticed.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(seed + i * 7);
  return rgba;
}

TEST(PictureDiskCacheTest, AnEntryComesBackAsItWasStored) {
  ScratchFolder folder;
  PictureDiskCache cache(folder / "pictures");  // made on the first store
  const RasterKey key = rasterKeyFor(kPicture, 3, 2, 1);
  EXPECT_FALSE(cache.load(key)) << "nothing stored yet";
  const std::vector<uint8_t> rgba = pixelsOf(3, 2, 1);
  ASSERT_TRUE(cache.store(key, rgba.data()));
  auto back = cache.load(key);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(std::memcmp(back->rgba(), rgba.data(), rgba.size()), 0);
  // Only the entry is left in the folder: the temporary file was renamed.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder / "pictures")) {
    ++files;
    EXPECT_EQ(e.path().extension(), ".raster") << e.path();
  }
  EXPECT_EQ(files, 1u);
}

// An entry must never stand in for a raster of something else: another picture, an edit of
// the same one, another size or scale.
TEST(PictureDiskCacheTest, AnEntryIsFoundOnlyByWhatItWasMadeFrom) {
  ScratchFolder folder;
  PictureDiskCache cache(folder.path());
  const std::vector<uint8_t> rgba = pixelsOf(3, 2, 1);
  const RasterKey key = rasterKeyFor(kPicture, 3, 2, 1);
  ASSERT_TRUE(cache.store(key, rgba.data()));
  std::string edited = kPicture;
  // The eighth byte from the end is the slash that closes the rect. Size, scale and text length
  // all stay equal, so only the content can tell the two keys apart.
  edited[edited.size() - 8] = 'x';  // same length, one byte different
  struct Case {
    const char* what;
    RasterKey key;
  } others[] = {
      {"an edited picture of the same length", rasterKeyFor(edited, 3, 2, 1)},
      {"a longer picture", rasterKeyFor(kPicture + " ", 3, 2, 1)},
      {"another scale at the same size", rasterKeyFor(kPicture, 3, 2, 1.25f)},
      {"another width", rasterKeyFor(kPicture, 4, 2, 1)},
      {"another height", rasterKeyFor(kPicture, 3, 3, 1)},
  };
  for (const Case& c : others) {
    EXPECT_FALSE(c.key == key) << c.what;
    EXPECT_FALSE(cache.load(c.key)) << c.what;
    // Even an entry copied to the name the other key looks for is refused.
    std::filesystem::copy_file(cache.fileFor(key), cache.fileFor(c.key),
                               std::filesystem::copy_options::overwrite_existing);
    // The file name alone proves nothing here: the entry is whole and sits where this key looks,
    // so load() has to compare the key it was written for.
    EXPECT_FALSE(cache.load(c.key)) << c.what << ", under its name";
    std::filesystem::remove(cache.fileFor(c.key));
  }
  // The original survived the copying and removing above, so none of the other keys shared its
  // file name.
  EXPECT_TRUE(cache.load(key));
}

// Whatever happened to the file (a crash while copying it, a full disk, a flipped bit), the
// damaged entry is refused, never drawn.
TEST(PictureDiskCacheTest, RefusesEveryDamagedEntry) {
  const RasterKey key = rasterKeyFor(kPicture, 3, 2, 1);
  const std::vector<uint8_t> rgba = pixelsOf(3, 2, 9);
  const std::string good = encodeRasterFile(key, rgba.data());
  // Shows that the untouched entry decodes; otherwise each refusal below could pass for the wrong
  // reason.
  ASSERT_TRUE(decodeRasterFile(good, key));
  for (size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(decodeRasterFile(good.substr(0, length), key)) << "cut to " << length;
  }
  // Flips the lowest and then the highest bit of each byte, header and pixels alike, so no byte of
  // the file may go unchecked.
  for (size_t at = 0; at < good.size(); ++at) {
    for (uint8_t bit : {uint8_t(0x01), uint8_t(0x80)}) {
      std::string flipped = good;
      flipped[at] = char(uint8_t(flipped[at]) ^ bit);
      EXPECT_FALSE(decodeRasterFile(flipped, key)) << "byte " << at << " bit " << int(bit);
    }
  }
  EXPECT_FALSE(decodeRasterFile(good + "x", key)) << "a byte too many";
  EXPECT_FALSE(decodeRasterFile(std::string(good.size(), '\0'), key)) << "zeros";
}

TEST(PictureDiskCacheTest, NeitherReadsNorWritesRastersOutsideTheLimits) {
  ScratchFolder folder;
  PictureDiskCache cache(folder.path());
  // One pixel is all there is behind the pointer, so the size must be refused before any pixels
  // are read: a row of kLargestCachedRaster + 1 would run far past this array.
  const uint8_t pixel[4] = {1, 2, 3, 4};
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-1, 1}, {kLargestCachedRaster + 1, 1}}) {
    const RasterKey key = rasterKeyFor(kPicture, w, h, 1);
    EXPECT_TRUE(encodeRasterFile(key, pixel).empty()) << w << "x" << h;
    EXPECT_FALSE(cache.store(key, pixel)) << w << "x" << h;
    EXPECT_FALSE(cache.load(key)) << w << "x" << h;
  }
}

TEST(PictureDiskCacheTest, AFolderThatCannotBeMadeOnlyMeansNoCache) {
  ScratchFolder folder;
  folder.write("taken", "a file where the folder would be");
  // A regular file stands in the path, so no folder can be created below it. store() has to report
  // that as false rather than throw.
  PictureDiskCache cache(folder / "taken" / "pictures");
  const RasterKey key = rasterKeyFor(kPicture, 3, 2, 1);
  const std::vector<uint8_t> rgba = pixelsOf(3, 2, 1);
  EXPECT_FALSE(cache.store(key, rgba.data()));
  EXPECT_FALSE(cache.load(key));
  EXPECT_FALSE(PictureDiskCache({}).store(key, rgba.data())) << "no folder at all";
}

class UserCacheFolderTest : public ::testing::Test {
 protected:
  // Copies the values, since a later setenv() may invalidate what getenv() returned. An unset
  // variable is kept as nullopt, because unset and empty are different states to restore.
  void SetUp() override {
    for (const char* name : {"XDG_CACHE_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  // Null means unset, which the cases need as something distinct from an empty value.
  static void set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(UserCacheFolderTest, FollowsTheDesktopsCacheHomeThenTheHomeFolder) {
  // XDG_CACHE_HOME counts only as an absolute path; when it is unset, empty or relative, .cache
  // under HOME is used. If HOME is no absolute path either, the result is an empty path, the "no
  // folder at all" that store() refuses above.
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/var/cache/kid", "/home/kid", "/var/cache/kid/playtown/pictures"},
      {nullptr, "/home/kid", "/home/kid/.cache/playtown/pictures"},
      {"", "/home/kid", "/home/kid/.cache/playtown/pictures"},
      {"relative/cache", "/home/kid", "/home/kid/.cache/playtown/pictures"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases) {
    set("XDG_CACHE_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(PictureDiskCache::userFolder(), std::filesystem::path(c.folder))
        << "XDG_CACHE_HOME=" << (c.xdg ? c.xdg : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace engine

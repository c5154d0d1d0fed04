/*
 * Keeps finished rasters as files, one per key, each a fixed header followed by raw RGBA pixels.
 * Storing serialises key and pixels, writes a temporary file and renames it into place; loading
 * finds the file by a name built from the key and then compares the whole header and a pixel
 * checksum with what was asked for. The hashing, the byte order helpers and the size limit are
 * shared by both directions, so a change to the layout or to a hash has to reach both.
 */
#include "engine/render/picture_disk_cache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/core/bit_cast_support.h"

namespace engine {
namespace {

// The first eight bytes of an entry. Changing the header layout or wordHash calls for a new
// kVersion, so that older files are refused by their version.
constexpr char kMagic[8] = {'P', 'T', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr uint32_t kVersion = 1;
// magic, version, width, height, scale, content size, two content hashes, pixel checksum.
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 4 + 4 + 8 + 8 + 8 + 8;

// FNV-1a, one byte at a time. It gives the first of the key's two content hashes; wordHash gives
// the second, working in a quite different way.
uint64_t fnv1a(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Spreads each input bit over the whole word. Every step can be undone, so two different inputs
// never give the same result.
uint64_t mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

// Four lanes of eight bytes at a time, so that checking a large raster costs far less than
// making it (the lanes do not wait for each other).
uint64_t wordHash(const uint8_t* data, size_t size, uint64_t seed) {
  // Distinct starting values keep the lanes apart, so swapping two words within a block changes
  // the result.
  uint64_t lane[4] = {mix(seed ^ size), mix(seed + 1), mix(seed + 2), mix(seed + 3)};
  size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      // memcpy, because the data need not be aligned for a 64-bit read.
      std::memcpy(&w, data + i + 8 * size_t(k), 8);
      lane[k] = (lane[k] ^ w) * 0x9e3779b97f4a7c15ull;
      lane[k] ^= lane[k] >> 29;
    }
  }
  // What the lanes leave over is taken in smaller steps: 45 bytes make one block of 32, one word
  // of 8 and a tail of 5.
  uint64_t h = mix(lane[0]) ^ mix(lane[1] + 1) ^ mix(lane[2] + 2) ^ mix(lane[3] + 3);
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, data + i, 8);
    h = mix(h ^ w);
  }
  uint64_t tail = 0;
  for (size_t k = 0; i + k < size; ++k) tail |= uint64_t(data[i + k]) << (8 * k);
  // Trailing zero bytes leave `tail` unchanged, so the size is mixed in to tell such inputs from
  // shorter ones.
  return mix(h ^ tail ^ size);
}

// Numbers are stored lowest byte first whatever the machine's own order: 258 becomes 02 01 00 00.
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void put64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
uint32_t get32(const uint8_t* in, size_t at) {
  uint32_t v = 0;
  // Widened before the shift, since a byte would otherwise be promoted to a signed int and could
  // overflow when shifted by 24.
  for (int i = 0; i < 4; ++i) v |= uint32_t(in[at + size_t(i)]) << (8 * i);
  return v;
}
uint64_t get64(const uint8_t* in, size_t at) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t(in[at + size_t(i)]) << (8 * i);
  return v;
}

// Must pass before pixelBytes is used: it keeps negative sides out of the conversion to size_t and
// holds an entry's pixels to 4096 * 4096 * 4 bytes, which is 64 MiB.
bool sizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kLargestCachedRaster && height <= kLargestCachedRaster;
}

size_t pixelBytes(int width, int height) {
  return size_t(width) * size_t(height) * 4;
}

}  // namespace

RasterKey rasterKeyFor(std::string_view pictureBytes, int width, int height, float scale) {
  RasterKey key;
  key.contentHash = {fnv1a(pictureBytes),
                     wordHash(reinterpret_cast<const uint8_t*>(pictureBytes.data()),
                              pictureBytes.size(), 0x5851f42d4c957f2dull)};
  key.contentSize = pictureBytes.size();
  key.width = width;
  key.height = height;
  key.scale = scale;
  return key;
}

// `rgba` must hold width * height * 4 bytes, which cannot be checked here. The fields go out in
// the order whose offsets RasterPixels::check reads; an empty string means the size is not
// allowed.
std::string encodeRasterFile(const RasterKey& key, const uint8_t* rgba) {
  if (!sizeAllowed(key.width, key.height)) return {};
  const size_t n = pixelBytes(key.width, key.height);
  std::string out;
  out.reserve(kHeaderBytes + n);
  out.append(kMagic, sizeof kMagic);
  put32(out, kVersion);
  put32(out, uint32_t(key.width));
  put32(out, uint32_t(key.height));
  put32(out, engine::bitCast<uint32_t>(key.scale));
  put64(out, key.contentSize);
  put64(out, key.contentHash[0]);
  put64(out, key.contentHash[1]);
  put64(out, wordHash(rgba, n, 0));
  out.append(reinterpret_cast<const char*>(rgba), n);
  return out;
}

// Takes over the buffer and gives it to the result, so the pixels are not copied again; on refusal
// it is freed. `size` must be the true length of the buffer.
std::optional<RasterPixels> RasterPixels::check(std::unique_ptr<uint8_t[]> bytes, size_t size,
                                                const RasterKey& expected) {
  if (!sizeAllowed(expected.width, expected.height)) return std::nullopt;
  const size_t n = pixelBytes(expected.width, expected.height);
  // The exact length is settled before any field is read, which keeps all the offsets below inside
  // the buffer.
  if (!bytes || size != kHeaderBytes + n) return std::nullopt;
  const uint8_t* b = bytes.get();
  if (std::memcmp(b, kMagic, sizeof kMagic) != 0) return std::nullopt;
  // The scale is compared as bits: a NaN written by anyone must not pass as equal or unequal.
  if (get32(b, 8) != kVersion || get32(b, 12) != uint32_t(expected.width) ||
      get32(b, 16) != uint32_t(expected.height) ||
      get32(b, 20) != engine::bitCast<uint32_t>(expected.scale) ||
      get64(b, 24) != expected.contentSize || get64(b, 32) != expected.contentHash[0] ||
      get64(b, 40) != expected.contentHash[1]) {
    return std::nullopt;
  }
  // The checksum comes last because it walks over all the pixels, while the tests above touch only
  // the header.
  if (get64(b, 48) != wordHash(b + kHeaderBytes, n, 0)) return std::nullopt;
  RasterPixels out;
  out.width_ = expected.width;
  out.height_ = expected.height;
  out.offset_ = kHeaderBytes;
  out.bytes_ = std::move(bytes);
  return out;
}

std::optional<RasterPixels> decodeRasterFile(std::string_view bytes, const RasterKey& expected) {
  // Left uninitialised: every byte is written next (std::make_unique_for_overwrite, which the
  // browser build lacks).
  std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() + 1]);
  // The extra byte allocated above is not part of the entry: check gets the length without it.
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return RasterPixels::check(std::move(copy), bytes.size(), expected);
}

// An unset, empty or relative XDG_CACHE_HOME falls through to HOME. The empty path returned at the
// end turns load and store off.
std::filesystem::path PictureDiskCache::userFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "playtown" / "pictures";
  }
  const char* home = std::getenv("HOME");
  if (home && *home && std::filesystem::path(home).is_absolute()) {
    return std::filesystem::path(home) / ".cache" / "playtown" / "pictures";
  }
  return {};
}

std::filesystem::path PictureDiskCache::fileFor(const RasterKey& key) const {
  char name[96];
  // The scale goes in as the hex of its bits, so a 64 x 32 raster at scale 1 ends in
  // "-64x32-3f800000.raster". The longest name takes 72 characters, which fits the buffer. The
  // content size is not in the name and is compared only in the header.
  std::snprintf(name, sizeof name, "%016llx%016llx-%dx%d-%08x.raster",
                static_cast<unsigned long long>(key.contentHash[0]),
                static_cast<unsigned long long>(key.contentHash[1]), key.width, key.height,
                unsigned(engine::bitCast<uint32_t>(key.scale)));
  return folder_ / name;
}

std::optional<RasterPixels> PictureDiskCache::load(const RasterKey& key) const {
  if (folder_.empty() || !sizeAllowed(key.width, key.height)) return std::nullopt;
  // Read in one go into a buffer of the exact size: entries are megabytes, and a file of any
  // other size is not ours.
  const size_t expected = kHeaderBytes + pixelBytes(key.width, key.height);
  // Opened at the end so that tellg gives the file's size; the seek below goes back to the start
  // before reading.
  std::ifstream in(fileFor(key), std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  // Compared before the buffer is allocated. A 64 x 32 raster must be 8192 + 56 = 8248 bytes.
  if (size < 0 || uint64_t(size) != expected) return std::nullopt;
  in.seekg(0);
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[expected]);  // filled by the read
  if (!in.read(reinterpret_cast<char*>(bytes.get()), std::streamsize(expected))) {
    return std::nullopt;
  }
  return RasterPixels::check(std::move(bytes), expected, key);
}

bool PictureDiskCache::store(const RasterKey& key, const uint8_t* rgba) const {
  if (folder_.empty()) return false;
  const std::string bytes = encodeRasterFile(key, rgba);
  if (bytes.empty()) return false;
  std::error_code ec;
  // The error is not looked at here: without a folder, opening the temporary file fails and store
  // returns false.
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path target = fileFor(key);
  // A name of our own per process: two copies of the game may make the same raster at once.
  std::filesystem::path temporary = target;
  temporary += ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closed by hand so that a failure in flushing the last bytes, as on a full disk, shows in the
    // stream before the rename.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  // The temporary file lies in the same folder as the target, so the rename stays within one file
  // system and replaces an older entry in one step.
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine

/*
 * Checks that a sound file yields the right length, channels and sample rate, and that a file
 * which cannot be used yields a placeholder and one log line. WAV files are built byte by byte in
 * memory, written to a temporary folder made for each test, and loaded from there, first directly
 * and at the end through the shared asset store.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_asset_loaders.h"
#include "engine/audio/wav_header.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"

namespace engine {
namespace {

void put32(std::string& s, uint32_t v) {
  // Lowest byte first, as WAV demands, whatever the machine's own byte order: 16 becomes 10 00 00
  // 00 in hex.
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xff));
  s.push_back(char(v >> 8));
}

// A WAV file of `seconds` of silence; `extraChunk` (a LIST of odd size) goes before the data.
std::string wavBytes(int sampleRate, int channels, float seconds, bool extraChunk = false,
                     uint32_t claimedDataSize = 0xfffffffe) {
  const uint32_t blockAlign = uint32_t(channels) * 2;
  // The frame count is cut to a whole number before it is multiplied, so the data never ends
  // inside a frame. Half a second of mono at 8000 Hz gives 4000 frames of 2 bytes, 8000 bytes.
  const uint32_t dataBytes = uint32_t(float(sampleRate) * seconds) * blockAlign;
  std::string body = "WAVE";
  body += "fmt ";
  put32(body, 16);
  put16(body, 1);
  put16(body, uint16_t(channels));
  put32(body, uint32_t(sampleRate));
  put32(body, uint32_t(sampleRate) * blockAlign);
  put16(body, uint16_t(blockAlign));
  put16(body, 16);
  if (extraChunk) {
    body += "LIST";
    // The size leaves out the pad byte, because chunks start at even offsets. A reader that moved
    // on by 3 instead of 4 would miss the data chunk.
    put32(body, 3);
    body += "abc";
    body.push_back('\0');  // pad byte
  }
  body += "data";
  // The default value stands for "write the true size", so it cannot itself be claimed; 0xffffffff
  // can, and is used below.
  put32(body, claimedDataSize == 0xfffffffe ? dataBytes : claimedDataSize);
  body.append(dataBytes, '\0');
  std::string file = "RIFF";
  // The size in the RIFF header counts everything after itself, which is why the body starts with
  // "WAVE".
  put32(file, uint32_t(body.size()));
  return file + body;
}

class AudioClipLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::instance().clear();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "playtown-audio-XXXXXX").string();
    // mkdtemp replaces the X's in the string it is given, so the pattern has to be writable, and
    // afterwards it holds the real path.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "sounds");
  }
  void TearDown() override {
    std::error_code ignored;
    // The overload with an error code does not throw for file system errors, so a failed clean-up
    // cannot fail the test.
    std::filesystem::remove_all(root, ignored);
  }
  void write(const std::string& relative, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on file
    // before a loader opens it. The folder must already exist.
    std::ofstream(root / relative, std::ios::binary) << bytes;
  }

  std::filesystem::path root;
};

TEST_F(AudioClipLoaderTest, WavHeaderGivesTheLength) {
  struct WavCase {
    std::string what;
    std::string bytes;
    float length;
    int channels, rate;
  };
  for (const WavCase& k : std::vector<WavCase>{
           {"mono", wavBytes(8000, 1, 0.5f), 0.5f, 1, 8000},
           {"stereo with a padded chunk first", wavBytes(22050, 2, 1.0f, true), 1.0f, 2, 22050},
           {"streamed, size left unset", wavBytes(8000, 1, 0.25f, false, 0xffffffff), 0.25f, 1,
            8000},
           {"size larger than the file", wavBytes(8000, 1, 0.25f, false, 1 << 30), 0.25f, 1, 8000},
       }) {
    // Each case overwrites the same file, so the loader has to read it anew every time. In the
    // last two the claimed size is more than what is there, and the length comes from the real
    // data: 4000 bytes at 16000 bytes per second are 0.25 s.
    write("sounds/k.wav", k.bytes);
    auto clip = loadAudioClip("sounds/k.wav", root);
    // Stops the test before the optional is read without a value.
    ASSERT_TRUE(clip->lengthSeconds()) << k.what;
    EXPECT_NEAR(*clip->lengthSeconds(), k.length, 1e-4) << k.what;
    EXPECT_EQ(clip->channels(), k.channels) << k.what;
    EXPECT_EQ(clip->sampleRate(), k.rate) << k.what;
    EXPECT_FALSE(clip->isPlaceholder()) << k.what;
  }
  EXPECT_TRUE(Log::instance().lines().empty());
}

TEST_F(AudioClipLoaderTest, MissingOrBrokenFilesGiveAPlaceholderAndOneLine) {
  write("sounds/broken.wav", "RIFF\x04\x00\x00\x00WAVE");
  write("sounds/text.wav", "not a sound at all");
  // Not a failure case: the clip is real, its length is simply not known, and nothing is logged.
  write("sounds/theme.ogg", "OggS....");
  // A sample rate of 3 GHz, past the int range (found by the WAV header fuzzer).
  write("sounds/wrapped_rate.wav", wavBytes(int(3'000'000'000u), 1, 0));
  struct FileCase {
    // Also the path that is loaded, relative to the root.
    std::string description;
    bool placeholder;
    bool lengthKnown;
    std::string logged;
  };
  for (const FileCase& k : std::vector<FileCase>{
           {"sounds/none.wav", true, true, "assets: missing sound sounds/none.wav"},
           {"sounds/broken.wav", true, true, "assets: unreadable sound sounds/broken.wav"},
           {"sounds/text.wav", true, true, "assets: unreadable sound sounds/text.wav"},
           {"sounds/wrapped_rate.wav", true, true,
            "assets: unreadable sound sounds/wrapped_rate.wav"},
           {"sounds/theme.ogg", false, false, ""},
       }) {
    Log::instance().clear();
    auto clip = loadAudioClip(k.description, root);
    EXPECT_EQ(clip->isPlaceholder(), k.placeholder) << k.description;
    EXPECT_EQ(bool(clip->lengthSeconds()), k.lengthKnown) << k.description;
    if (k.placeholder) {
      // A placeholder has a known length of 0, unlike the ogg clip, whose length is absent.
      EXPECT_EQ(*clip->lengthSeconds(), 0) << k.description;
    }
    EXPECT_EQ(Log::instance().lines(),
              k.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.logged})
        << k.description;
  }
}

TEST_F(AudioClipLoaderTest, AssetStoreLoadsClipsByPathOrObject) {
  registerAudioAssetLoaders();
  AssetStore& store = AssetStore::instance();
  const std::filesystem::path previousRoot = store.contentRoot();
  store.setContentRoot(root);
  // Named after this test's folder, so no other test's cached clip can answer.
  const std::string file = "sounds/" + root.filename().string() + ".wav";
  write(file, wavBytes(8000, 1, 0.75f));
  std::string error;
  auto* byPath = store.load<AudioClip>(file, error);
  auto* byObject = store.load<AudioClip>(nlohmann::json{{"path", file}}, error);
  // Put back before the first assertion that can leave the test, or a failure would leave the
  // shared store pointing at a deleted folder.
  store.setContentRoot(previousRoot);
  ASSERT_TRUE(byPath && byObject) << error;
  // The name is the file's name without folder and extension, while the path stays relative to the
  // content root.
  EXPECT_EQ(byPath->name(), root.filename().string());
  EXPECT_EQ(byPath->path(), file);
  EXPECT_NEAR(*byObject->lengthSeconds(), 0.75f, 1e-4);
}

}  // namespace
}  // namespace engine

/*
 * Runs the SDL_mixer backend against real files in two temporary folders and asks it which channel
 * each voice sounds on. The fixture writes the clips, opens the backend on the dummy driver, and
 * hands it to each test. Most checks go through channelOf, which gives -1 for a voice that is not
 * sounding, and the volume checks ask SDL_mixer directly. The last test gives the backend to a
 * world and drives it through an audio source instead.
 */
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/audio_asset_loaders.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace platform {
namespace {

// A second of a 440 Hz tone as 16-bit mono WAV, long enough to still sound while a test looks.
std::string toneWav() {
  const uint32_t rate = 44100, frames = rate;
  std::string data;
  for (uint32_t i = 0; i < frames; ++i) {
    // The sign flips every 50 samples, so a full wave takes 100 and the square tone has 44100 /
    // 100 = 441 cycles a second.
    const int16_t s = int16_t(8000 * ((i / 50) % 2 ? 1 : -1));
    data.append(reinterpret_cast<const char*>(&s), 2);
  }
  // The bytes are copied in the machine's own order, which matches WAV's little-endian fields only
  // on a little-endian machine.
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36, plus 88200 bytes of samples.
  return "RIFF" + u32(uint32_t(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
         u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

// The mixer on SDL's dummy sound driver: everything is mixed and thrown away, so no sound card
// is needed and nothing is heard.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when audio is opened, so it must be set before open().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The log is shared by the whole process, and a later test counts its lines exactly.
    engine::Log::instance().clear();
    made.write("tone.wav", toneWav());            // the build's sounds folder
    content.write("sounds/bell.wav", toneWav());  // a clip kept with the content
    content.write("sounds/tone.wav", "an older, broken copy");
    std::string error;
    AudioOptions options{made.path(), content.path(), 2};
    backend = SdlAudioBackend::open(options, error);
    ASSERT_TRUE(backend) << error;
  }

  engine::VoiceStart start(const engine::AudioClip& clip, float volume = 1, bool loop = false) {
    engine::VoiceStart s;
    // Only a pointer is stored, so the tests keep the clip in a local variable while they use the
    // voice.
    s.clip = &clip;
    s.clipName = clip.name();
    s.volume = volume;
    s.loop = loop;
    return s;
  }
  std::unique_ptr<engine::AudioClip> clip(const std::string& path) {
    return std::make_unique<engine::AudioClip>(path, path, engine::AudioClip::Info{});
  }

  sdl_test::TempFolder made, content;
  std::unique_ptr<SdlAudioBackend> backend;
};

// The leading sounds/ is dropped when looking in the sounds folder and kept when looking in the
// content. Both folders hold a tone.wav, so the first check also proves which one wins. A clip
// found in neither gives an empty path.
TEST_F(SdlAudioBackendTest, FindsClipsInTheSoundsFolderFirstThenTheContent) {
  EXPECT_EQ(backend->clipFile("sounds/tone.wav"), made / "tone.wav");
  EXPECT_EQ(backend->clipFile("sounds/bell.wav"), content / "sounds/bell.wav");
  EXPECT_EQ(backend->clipFile("sounds/none.wav"), std::filesystem::path());
  EXPECT_EQ(backend->clipFile(""), std::filesystem::path());
}

TEST_F(SdlAudioBackendTest, OneShotsOverlapOnChannelsOfTheirOwn) {
  auto tone = clip("sounds/tone.wav");
  // Three at once on a mixer opened with two channels: it grows.
  for (engine::VoiceId v : {1u, 2u, 3u}) backend->play(v, start(*tone));
  const int a = backend->channelOf(1), b = backend->channelOf(2), c = backend->channelOf(3);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_GE(c, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);

  backend->stop(2, {});
  EXPECT_EQ(backend->channelOf(2), -1);
  EXPECT_GE(backend->channelOf(1), 0) << "stopping one voice leaves the others";
  // A loop cannot run out by itself, so the -1 after stop() can only come from the stop.
  backend->play(4, start(*tone, 1, /*loop=*/true));
  EXPECT_GE(backend->channelOf(4), 0) << "the freed channel is taken again";
  backend->stop(4, {});
  EXPECT_EQ(backend->channelOf(4), -1) << "a loop stops when told";
}

TEST_F(SdlAudioBackendTest, SetsVolumePerVoiceAndOverall) {
  auto tone = clip("sounds/tone.wav");
  backend->play(7, start(*tone, 0.5f));
  const int channel = backend->channelOf(7);
  ASSERT_GE(channel, 0);
  // A volume of -1 asks for the current value without changing it. With a maximum of 128, 0.5
  // reads back as 64 and 0.25 as 32.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  backend->setVolume(7, 0.25f);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  backend->setVolume(99, 1);  // a voice never heard: nothing happens
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  backend->setMasterVolume(0.5f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
  // The master volume belongs to the whole mixer rather than to one voice, so it is put back to
  // full.
  backend->setMasterVolume(1);
}

TEST_F(SdlAudioBackendTest, AMissingOrBrokenClipIsSilentAndLoggedOnce) {
  auto missing = clip("sounds/none.wav");
  content.write("sounds/noise.wav", "not a sound");
  auto broken = clip("sounds/noise.wav");
  // Voices 1 to 3 ask for the missing clip and 11 to 13 for the broken one.
  for (engine::VoiceId v = 1; v <= 3; ++v) {
    backend->play(v, start(*missing));
    backend->play(10 + v, start(*broken));
    EXPECT_EQ(backend->channelOf(v), -1);
    EXPECT_EQ(backend->channelOf(10 + v), -1);
  }
  EXPECT_EQ(
      engine::Log::instance().count("audio: cannot play sound sounds/none.wav (no such file)"), 1u);
  // Six failed plays leave two lines, one for each clip.
  EXPECT_EQ(engine::Log::instance().lines().size(), 2u);
}

TEST_F(SdlAudioBackendTest, PlaysWhatTheWorldsAudioSourcesPlay) {
  engine::World world;
  // The fixture's pointer is empty after the move, so the backend is reached through the audio
  // system that now owns it.
  world.system<engine::Audio>().setBackend(std::move(backend));
  auto* mixer = static_cast<SdlAudioBackend*>(&world.system<engine::Audio>().backend());
  auto bell = engine::loadAudioClip("sounds/bell.wav", content.path());
  auto* source = world.createObject("bell")->addComponent<engine::AudioSource>();
  source->clip = bell.get();
  source->loop = true;
  // Nothing may start during the step, so that the play() below gets voice number 1, which
  // channelOf is asked about.
  source->playOnAwake = false;
  world.step(1.0f / 60);
  source->play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GE(mixer->channelOf(1), 0) << "the first voice sounds";
  source->stop();
  EXPECT_EQ(mixer->channelOf(1), -1);
}

}  // namespace
}  // namespace platform

/*
 * Plays clips of made-up lengths through an AudioSource and checks what the world's Audio system
 * records and how many voices it counts. Time passes only when the world is stepped, and the
 * length given in a clip's info decides when its sound is over. Tests compare the records as short
 * text lines with their game time; the last one plugs in its own backend and looks at the calls
 * that reach it instead.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// 0.1 has no exact binary form, so sums of frames are slightly off; stepFor() and story() both
// allow for that.
constexpr float kFrame = 0.1f;

std::string kindName(AudioRecord::Kind k) {
  switch (k) {
    case AudioRecord::Kind::Play:
      return "play";
    case AudioRecord::Kind::OneShot:
      return "one-shot";
    case AudioRecord::Kind::Stop:
      return "stop";
  }
  return "?";
}

// "kind clip@source t=0.3" per record, so a failure shows the whole story.
std::vector<std::string> story(const std::vector<AudioRecord>& records) {
  std::vector<std::string> out;
  for (const AudioRecord& r : records) {
    char time[32];
    // One decimal is enough to tell frames of 0.1 s apart, and it hides the rounding in the summed
    // time.
    std::snprintf(time, sizeof time, "%.1f", double(r.gameTime));
    out.push_back(kindName(r.kind) + " " + r.clip + "@" + r.source + " t=" + time);
  }
  return out;
}

AudioClip::Info lasting(float seconds) {
  // Gives a clip its length without any file behind it.
  return {seconds, 1, 44100, false};
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::instance().clear();
    door = world.createObject("door");
    source = door->addComponent<AudioSource>();
    // The door is active when its source is added, and the clip comes only afterwards, so no sound
    // starts here and the first record of a test is its own play().
    source->clip = &closing;
  }
  void stepFor(float seconds) {
    // The small margin keeps a rounding error in the sum from adding a frame: 0.3 s must be three
    // steps, not four.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.step(kFrame);
  }
  Audio& audio() { return world.system<Audio>(); }

  // Declared before the world and so destroyed after it: the sources point at these clips.
  AudioClip closing{"sounds/closing.wav", "closing", lasting(1)};
  AudioClip click{"sounds/click.wav", "click", lasting(0.2f)};
  World world;
  GameObject* door = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, RecordsPlaysOneShotsAndStopsWithTheirGameTime) {
  world.step(kFrame);
  source->play();
  stepFor(0.2f);
  source->playOneShot(&click, 0.5f);
  source->playOneShot(&click);
  stepFor(0.2f);
  source->stop();
  // The two clicks begin at 0.3 and last 0.2 s. They run out by themselves, so the only stop in
  // the list is that of the main clip.
  EXPECT_EQ(story(audio().records()),
            (std::vector<std::string>{"play closing@door t=0.1", "one-shot click@door t=0.3",
                                      "one-shot click@door t=0.3", "stop closing@door t=0.5"}));
  EXPECT_FLOAT_EQ(audio().records()[1].volume, 0.5f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotStopTheMainClip) {
  source->play();
  source->playOneShot(&click);
  source->playOneShot(&click);
  EXPECT_TRUE(source->isPlaying());
  // One voice for the main clip and one for each one-shot, even though both play the same clip.
  EXPECT_EQ(audio().voiceCount(), 3u);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio().voiceCount(), 2u);  // the one-shots play on
  stepFor(0.3f);
  EXPECT_EQ(audio().voiceCount(), 0u);  // and end by themselves, unrecorded
  // The stop of the main clip is still the last record, although two voices have ended since.
  EXPECT_EQ(audio().records().back().kind, AudioRecord::Kind::Stop);
}

// A source forgets its ended one-shots only now and then, so that many in one frame stay
// cheap; switching it off must still silence exactly those still playing.
TEST_F(AudioSourceTest, SwitchingOffSilencesEveryOneShotStillPlayingHoweverMany) {
  AudioClip bell{"sounds/bell.wav", "bell", lasting(1)};
  for (int i = 0; i < 30; ++i) source->playOneShot(&click);  // over by the bells below
  // 0.3 s is more than the 0.2 s of a click, so the first thirty are over before a bell rings.
  stepFor(0.3f);
  for (int i = 0; i < 12; ++i) source->playOneShot(&bell);
  for (int i = 0; i < 30; ++i) source->playOneShot(&click);  // still playing at the switch
  // Leaves only what switching the object off records.
  audio().clearRecords();
  door->setActive(false);
  std::map<std::string, int> stops;
  for (const AudioRecord& r : audio().records()) {
    if (r.kind == AudioRecord::Kind::Stop) ++stops[r.clip];
  }
  // Counting the finished clicks too would give 60 instead of 30.
  EXPECT_EQ(stops, (std::map<std::string, int>{{"bell", 12}, {"click", 30}}));
  EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLengthOnRealTime) {
  struct Moment {
    float after;
    bool playing;
  };
  world.setTimeScale(0);  // a paused game still hears its sounds end
  world.step(kFrame);
  source->play();
  float elapsed = 0;
  for (const Moment& m : std::vector<Moment>{{0.5f, true}, {0.9f, true}, {1.5f, false}}) {
    // The times in the table count from play(), so only the difference is stepped: 0.5, then 0.4,
    // then 0.6 s. The clip lasts 1 s.
    stepFor(m.after - elapsed);
    elapsed = m.after;
    EXPECT_EQ(source->isPlaying(), m.playing) << "after " << m.after << " s";
  }
  source->stop();  // already over: nothing to stop, nothing recorded
  // The time scale is 0, so game time stays at 0.0 while the sound runs out in real time.
  EXPECT_EQ(story(audio().records()), (std::vector<std::string>{"play closing@door t=0.0"}));
}

TEST_F(AudioSourceTest, LoopingAndUnknownLengthClipsPlayUntilStopped) {
  // An empty info leaves the length unknown, so there is no moment at which the clip could count
  // as over.
  AudioClip stream{"music/theme.ogg", "theme", {}};
  struct LoopCase {
    std::string what;
    AudioClip* clip;
    bool loop;
  };
  for (const LoopCase& k :
       std::vector<LoopCase>{{"looping", &closing, true}, {"unknown length", &stream, false}}) {
    source->clip = k.clip;
    source->loop = k.loop;
    source->play();
    // Five times the length of the looping clip.
    stepFor(5);
    EXPECT_TRUE(source->isPlaying()) << k.what;
    source->stop();
    EXPECT_FALSE(source->isPlaying()) << k.what;
  }
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClip) {
  source->play();
  stepFor(0.8f);
  source->play();
  stepFor(0.8f);
  EXPECT_TRUE(source->isPlaying());  // 0.8 s into the second start
  // A second play() first stops the running voice and records that, then starts a new one. Without
  // the restart the 1 s clip would have been over at 1.6 s.
  EXPECT_EQ(story(audio().records()),
            (std::vector<std::string>{"play closing@door t=0.0", "stop closing@door t=0.8",
                                      "play closing@door t=0.8"}));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEachActivationAndDeactivationSilences) {
  GameObject* hum = world.createObject("hum");
  // Switched off before the source is added, so clip and loop can be set before the first
  // activation starts the sound.
  hum->setActive(false);
  auto* s = hum->addComponent<AudioSource>();
  s->clip = &closing;
  s->loop = true;
  s->playOneShot(&click);  // inactive: logs, plays nothing
  hum->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->playOneShot(&click);
  hum->setActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio().voiceCount(), 0u);
  hum->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Switching off stops the main clip first and then the one-shot. Only the main clip comes back
  // with the next activation, from its start.
  EXPECT_EQ(story(audio().records()),
            (std::vector<std::string>{"play closing@hum t=0.0", "one-shot click@hum t=0.0",
                                      "stop closing@hum t=0.0", "stop click@hum t=0.0",
                                      "play closing@hum t=0.0"}));
  EXPECT_EQ(Log::instance().count("audio: cannot play the disabled audio source on hum"), 1u);
}

TEST_F(AudioSourceTest, MissingClipsAndDestroyedSourcesAreHarmless) {
  source->clip = nullptr;
  source->play();
  source->playOneShot(nullptr);
  source->playOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  // Two calls without a clip, but only one line.
  EXPECT_EQ(Log::instance().count("audio: one-shot without a clip on door"), 1u);

  source->clip = &closing;
  source->loop = true;
  source->play();
  world.destroy(door);
  world.step(kFrame);
  // The clip loops and would never end by itself, so it is the destruction that silenced it,
  // recorded as an ordinary stop.
  EXPECT_EQ(audio().voiceCount(), 0u);
  EXPECT_EQ(audio().records().back().kind, AudioRecord::Kind::Stop);
}

TEST_F(AudioSourceTest, CopyTakesSettingsButNotTheSound) {
  source->loop = true;
  source->volume = 0.3f;
  // Otherwise the copy would start a sound of its own on activation, and the check below could not
  // tell whether the original's was copied.
  source->playOnAwake = false;
  source->play();
  GameObject* copy = world.instantiate(*door);
  auto* c = copy->getComponent<AudioSource>();
  EXPECT_FALSE(c->isPlaying());
  EXPECT_TRUE(c->loop);
  EXPECT_FLOAT_EQ(c->volume, 0.3f);
  EXPECT_EQ(c->clip.get(), &closing);
  world.destroy(copy);
  world.step(kFrame);
  // Destroying the copy ends no voice of the original, though both use the same clip.
  EXPECT_TRUE(source->isPlaying());
}

// Remembers volume calls, to check they reach whatever backend is plugged in.
struct VolumeBackend : AudioBackend {
  std::vector<std::string>* calls;
  explicit VolumeBackend(std::vector<std::string>* c) : calls(c) {}
  void play(VoiceId, const VoiceStart& s) override {
    // Four characters of a number below 10 are two decimals: 0.5 prints as 0.500000 and is cut to
    // 0.50.
    calls->push_back("play " + s.clipName + " " + std::to_string(s.volume).substr(0, 4));
  }
  void stop(VoiceId, const VoiceStop& s) override { calls->push_back("stop " + s.clipName); }
  void setVolume(VoiceId, float v) override {
    calls->push_back("volume " + std::to_string(v).substr(0, 4));
  }
  void setMasterVolume(float v) override {
    calls->push_back("master " + std::to_string(v).substr(0, 4));
  }
};

TEST_F(AudioSourceTest, VolumesReachTheBackend) {
  std::vector<std::string> calls;
  audio().setBackend(std::make_unique<VolumeBackend>(&calls));
  // Above the allowed range, so the backend gets 1.00. The other "master 1.00" in the list comes
  // from plugging the backend in, which passes on the volume in force.
  audio().setMasterVolume(1.5f);
  source->volume = 0.5f;
  source->play();
  // Setting the field alone makes no call; the next step compares and passes the new volume on.
  source->volume = 0.25f;
  world.step(kFrame);
  world.step(kFrame);  // no change, no call
  EXPECT_EQ(calls, (std::vector<std::string>{"master 1.00", "master 1.00", "play closing 0.50",
                                             "volume 0.25"}));
  // Records are not kept while another backend is plugged in.
  EXPECT_TRUE(audio().records().empty());
}

}  // namespace
}  // namespace engine

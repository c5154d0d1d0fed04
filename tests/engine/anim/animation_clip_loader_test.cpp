/*
 * Checks how clip JSON becomes an AnimationClip, and what is reported when it can't. The file
 * tests write JSON into a scratch content folder and load it through the AssetStore, so reading,
 * size limit, JSON syntax and the registered loader all take part. The parse test hands ready-made
 * JSON values straight to parseAnimationClip, so only the checks on the data itself are exercised.
 * Failures are compared as whole messages, so rewording one in the loader means changing the
 * expected text here too.
 */
#include "engine/anim/animation_clip_loader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/asset_store.h"
#include "tests/engine/anim/animation_files_fixture.h"

namespace engine {
namespace {

using ClipFilesTest = AnimationFilesTest;

TEST_F(ClipFilesTest, LoadsAClipFileThroughTheAssetStore) {
  // One track for each property, with values in several forms: two or three numbers for a vector,
  // hex text or a list for a colour, null for a sprite. The events are out of time order on
  // purpose, so that the checks below can tell sorted events from merely copied ones.
  write("anim/door_open.anim.json", R"({
    "loop": true,
    "tracks": [
      {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0]},
                                                     {"time": 0.5, "value": [0, 2, 1]}]},
      {"path": "arm/hand", "property": "rotationZ", "keys": [{"time": 0, "value": 90}]},
      {"property": "scale", "keys": [{"time": 0, "value": [2, 3]}]},
      {"path": "lamp", "property": "active", "keys": [{"time": 0.25, "value": false}]},
      {"property": "sprite", "keys": [{"time": 0, "value": "sprites/a.png"},
                                      {"time": 0.5, "value": null}]},
      {"property": "color", "binder": "Image.color",
       "keys": [{"time": 0, "value": "#ff000080"}, {"time": 1, "value": [0, 0, 1]}]}
    ],
    "events": [{"time": 0.75, "function": "ChangeLeftHandSorting", "int": -3},
               {"time": 0.1, "function": "Say", "string": "hi", "float": 1.5},
               {"time": 0.8, "function": "ChangeMyScaleAccordingToWorld", "object": "/Teddy"}]
  })");
  std::string error;
  auto* clip = AssetStore::instance().load<AnimationClip>("anim/door_open.anim.json", error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->name(), "door_open");
  EXPECT_EQ(clip->path(), "anim/door_open.anim.json");
  // No length is given, so it is worked out: the last colour key at 1 s lies beyond the last event
  // at 0.8 s.
  EXPECT_FLOAT_EQ(clip->length(), 1);  // the last key or event
  EXPECT_TRUE(clip->isLooping());

  const auto& tracks = clip->tracks();
  ASSERT_EQ(tracks.size(), 6u);
  // Halfway between the keys at 0 and 0.5 s: half of (0, 2, 1), the first key's missing z counting
  // as 0.
  EXPECT_EQ(std::get<Curve<Vec3>>(tracks[0].curve).sample(0.25f), Vec3(0, 1, 0.5f));
  EXPECT_EQ(tracks[1].path, "arm/hand");
  EXPECT_EQ(tracks[1].property, TrackProperty::LocalRotationZ);
  EXPECT_EQ(std::get<Curve<Vec3>>(tracks[2].curve).sample(0), Vec3(2, 3, 1));  // z defaults to 1
  // The only key is at 0.25 s, and its value holds for times after it.
  EXPECT_FALSE(std::get<Curve<bool>>(tracks[3].curve).sample(0.3f));
  // A sprite track that names no binder gets this one; the colour track keeps the binder it names.
  EXPECT_EQ(tracks[4].binder, "SpriteRenderer.sprite");
  // A null sprite is stored as an empty path, and 0.6 s is past that last key.
  EXPECT_EQ(std::get<Curve<std::string>>(tracks[4].curve).sample(0.6f), "");
  EXPECT_EQ(tracks[5].binder, "Image.color");
  Color c = std::get<Curve<Color>>(tracks[5].curve).sample(0);
  EXPECT_FLOAT_EQ(c.r, 1);
  // The last two hex digits are the alpha: 80 is 128 out of 255. The tolerance allows for float
  // rounding.
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);

  // Sorted by time: Say at 0.1, ChangeLeftHandSorting at 0.75, ChangeMyScaleAccordingToWorld at
  // 0.8. The indexes below follow that order, not the file's.
  ASSERT_EQ(clip->events().size(), 3u);
  EXPECT_EQ(clip->events()[0].function, "Say");
  EXPECT_EQ(clip->events()[0].stringParameter, "hi");
  EXPECT_FLOAT_EQ(clip->events()[0].floatParameter, 1.5f);
  EXPECT_FALSE(clip->events()[0].hasObject);
  EXPECT_EQ(clip->events()[1].intParameter, -3);
  EXPECT_TRUE(clip->events()[2].hasObject);
  EXPECT_EQ(clip->events()[2].objectPath, "/Teddy");

  // Loaded once: the second request gets the same clip.
  EXPECT_EQ(AssetStore::instance().load<AnimationClip>("anim/door_open.anim.json", error), clip);
}

// Without these two fields the clip would be called "a", after its file, and last 0.5 s, up to its
// only key. A clip that says nothing about looping doesn't loop.
TEST_F(ClipFilesTest, NameAndLengthInTheFileWin) {
  write("anim/a.anim.json", R"({"name": "Wave", "length": 2,
                                "tracks": [{"property": "rotationZ",
                                            "keys": [{"time": 0.5, "value": 1}]}]})");
  std::string error;
  auto* clip = AssetStore::instance().load<AnimationClip>("anim/a.anim.json", error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->name(), "Wave");
  EXPECT_FLOAT_EQ(clip->length(), 2);
  EXPECT_FALSE(clip->isLooping());
}

// Each file fails for a different reason: broken syntax, no file at all, too many bytes, and a
// value out of range. In each case the store must return null and put the asset's path at the head
// of the message.
TEST_F(ClipFilesTest, UnreadableFilesGiveAnErrorAndNoClip) {
  write("anim/broken.anim.json", R"({"tracks": [)");
  // The note alone is exactly 1 MiB, so the JSON around it takes the file over the limit. The
  // expected message is about size, not about the key "note", so the size has to be checked before
  // the keys.
  write("anim/huge.anim.json", R"({"tracks": [], "note": ")" + std::string(1 << 20, 'x') + "\"}");
  // 1e39 fits in a double but is beyond the largest float, about 3.4e38, so a check for negative
  // numbers alone would let an infinite length through.
  write("anim/endless.anim.json", R"({"length": 1e39, "tracks": []})");
  struct Case {
    const char* path;
    const char* error;
  };
  // The broken file is 12 characters long, which is why its error is reported at column 13, just
  // past the end.
  for (Case c : std::initializer_list<Case>{
           {"anim/broken.anim.json",
            "anim/broken.anim.json: line 1, column 13: not valid JSON (syntax error while parsing "
            "value - unexpected end of input; expected '[', '{', or a literal)"},
           {"anim/missing.anim.json",
            "anim/missing.anim.json: cannot be read (No such file or directory)"},
           {"anim/huge.anim.json", "anim/huge.anim.json: too large (more than 1 MiB)"},
           {"anim/endless.anim.json",
            "anim/endless.anim.json: length: must be a number of seconds, not negative"}}) {
    std::string error;
    EXPECT_EQ(AssetStore::instance().load<AnimationClip>(c.path, error), nullptr) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
}

TEST(AnimationClipParseTest, MalformedDataIsRejectedWithWhereAndWhat) {
  struct Case {
    const char* data;
    const char* error;
  };
  // Errors inside lists carry the index of the track, key or event, counted from 0. The track with
  // neither a property nor any keys must be reported for its property, which fixes the order of
  // those two checks. The last case shows that a length given in the file is not stretched to fit
  // a later event, whereas a length left out would be taken from it.
  const Case cases[] = {
      {R"([])", "clip: expected a JSON object"},
      {R"({"lenght": 1})", "clip: unknown key \"lenght\""},
      {R"({"name": ""})", "name: the clip needs a name"},
      {R"({"loop": 1})", "loop: must be true or false"},
      {R"({"length": -1})", "length: must be a number of seconds, not negative"},
      {R"({"tracks": {}})", "tracks: must be a list"},
      {R"({"tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})",
       "tracks[0]: unknown property \"wobble\" (position, rotationZ, scale, active, sprite, "
       "color)"},
      {R"({"tracks": [{"keys": []}]})", "tracks[0]: a track needs a \"property\" string"},
      {R"({"tracks": [{"property": "position", "keys": []}]})",
       "tracks[0]: \"keys\" must be a non-empty list"},
      {R"({"tracks": [{"property": "position", "keys": [{"value": [0, 0]}]}]})",
       "tracks[0].keys[0]: a key needs \"time\" and \"value\""},
      {R"({"tracks": [{"property": "position", "keys": [{"time": -1, "value": [0, 0]}]}]})",
       "tracks[0].keys[0]: \"time\" must not be negative"},
      {R"({"tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1]}]}]})",
       "tracks[0].keys[0]: \"value\" must be [x, y] or [x, y, z]"},
      {R"({"tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
       "tracks[0].keys[0]: \"value\" must be true or false"},
      {R"({"tracks": [{"property": "color", "keys": [{"time": 0, "value": "red"}]}]})",
       "tracks[0].keys[0]: \"value\" must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]"},
      {R"({"tracks": [{"property": "position", "binder": "X.y",
                       "keys": [{"time": 0, "value": [0, 0]}]}]})",
       "tracks[0]: only sprite and color tracks take a \"binder\""},
      {R"({"events": [{"time": 0.5}]})", "events[0]: an event needs a \"function\" name"},
      {R"({"events": [{"function": "Go"}]})", "events[0]: an event needs a \"time\""},
      {R"({"events": [{"time": 0, "function": "Go", "int": 1.5}]})",
       "events[0]: \"int\" must be a whole number"},
      {R"({"events": [{"time": 0, "function": "Go", "object": {"ref": "teddy"}}]})",
       "events[0]: \"object\" must be a path (a string)"},
      {R"({"length": 1, "events": [{"time": 2, "function": "Go"}]})",
       "events: \"Go\" at 2 s is after the end of the clip"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The data must be well-formed JSON here, since nlohmann's parse throws on a syntax error
    // before parseAnimationClip is reached.
    auto clip = parseAnimationClip(nlohmann::json::parse(c.data), "clip", error);
    EXPECT_EQ(clip, nullptr) << "input: " << c.data;
    EXPECT_EQ(error, c.error) << "input: " << c.data;
  }
}

}  // namespace
}  // namespace engine

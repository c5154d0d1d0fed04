/*
 * Checks how pictures become SDL textures: the rounding of SVG scales to steps, the reuse and
 * dropping of rasters, bitmaps, placeholders, run-time pictures and the raster cache on disk. The
 * fixture opens a 64 x 64 canvas over a temporary content folder; a test writes pictures there,
 * asks the canvas's cache for them and compares texture sizes, pointers and the count of textures
 * made. An unchanged count is the proof of reuse. The disk tests build a new cache over the same
 * folder for each draw, so only the files carry over. The log and the run-time pictures are shared
 * by the whole process, so they are emptied around their use.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/runtime_pictures.h"
#include "platform/sdl/screenshot.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace platform {
namespace {

using sdl_test::TempFolder;

std::string svgOfSize(int w, int h) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" fill=\"#ff0000\"/></svg>";
}

// Gives {0, 0} when SDL cannot query the texture, so a size comparison fails instead of reading
// garbage.
std::pair<int, int> textureSize(SDL_Texture* t) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return {w, h};
}

// A step n stands for the scale 1.25^n, and the smallest n that reaches the wanted scale is
// chosen. So 1.3 passes step 1 (1.25) and takes step 2 (1.5625), while 0.79 takes step -1 (0.8)
// because step -2 (0.64) would be too small.
TEST(SvgScaleStepTest, RoundsUpToTheNextPowerOfOnePointTwoFive) {
  struct Case {
    float scale;
    int step;
  } cases[] = {
      {1, 0},
      {1.2f, 1},
      {1.25f, 1},
      {1.3f, 2},
      {2, 4},
      {0.8f, -1},
      {0.79f, -1},
      {0.64f, -2},
      {0.63f, -2},
      {0, kSmallestSvgStep},
      {-1, kSmallestSvgStep},
      {1e-9f, kSmallestSvgStep},
  };
  for (const Case& c : cases) {
    const int step = svgScaleStepFor(c.scale);
    EXPECT_EQ(step, c.step) << "scale " << c.scale << ": expected step " << c.step << ", got "
                            << step;
    // A raster must not be smaller than it is drawn, or it would be stretched and blur; the factor
    // 1.0001 forgives float rounding at exact powers. The zero, negative and tiny scales are
    // clamped to the smallest step and are checked by step alone.
    if (c.scale > 0.01f) {
      EXPECT_GE(svgStepScale(step) * 1.0001f, c.scale) << "scale " << c.scale;
    }
  }
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log outlives a test, so it is emptied here for the tests that count its lines.
    engine::Log::instance().clear();
    std::string error;
    canvas = SurfaceCanvas::create(64, 64, folder.path(), error);
    ASSERT_TRUE(canvas) << error;
  }
  TextureCache& cache() { return canvas->textures(); }

  // Declared before the canvas, so it is destroyed after it: the canvas has its content folder for
  // as long as it lives.
  TempFolder folder;
  std::unique_ptr<SurfaceCanvas> canvas;
};

TEST_F(TextureCacheTest, RasterisesAnSvgAtTheDrawnSizeAndReusesTheStep) {
  folder.write("art/box.svg", svgOfSize(100, 50));
  EXPECT_EQ(cache().naturalSize("art/box.svg"), (std::pair{100, 50}));

  PictureTexture own = cache().picture("art/box.svg", 1);
  ASSERT_FALSE(own.placeholder);
  EXPECT_EQ(textureSize(own.texture), (std::pair{100, 50}));

  // Twice as large rounds up to 1.25^4 = 2.44.
  PictureTexture big = cache().picture("art/box.svg", 2);
  // Fractions of a pixel round up: 100 x 2.4414 = 244.14 becomes 245 and 50 x 2.4414 = 122.07
  // becomes 123.
  EXPECT_EQ(textureSize(big.texture), (std::pair{245, 123}));
  const size_t made = cache().texturesMade();
  // 1.96 lies just above 1.25^3 = 1.953, so it needs step 4 as 2 does and must give the very same
  // texture.
  EXPECT_EQ(cache().picture("art/box.svg", 1.96f).texture, big.texture);  // same step
  EXPECT_EQ(cache().picture("art/box.svg", 1).texture, own.texture);
  EXPECT_EQ(cache().texturesMade(), made);
}

TEST_F(TextureCacheTest, KeepsOnlyAFewSizesOfOnePicture) {
  folder.write("a.svg", svgOfSize(40, 40));
  const float scales[] = {1, 2, 3, 4};  // four different steps, one a frame
  for (float s : scales) {
    // The frame has to advance between the draws, since rasters drawn in the current frame are not
    // dropped and the limit would not show.
    cache().beginFrame();
    cache().picture("a.svg", s);
  }
  cache().beginFrame();
  const size_t made = cache().texturesMade();
  cache().picture("a.svg", 4);  // still kept: drawn last
  EXPECT_EQ(cache().texturesMade(), made);
  cache().picture("a.svg", 1);  // the oldest went when the fourth came
  EXPECT_EQ(cache().texturesMade(), made + 1);
}

// The scales 1 to 5 fall on the steps 0, 4, 5, 7 and 8, five separate rasters. That is more than
// the cache keeps across frames, yet with no new frame between them none may go.
TEST_F(TextureCacheTest, NeverFreesARasterDrawnInTheSameFrame) {
  folder.write("a.svg", svgOfSize(40, 40));
  cache().beginFrame();
  std::vector<SDL_Texture*> drawn;
  for (float s : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
    drawn.push_back(cache().picture("a.svg", s).texture);
  // All five are still alive (a queued draw may use any of them): asking again makes nothing.
  const size_t made = cache().texturesMade();
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(cache().picture("a.svg", float(i + 1)).texture, drawn[i]);
  }
  EXPECT_EQ(cache().texturesMade(), made);
}

TEST_F(TextureCacheTest, CapsTheRasterAtTheLargestTextureSide) {
  folder.write("wide.svg", svgOfSize(3000, 100));
  // Scale 4 rounds up to 1.25^7 = 4.77, which uncapped would make this raster about 14300 pixels
  // wide.
  auto [w, h] = textureSize(cache().picture("wide.svg", 4).texture);
  EXPECT_LE(w, kLargestRasterPixels);
  EXPECT_GE(w, 3000);  // still at least its own size
  EXPECT_GT(h, 0);
}

TEST_F(TextureCacheTest, LoadsBitmapsAsTheyAre) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(s);
  ASSERT_EQ(IMG_SavePNG(s, (folder / "dot.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  EXPECT_EQ(cache().naturalSize("dot.png"), (std::pair{12, 7}));
  // The scale of 3 has no effect on a bitmap: the texture keeps the file's 12 x 7 pixels and the
  // renderer does any stretching.
  PictureTexture p = cache().picture("dot.png", 3);
  EXPECT_FALSE(p.placeholder);
  EXPECT_EQ(textureSize(p.texture), (std::pair{12, 7}));
}

TEST_F(TextureCacheTest, AMissingOrBrokenPictureIsAPlaceholderLoggedOnce) {
  folder.write("broken.svg", "this is not a picture");
  folder.write("broken.png", "neither is this");
  for (const char* path : {"art/none.svg", "art/none.png", "broken.svg", "broken.png"}) {
    SCOPED_TRACE(path);
    for (int i = 0; i < 3; ++i) {
      // The scales 1, 2 and 3 belong to different steps, so a failure remembered by step rather
      // than by path would be logged three times.
      PictureTexture p = cache().picture(path, float(i + 1));
      EXPECT_TRUE(p.placeholder);
      EXPECT_EQ(p.texture, cache().placeholder());
    }
    EXPECT_EQ(engine::Log::instance().count(std::string("assets: missing picture ") + path), 1u);
  }
  // One line for each of the four paths and nothing else, so a decoder's failure adds no message
  // of its own.
  EXPECT_EQ(engine::Log::instance().lines().size(), 4u);
}

TEST_F(TextureCacheTest, APictureMadeAtRunTimeIsDrawnUntilReleasedThenItsTextureGoes) {
  engine::DecodedPicture pixels;
  pixels.width = 3;
  pixels.height = 2;
  pixels.rgba.assign(3 * 2 * 4, 0);
  pixels.rgba[0] = 255;  // the top-left pixel red
  pixels.rgba[3] = 255;
  engine::Texture* texture = engine::RuntimePictures::instance().add("promotion", pixels);
  // A copy of the path, because it is still needed after the texture has been released.
  const std::string path = texture->path();
  EXPECT_TRUE(path.starts_with("runtime:promotion/")) << path;
  PictureTexture p = cache().picture(path);
  EXPECT_FALSE(p.placeholder);
  EXPECT_EQ(textureSize(p.texture), (std::pair{3, 2}));
  EXPECT_EQ(cache().naturalSize(path), (std::pair{3, 2}));
  const size_t made = cache().texturesMade();
  EXPECT_EQ(cache().picture(path).texture, p.texture) << "uploaded once";
  EXPECT_EQ(cache().texturesMade(), made);

  engine::RuntimePictures::instance().release(texture);
  cache().beginFrame();
  // Asked again (a stale reference), it is missing, not the freed texture.
  EXPECT_TRUE(cache().picture(path).placeholder);
  EXPECT_EQ(engine::Log::instance().count("assets: missing picture " + path), 1u);
  // Empties the process-wide store so that later tests start without this picture.
  engine::RuntimePictures::instance().clear();
}

// A picture left red, right blue, `w` x `h`.
std::string halvesSvg(int w, int h, const char* left = "#ff0000") {
  // Integer division, so `w` should be even: with 41 each half is 20 wide and the last column
  // stays unpainted.
  const std::string half = std::to_string(w / 2);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"><rect width=\"" + half + "\" height=\"" + std::to_string(h) +
         "\" fill=\"" + left + "\"/><rect x=\"" + half + "\" width=\"" + half + "\" height=\"" +
         std::to_string(h) + "\" fill=\"#0000ff\"/></svg>";
}

// The rasters of one run come back in the next from the cache folder, exactly as drawn; an
// edited picture or a damaged entry is rasterised again (and the entry mended), never drawn
// from the cache.
class RasterCacheFolderTest : public TextureCacheTest {
 protected:
  // A fresh cache, as in a new run of the game; draws the picture's raster at the canvas's
  // top-left and says where it came from.
  struct Drawn {
    bool fromDisk = false;
    sdl_test::Rgba left, right;
  };
  Drawn drawFresh() {
    TextureCache fresh(canvas->renderer(), folder.path(), folder / "cache");
    PictureTexture t = fresh.picture("art/halves.svg", 1);
    EXPECT_FALSE(t.placeholder);
    // The canvas is shared by successive draws, so it is cleared to black first; otherwise a draw
    // that failed could pass on the pixels of the one before.
    SDL_SetRenderDrawColor(canvas->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(canvas->renderer());
    SDL_Rect to{0, 0, 40, 20};
    SDL_RenderCopy(canvas->renderer(), t.texture, nullptr, &to);
    // SDL may queue draws, so they are flushed to the surface before its pixels are read.
    SDL_RenderPresent(canvas->renderer());
    // A raster read from disk also counts as one texture made, so only rastersFromDisk() tells the
    // two sources apart.
    EXPECT_EQ(fresh.texturesMade(), 1u);
    // In the 40 x 20 picture the colours meet at x = 20. Both samples lie 15 pixels from that
    // edge, where no blending can reach them.
    return {fresh.rastersFromDisk() == 1, sdl_test::surfacePixel(canvas->surface(), 5, 10),
            sdl_test::surfacePixel(canvas->surface(), 35, 10)};
  }
  std::filesystem::path onlyEntry() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder / "cache"))
      files.push_back(e.path());
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the empty path
    // covers the case of no entry.
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::filesystem::path{} : files[0];
  }
};

TEST_F(RasterCacheFolderTest, TheNextRunReadsTheRasterBackExactlyAsDrawn) {
  folder.write("art/halves.svg", halvesSvg(40, 20));
  const Drawn first = drawFresh();
  EXPECT_FALSE(first.fromDisk);
  EXPECT_TRUE(sdl_test::colorNear({255, 0, 0, 255}, first.left, 0));
  EXPECT_TRUE(sdl_test::colorNear({0, 0, 255, 255}, first.right, 0));
  const Drawn second = drawFresh();
  EXPECT_TRUE(second.fromDisk);
  EXPECT_EQ(second.left, first.left);
  EXPECT_EQ(second.right, first.right);

  // The path, the picture's size and even the file's length stay the same, so none of these alone
  // can reveal the edit.
  folder.write("art/halves.svg", halvesSvg(40, 20, "#00ff00"));
  const Drawn edited = drawFresh();
  EXPECT_FALSE(edited.fromDisk) << "an edited picture is never drawn from its old raster";
  EXPECT_TRUE(sdl_test::colorNear({0, 255, 0, 255}, edited.left, 0));
  EXPECT_TRUE(drawFresh().fromDisk);
  EXPECT_TRUE(engine::Log::instance().records().empty());
}

TEST_F(RasterCacheFolderTest, ADamagedEntryIsRasterisedAgainAndMended) {
  folder.write("art/halves.svg", halvesSvg(40, 20));
  drawFresh();
  const std::filesystem::path entry = onlyEntry();
  const std::string good = *engine::readWholeFile(entry);
  std::string flipped = good;
  // Flips one bit near the end and keeps the length, so a check of the size alone would accept
  // this entry.
  flipped[flipped.size() - 3] = char(flipped[flipped.size() - 3] ^ 0x40);
  struct Damage {
    const char* what;
    std::string bytes;
  } damages[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"a pixel changed", flipped},
      {"another file's bytes", std::string(good.size(), 'x')},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // The entry is a full path, while write() is given a name relative to the folder.
    folder.write(std::filesystem::relative(entry, folder.path()).string(), d.bytes);
    const Drawn drawn = drawFresh();
    EXPECT_FALSE(drawn.fromDisk);
    EXPECT_TRUE(sdl_test::colorNear({255, 0, 0, 255}, drawn.left, 0));
    EXPECT_TRUE(sdl_test::colorNear({0, 0, 255, 255}, drawn.right, 0));
    // Comparing with the first bytes also requires that the same picture gives the same entry each
    // time. It leaves a good entry for the next kind of damage to overwrite.
    EXPECT_EQ(*engine::readWholeFile(entry), good) << "the entry is written again whole";
    EXPECT_TRUE(drawFresh().fromDisk);
  }
}

}  // namespace
}  // namespace platform

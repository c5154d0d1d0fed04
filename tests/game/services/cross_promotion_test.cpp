/*
 * Runs the promotion flow against a real local HTTP server: LoadImage fetches a picture, a link
 * and a switch into GameManager, and a later scene's ShowImage decides from them whether to slide
 * in a dialog, play a video or do nothing. serve() starts the server, startFetching() begins the
 * requests, and runUntil() steps frames while the answers arrive in real time. The dialog is
 * decided when its scene starts, so the order of fetching and opening matters. The fetched values
 * and the time scale outlast a scene, and tests that repeat the flow have to reset what they
 * depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/web_access.h"
#include "engine/render/runtime_pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/app_context.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/load_image.h"
#include "game/services/promotion_demo.h"
#include "game/services/show_image.h"
#include "tests/game/services/services_fixture.h"
#include "tools/promotion_server/promotion_server.h"

namespace game::services_test {
namespace {

using promotion::Answer;
using promotion::PromotionServer;
using promotion::PromotionServerOptions;

constexpr const char* kDialog = "Interface/Dialog";
constexpr const char* kLink = "market://details?id=town.play.puzzles";
// A safety net for a broken run, not a speed goal: every fetch here ends far sooner.
constexpr auto kDeadline = std::chrono::seconds(10);

// Joins the local server, the fake ads and the frame stepping. Fetches take real time while tweens
// and scenes follow simulated time, so the helpers have to move both.
class CrossPromotionTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    world.system<engine::SceneManager>().setContentRoot(PLAYTOWN_SOURCE_DIR "/content");
    engine::RuntimePictures::instance().clear();
    // A video is ready by default, so whether "show(video)" is in the journal tells whether the
    // game chose the fallback.
    fake.ready = true;
    Analytics::init();  // as the title's ads manager has done by then
  }
  void TearDown() override {
    // These are static or singleton values that would otherwise leak into the next test, such as
    // the shortened timeout. They are put back before the base fixture takes its own parts down.
    LoadImage::timeoutSeconds = LoadImage::kTimeoutSeconds;
    GameManager::Instance().texture = nullptr;
    engine::RuntimePictures::instance().clear();
    world.setTimeScale(1);
    ServicesTest::TearDown();
  }

  // A promotion server on this device, answering as asked; the game's setting names it.
  void serve(PromotionServerOptions options = {}) {
    // Calling this again within a test replaces the server, so the settings are written anew each
    // time from the new server's base URL.
    server = std::make_unique<PromotionServer>(std::move(options));
    engine::Settings settings;
    // The setting ends in a slash here, yet the request test expects paths with a single leading
    // slash, so joining the two must not double it.
    settings.promotionBaseUrl = server->baseUrl() + "/";
    engine::AppContext::of(world).setSettings(settings);
  }
  // A scene that fetches, as the title does when it starts.
  void startFetching() {
    // Adding the component is not enough; the fetches begin in the frame stepped below.
    world.createObject("Fetcher")->addComponent<LoadImage>();
    world.step(kFrame);
  }
  // Frames of simulated time, each after a moment of real time for the server to answer, until
  // `done`; counts the frames.
  bool runUntil(const std::function<bool()>& done, float frame = kFrame) {
    // Measured on the steady clock in real time, because simulated time could race ahead of the
    // server. Running out gives false, so a broken fetch fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world.step(frame);
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool everythingArrived() {
    // Looks at what is stored now, not at what the latest fetch did. Values left by an earlier
    // round satisfy it at once, so a test that fetches twice must first empty one of them.
    const GameManager& v = GameManager::Instance();
    return v.texture && !v.link.empty() && !v.boolyesno.empty();
  }
  // The scene after the title: the dialog is decided as it starts.
  void openDialogScene() {
    world.system<engine::SceneManager>().loadScene("Sandbox.PromotionDialog");
    // The load is a request carried out by the next step. The zero step makes the change without
    // game time passing, and the frame after it lets the new scene run.
    world.step(0);
    ASSERT_EQ(world.system<engine::SceneManager>().activeSceneName(), "Sandbox.PromotionDialog");
    world.step(kFrame);
  }
  // Looked up afresh on each call, since reloading the scene makes new objects. A scene containing
  // the dialog must be active, as a failed find is not handled.
  engine::Transform& dialog() { return world.find(kDialog)->transform(); }
  std::vector<std::string> events() { return analytics->designIds(); }
  bool sent(const std::string& id) {
    const auto all = events();
    return std::find(all.begin(), all.end(), id) != all.end();
  }
  bool videoShown() {
    // Searches the whole journal, so a test with several rounds clears it between them to keep an
    // earlier video from counting.
    return std::find(fake.journal.begin(), fake.journal.end(), "show(video)") != fake.journal.end();
  }
  // Fetches everything from a server that answers well, then opens the dialog scene and lets
  // the dialog slide in.
  void showDialog() {
    serve();
    startFetching();
    ASSERT_TRUE(runUntil([this] { return everythingArrived(); }));
    openDialogScene();
    // One second is enough for the slide to end, so the dialog is at rest and game time has
    // stopped when this returns.
    runFor(1.0f);
  }

  FakeAds fake;
  std::unique_ptr<PromotionServer> server;
  int frames = 0;
};

TEST_F(CrossPromotionTest, AllThreeFetchesStoreThePictureLinkAndSwitchAndReportThem) {
  serve();
  startFetching();
  ASSERT_TRUE(runUntil([this] { return everythingArrived(); }));
  const GameManager& values = GameManager::Instance();
  EXPECT_EQ(values.link, kLink);
  EXPECT_EQ(values.boolyesno, "true");
  ASSERT_TRUE(values.texture);
  // The size comes from decoding the served picture, so this shows that the bytes were read as an
  // image and not merely stored.
  EXPECT_EQ(values.texture->pixelSize(), (engine::Vec2{640, 400}));
  EXPECT_NE(engine::RuntimePictures::instance().pixels(values.texture->path()), nullptr);
  EXPECT_TRUE(sent("Image is Loaded:Image is Loaded:1"));
  EXPECT_TRUE(sent(std::string("The Game Link is :") + kLink + ":1"));
  // The picture and the link are each reported; the switch is logged but sends no event, hence two
  // events for three requests.
  EXPECT_EQ(events().size(), 2u);
  EXPECT_TRUE(engine::Log::instance().contains(kLink)) << "the link is logged";
  EXPECT_TRUE(engine::Log::instance().contains("true")) << "so is the switch";
  EXPECT_EQ(server->requestCount(), 3u);
}

TEST_F(CrossPromotionTest, TheFetchesTellTheServerNothingAboutTheDeviceOrTheChild) {
  serve();
  startFetching();
  ASSERT_TRUE(runUntil([this] { return everythingArrived(); }));
  const std::vector<std::string> heads = server->requestHeads();
  ASSERT_EQ(heads.size(), 3u);
  std::vector<std::string> targets;
  for (const std::string& head : heads) {
    SCOPED_TRACE(head);
    std::istringstream lines(head);
    std::string line;
    // getline removes the newline but leaves the carriage return that HTTP puts before it, so the
    // end of the request line is matched with "\r".
    std::getline(lines, line);
    EXPECT_TRUE(line.starts_with("GET /kolvi-ads/api/getAd")) << "a plain GET";
    EXPECT_TRUE(line.ends_with(" HTTP/1.1\r"));
    // Takes the text between the first two spaces. In "GET /a HTTP/1.1" the target starts at index
    // 4 and the next space is at 6, so two characters, "/a", are taken.
    targets.push_back(line.substr(4, line.find(' ', 4) - 4));
    // Only the headers a plain GET needs: no agent, no cookie, no identifier of any kind.
    while (std::getline(lines, line)) {
      const std::string name = line.substr(0, line.find(':'));
      EXPECT_TRUE(name == "Host" || name == "Accept") << "sent: " << line;
    }
  }
  // The three requests run side by side and may arrive in any order, so they are sorted before
  // comparing with a list already in sorted order.
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets, (std::vector<std::string>{std::string(LoadImage::kImagePath),
                                               std::string(LoadImage::kLinkPath),
                                               std::string(LoadImage::kSwitchPath)}));
}

TEST_F(CrossPromotionTest, WithoutANetworkNothingIsFetchedAndTheDialogFallsBackToTheVideo) {
  serve();
  // The server is up and would answer, so a request count of zero can come from nothing but the
  // reachability check. It is set before the fetcher starts, because that is when the check is
  // made.
  engine::WebAccess::of(world).setReachability(engine::NetworkReachability::None);
  startFetching();
  runFor(1);
  EXPECT_EQ(server->requestCount(), 0u);
  EXPECT_EQ(engine::Log::instance().count("promotion: no network; nothing fetched"), 1u);
  const GameManager& values = GameManager::Instance();
  EXPECT_FALSE(values.texture);
  EXPECT_TRUE(values.link.empty());
  EXPECT_TRUE(values.boolyesno.empty());
  openDialogScene();
  EXPECT_TRUE(engine::Log::instance().contains("inside the function"));
  EXPECT_EQ(events(), std::vector<std::string>{"Ad is not come:Ad is not come:1"});
  // With nothing fetched the switch is empty, which counts as off, and off means the video is
  // played in the dialog's place.
  EXPECT_TRUE(videoShown());
}

TEST_F(CrossPromotionTest, OnlyTheExactSwitchTextTrueShowsTheDialog) {
  struct Case {
    const char* text;
    bool shown;
  };
  // The comparison is exact: other capitals, a leading space or a trailing newline all count as
  // off, so the server must send the four letters and nothing more.
  const Case kCases[] = {{"true", true},  {"True", false}, {" true", false}, {"true\n", false},
                         {"TRUE", false}, {"yes", false},  {"1", false},     {"false", false}};
  serve();
  startFetching();
  ASSERT_TRUE(runUntil([this] { return everythingArrived(); }));
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // Everything is fetched once and then just the switch is overwritten, so picture and link are
    // the same in each row and cannot explain a difference.
    GameManager::Instance().boolyesno = c.text;
    fake.journal.clear();
    analytics->events.clear();
    openDialogScene();
    runFor(1.0f);
    // Zero is the dialog's resting place in x; when not shown it keeps its place off screen.
    EXPECT_EQ(dialog().localPosition().x == 0, c.shown);
    EXPECT_EQ(videoShown(), !c.shown);
    EXPECT_EQ(sent("Ad is not come:Ad is not come:1"), !c.shown);
    EXPECT_EQ(sent("The People Who see Ad:Dialog Appearance:1"), c.shown);
    // A shown dialog leaves game time stopped, so time is set running again before the next row.
    world.setTimeScale(1);
  }
}

TEST_F(CrossPromotionTest,
       ADialogSceneStartingBeforeTheFetchesFinishShowsTheVideoEvenIfTheyLaterSucceed) {
  serve();
  world.createObject("Fetcher")->addComponent<LoadImage>();
  world.system<engine::SceneManager>().loadScene("Sandbox.PromotionDialog");
  world.step(0);  // the fetcher's scene is gone and the dialog scene starts at once
  world.step(kFrame);
  EXPECT_TRUE(videoShown());
  // Another fetcher, kept in this scene, brings everything in later: the dialog stays away.
  world.createObject("LateFetcher")->addComponent<LoadImage>();
  // All three values are now present and the switch is on, yet the dialog must not appear:
  // ShowImage decides at its start and does not look again.
  ASSERT_TRUE(runUntil([this] { return everythingArrived(); }));
  runFor(1.5f);
  // More than the length of the slide has passed, so a dialog that had begun to move would be well
  // away from here by now.
  EXPECT_FLOAT_EQ(dialog().localPosition().x, ShowImage::kOffScreen.x);
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(sent("The People Who see Ad:Dialog Appearance:1"));
}

TEST_F(CrossPromotionTest, TheDialogSlidesInShowingThePictureAndStopsTheGameUntilEitherButton) {
  for (const char* button : {"Cross", "Install"}) {
    SCOPED_TRACE(button);
    analytics->events.clear();
    opened.clear();
    // Without this the second round would find the first round's values and stop waiting before
    // its own picture had arrived.
    GameManager::Instance().texture = nullptr;
    showDialog();
    // A game-time animation elsewhere in the scene, started as the dialog settles.
    engine::GameObject* kite = world.createObject("Kite");
    // Moves over 5 s, longer than the game-time frames before the button press, so it is still
    // under way when time stops and can be seen to resume.
    engine::tween::moveX(kite->transform(), 10, 5);
    world.step(kFrame);

    auto* image = world.find(kDialog)->getComponent<engine::Image>();
    ASSERT_TRUE(image->sprite);
    // The sprite is made at run time from the fetched texture, and its rectangle covers the full
    // 640 by 400 picture.
    EXPECT_EQ(image->sprite->texturePath(), GameManager::Instance().texture->path());
    EXPECT_EQ(image->sprite->rect(), (engine::Rect{0, 0, 640, 400}));
    EXPECT_EQ(image->sprite->pivot(), (engine::Vec2{0, 0}));
    EXPECT_EQ(dialog().localPosition(), (engine::Vec3{0, -1.66f, 1})) << "x only moves";
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(sent("The People Who see Ad:Dialog Appearance:1"));
    const float kiteX = kite->transform().position().x;
    // Two seconds of frames are stepped while the time scale is 0, so any movement of the kite
    // would mean it ignores the scale.
    runFor(2);
    EXPECT_EQ(kite->transform().position().x, kiteX) << "game time stands still";

    tap(std::string(kDialog) + "/" + button);
    world.step(kFrame);
    EXPECT_EQ(world.time().timeScale, 1) << "from the frame after the press";
    runFor(1.0f);
    EXPECT_GT(kite->transform().position().x, kiteX) << "and runs again";
    EXPECT_EQ(dialog().localPosition(), ShowImage::kOffScreen);
    // Both buttons close the dialog and restart time; they differ in the event sent and in that
    // Install leads to the gate while Cross does not.
    if (std::string(button) == "Cross") {
      EXPECT_TRUE(sent("The People Who Press Cross Button:Cross Button Press:1"));
      EXPECT_EQ(ParentalGate::current(world), nullptr);
    } else {
      EXPECT_TRUE(sent("The People Who Press Install Button:Cross Button Press:1"));
      EXPECT_TRUE(opened.empty()) << "not before a grown-up passes the gate";
      passGate();
      world.step(kFrame);
      EXPECT_EQ(opened, std::vector<std::string>{kLink});
    }
  }
}

TEST_F(CrossPromotionTest, SwitchOnAndALinkButNoPictureShowsNothingAtAll) {
  // Pairs a kind of bad picture answer with the beginning of its log line. The rest of the line
  // can hold details of the failure, so it is not compared.
  struct Case {
    Answer image;
    const char* logged;  // the start of the line that says why
  };
  const Case kCases[] = {
      {Answer::Fail, "promotion: picture not fetched: "},
      {Answer::Garbage, "promotion: picture refused: not a PNG picture"},
      {Answer::Broken, "promotion: picture not fetched: "},
      {Answer::Huge, "promotion: picture not fetched: "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(promotion::nameOf(c.image));
    engine::Log::instance().clear();
    fake.journal.clear();
    analytics->events.clear();
    PromotionServerOptions options;
    options.image = c.image;
    serve(options);
    startFetching();
    ASSERT_TRUE(runUntil([this] {
      // Waits for the outcome of all three fetches, in whatever order they end. From the second
      // row on, link and switch may still be held from the row before, and then the warning is
      // what the wait depends on.
      return warnings() == 1 && !GameManager::Instance().boolyesno.empty() &&
             !GameManager::Instance().link.empty();
    }));
    bool said = false;
    for (const std::string& line : engine::Log::instance().lines())
      said |= line.starts_with(c.logged);
    EXPECT_TRUE(said);
    EXPECT_FALSE(GameManager::Instance().texture) << "nothing stored";
    // A refused picture must leave nothing behind in the picture store either, not just an empty
    // texture in GameManager.
    EXPECT_EQ(engine::RuntimePictures::instance().size(), 0u);
    EXPECT_FALSE(sent("Image is Loaded:Image is Loaded:1"));
    openDialogScene();
    runFor(1.5f);
    EXPECT_EQ(dialog().localPosition().x, ShowImage::kOffScreen.x);
    EXPECT_EQ(world.time().timeScale, 1);
    // The fallback video belongs to a switch that is off. Here the switch is on and just the
    // picture is missing, so neither the dialog nor the video appears.
    EXPECT_FALSE(videoShown()) << "nothing else happens either";
    EXPECT_FALSE(sent("Ad is not come:Ad is not come:1"));
  }
}

TEST_F(CrossPromotionTest, AFailedLinkOrSwitchKeepsThePreviousValueAndLogsTheError) {
  // Stands in for values of an earlier successful fetch; a failure must leave them alone and not
  // empty them.
  GameManager::Instance().link = "market://details?id=earlier";
  GameManager::Instance().boolyesno = "true";
  for (Answer answer : {Answer::Fail, Answer::Broken, Answer::Huge}) {
    SCOPED_TRACE(promotion::nameOf(answer));
    engine::Log::instance().clear();
    PromotionServerOptions options;
    options.link = answer;
    options.toggle = answer;
    serve(options);
    startFetching();
    // Two warnings are expected, one each for link and switch, while the picture still succeeds:
    // the fetches fail independently of one another.
    ASSERT_TRUE(runUntil([this] { return warnings() == 2 && GameManager::Instance().texture; }));
    EXPECT_EQ(GameManager::Instance().link, "market://details?id=earlier");
    EXPECT_EQ(GameManager::Instance().boolyesno, "true");
  }
}

TEST_F(CrossPromotionTest, AStallingServerNeverHoldsAFrameAndEachFetchGivesUpInTime) {
  // A static setting shortened for this test so that giving up takes 0.3 s of real time; TearDown
  // restores the usual value.
  LoadImage::timeoutSeconds = 0.3;
  PromotionServerOptions options;
  options.image = options.link = options.toggle = Answer::Stall;
  serve(options);
  const auto began = std::chrono::steady_clock::now();
  startFetching();
  ASSERT_TRUE(runUntil([this] { return warnings() == 3; }));
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_GE(waited, 0.3);
  // Each turn of runUntil sleeps at least 1 ms, so 0.3 s has room for up to about 300 frames. A
  // fetch that blocked its frame would leave a handful, and 30 tells the two apart even on a slow
  // machine.
  EXPECT_GT(frames, 30) << "frames went on all the while";
  EXPECT_FALSE(GameManager::Instance().texture);
  EXPECT_TRUE(GameManager::Instance().link.empty());
  EXPECT_TRUE(GameManager::Instance().boolyesno.empty());
}

TEST_F(CrossPromotionTest, AHugeAnswerIsCutOffWhileFramesGoOn) {
  PromotionServerOptions options;
  options.image = Answer::Huge;
  serve(options);
  startFetching();
  ASSERT_TRUE(runUntil([this] {
    // Link and warning must both be in while the picture is still absent, so the wait cannot end
    // before the oversized answer has been given up.
    return warnings() == 1 && everythingArrived() == false && !GameManager::Instance().link.empty();
  }));
  EXPECT_FALSE(GameManager::Instance().texture);
  // Below 1 means none: cutting off the answer also ends its transfer instead of letting it run on
  // unseen.
  EXPECT_LT(engine::WebAccess::of(world).client().activeTransfers(), 1u);
}

TEST_F(CrossPromotionTest, InstallWithALinkTheSystemMayNotOpenOpensNothingAndAsksNobody) {
  PromotionServerOptions options;
  // The link is stored as it was sent, so the dialog still appears; whether it may be opened is
  // decided when Install is pressed.
  options.linkText = "javascript:alert(1)";
  serve(options);
  startFetching();
  ASSERT_TRUE(runUntil([this] { return everythingArrived(); }));
  openDialogScene();
  runFor(1.0f);
  // Emptied just before the press, so the count below covers that press alone.
  engine::Log::instance().clear();
  tap(std::string(kDialog) + "/Install");
  runFor(1.0f);
  EXPECT_EQ(ParentalGate::current(world), nullptr);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(engine::Log::instance().count(
                "links: not opening \"javascript:alert(1)\": only http, https and market links "
                "leave the game"),
            1u);
  // The refusal must not keep the dialog's pause: closing restarts game time whether or not the
  // link can be opened.
  EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(CrossPromotionTest, ACrossDuringTheSlideInNeverLeavesTheGameStandingStill) {
  showDialog();
  // The first showing stopped time. It has to run again, or this test could not tell a pause left
  // over from the first round from one made by the second.
  world.setTimeScale(1);
  runFor(0.1f);
  // Again, this time pressing the cross while the dialog is still on its way in.
  openDialogScene();
  runFor(0.5f);
  // Clicks the button component directly instead of tapping, since the button is still moving
  // across the screen.
  world.find(kDialog + std::string("/Cross"))->getComponent<engine::Button>()->click();
  // Long enough for the interrupted slide to have ended too. If its ending still paused the game
  // after the cross, the time scale would be 0 here.
  runFor(2);
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(dialog().localPosition(), ShowImage::kOffScreen);
}

TEST_F(CrossPromotionTest, LeavingTheSceneWhileTheDialogIsShownLetsTheNextSceneRun) {
  showDialog();
  EXPECT_EQ(world.time().timeScale, 0);
  // The scene change has to go through while the time scale is 0, and nobody has pressed a button
  // to restart time.
  world.system<engine::SceneManager>().loadScene("Sandbox.PromotionFetch");
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(CrossPromotionTest, ANewPictureReplacesTheOldOneWhosePixelsGo) {
  serve();
  startFetching();
  ASSERT_TRUE(runUntil([this] { return everythingArrived(); }));
  // A Ref does not keep the texture alive; it turns false once its target is destroyed, which is
  // what the check after the second fetch relies on.
  engine::Ref<engine::Texture> first = GameManager::Instance().texture;
  startFetching();
  ASSERT_TRUE(runUntil([&] { return GameManager::Instance().texture != first; }));
  EXPECT_FALSE(first) << "the first picture is gone";
  // One entry and not two, so repeated fetches do not pile up pixels in memory.
  EXPECT_EQ(engine::RuntimePictures::instance().size(), 1u);
}

TEST_F(CrossPromotionTest, TheSandboxScenesFetchThenShowTheDialogAsTheTitleAndTheNextSceneWill) {
  serve();
  world.system<engine::SceneManager>().loadScene("Sandbox.PromotionFetch");
  world.step(0);
  // Frames of a millisecond of game time while the server answers, so that however slow the
  // machine, the fetches end well inside the scene's 3 s.
  ASSERT_TRUE(runUntil([this] { return everythingArrived(); }, 0.001f));
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneName(), "Sandbox.PromotionFetch");
  // Everything has arrived, so normal frames are used from here to reach the 3 s mark, at which
  // the fetch scene loads the next one unprompted.
  ASSERT_TRUE(runUntil([this] {
    return world.system<engine::SceneManager>().activeSceneName() == "Sandbox.PromotionDialog";
  }));
  EXPECT_GE(world.time().time, 3) << "the fetch scene goes on by itself after 3 s";
  runFor(1.0f);
  EXPECT_EQ(dialog().localPosition().x, 0);
  EXPECT_EQ(world.time().timeScale, 0);
  tap(std::string(kDialog) + "/Cross");
  runFor(1.0f);
  EXPECT_EQ(world.time().timeScale, 1);
  // The dialog was closed first, so time is running again when Back returns to the fetch scene and
  // completes the loop.
  tap("Interface/Back");
  world.step(kFrame);
  EXPECT_EQ(world.system<engine::SceneManager>().activeSceneName(), "Sandbox.PromotionFetch");
}

}  // namespace
}  // namespace game::services_test

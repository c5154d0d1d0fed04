#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/setup/engine_setup.h"
#include "engine/setup/pointer_picking.h"
#include "engine/setup/ui_setup.h"
#include "engine/ui/ui_rect.h"
#include "game/register_types.h"
#include "game/services/ad_services.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/outside_links.h"
#include "game/services/parental_gate.h"
#include "game/services/recorded_analytics.h"
#include "game/shell/game_manager.h"
#include "tests/support/finger.h"
#include "tests/support/real_content.h"

namespace game::services_test {

// Advertising services that write every call into one journal, in order.
class FakeAds : public VideoAdService, public InterstitialAdService {
 public:
  // Installed for the lifetime of the fake.
  FakeAds() {
    AdServices::setVideo(this);
    AdServices::setInterstitial(this);
    AdServices::setPlacementVideo(&placement_);
  }
  ~FakeAds() override {
    AdServices::setVideo(nullptr);
    AdServices::setInterstitial(nullptr);
    AdServices::setPlacementVideo(nullptr);
  }

  bool supported = true;
  bool ready = false;
  std::vector<std::string> journal;

  bool isSupported() const override { return supported; }
  void initialize(std::string_view gameId) override {
    journal.push_back("video.initialize(" + std::string(gameId) + ")");
  }
  bool isReady(std::string_view placement) const override {
    const_cast<FakeAds*>(this)->journal.push_back("video.isReady(" + std::string(placement) + ")");
    return ready;
  }
  void show(std::string_view placement) override {
    journal.push_back("show(" + std::string(placement) + ")");
  }
  void load(std::string_view placement) override {
    journal.push_back("interstitial.load(" + std::string(placement) + ")");
  }

 private:
  class Placement : public PlacementVideoService {
   public:
    explicit Placement(FakeAds& owner) : owner_(owner) {}
    void initialize(std::string_view appId) override {
      owner_.journal.push_back("placement.initialize(" + std::string(appId) + ")");
    }
    void play(std::string_view placementId) override {
      owner_.journal.push_back("placement.play(" + std::string(placementId) + ")");
    }

   private:
    FakeAds& owner_;
  };
  Placement placement_{*this};
};

// A world set up as the game sets it up (types, pointer picking, the interface on a 1280 x 800
// screen, the content and generated sounds), a fresh start of the app's statics, analytics
// recorded in memory, and links recorded instead of opened.
class ServicesTest : public ::testing::Test {
 public:  // table cases drive the fixture from lambdas
  static constexpr float kFrame = testing_support::Finger::kFrame;

  void SetUp() override {
    testing_support::useRealContent(world);
    engine::installPointerPicking(world);
    engine::installUiEnvironment(world);
    AdsManager::ResetStatics();
    GameManager& values = GameManager::Instance();
    values.b_ExitDialogEnable = false;
    values.link.clear();
    values.boolyesno.clear();
    values.texture = nullptr;
    auto service = std::make_unique<RecordedAnalytics>();
    analytics = service.get();
    Analytics::setService(std::move(service));
    OutsideLinks::of(world).setHandOff([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  void TearDown() override {
    Analytics::setService(nullptr);
    AdsManager::ResetStatics();
  }

  void runFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
  }
  // The centre of an interface object, in screen pixels.
  engine::Vec2 centreOf(const std::string& path) {
    engine::GameObject* go = world.find(path);
    EXPECT_NE(go, nullptr) << path;
    if (!go) return {};
    const engine::Rect r = go->getComponent<engine::UiRect>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void tapAt(engine::Vec2 px) {
    finger.down(px);
    finger.up();
  }
  void tap(const std::string& path) { tapAt(centreOf(path)); }
  // Touches the gate's numbers in order, as a grown-up does.
  void passGate() {
    ParentalGate* gate = ParentalGate::current(world);
    ASSERT_NE(gate, nullptr) << "no gate is up";
    const std::vector<int> task = gate->task();
    for (int n : task) tap(kGatePanel + "/Key" + std::to_string(n));
  }
  // Warning lines of the promotion fetches so far.
  size_t warnings() {
    size_t n = 0;
    for (const auto& r : engine::Log::instance().records()) {
      n += r.tag == "promotion" && r.level == engine::LogLevel::Warning;
    }
    return n;
  }
  // The clips started on any audio source so far, in order.
  std::vector<std::string> heardClips() {
    std::vector<std::string> out;
    for (const auto& r : world.system<engine::Audio>().records()) {
      if (r.kind == engine::AudioRecord::Kind::Play) out.push_back(r.clip);
    }
    return out;
  }

  inline static const std::string kGatePanel = "ParentalGate/Backdrop/Panel";

  engine::World world;
  testing_support::Finger finger{world};
  RecordedAnalytics* analytics = nullptr;
  std::vector<std::string> opened;
};

}  // namespace game::services_test

/*
 * Turns the game's analytics calls into design and progression events and hands them to one owned
 * service. The order is setService(), then init(), then events: each logging call goes through
 * ready(), which lets nothing pass until both are done.
 */
#include "game/services/analytics.h"

#include "engine/core/log.h"
#include "engine/text/number_format.h"

namespace game {
namespace {

struct AnalyticsState {
  std::unique_ptr<AnalyticsService> service;
  bool started = false;
  bool warnedNotStarted = false;
};

AnalyticsState& state() {
  static AnalyticsState s;
  return s;
}

}  // namespace

std::string_view toString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  // Reached only by a value cast from outside the enumerators.
  return "start";
}

std::unique_ptr<AnalyticsService> Analytics::setService(std::unique_ptr<AnalyticsService> service) {
  AnalyticsState& s = state();
  std::unique_ptr<AnalyticsService> old = std::move(s.service);
  s.service = std::move(service);
  // With both flags cleared, init() has to be called again for the new service, which also gets a
  // warning of its own. The old service goes to the caller, who now owns it.
  s.started = false;
  s.warnedNotStarted = false;
  return old;
}

AnalyticsService* Analytics::service() {
  return state().service.get();
}

bool Analytics::started() {
  return state().started;
}

void Analytics::init() {
  AnalyticsState& s = state();
  if (s.started) return;
  // Set even with no service, but a later setService() clears it again.
  s.started = true;
  if (s.service) s.service->start();
}

bool Analytics::ready() {
  AnalyticsState& s = state();
  // Without a service the drop is silent and the single warning is not used up.
  if (!s.service) return false;
  if (s.started) return true;
  if (!s.warnedNotStarted) {
    s.warnedNotStarted = true;
    engine::logWarning("analytics", "analytics: an event before the service started is dropped");
  }
  return false;
}

void Analytics::LogScreen(std::string_view screenName) {
  if (!ready()) return;
  std::string id = "screenName:";
  id += screenName;
  state().service->designEvent(id);
}

void Analytics::LogEvent(std::string_view eventCategory, std::string_view eventName, float value) {
  if (!ready()) return;
  std::string id(eventCategory);
  id += ':';
  id += eventName;
  id += ':';
  id += engine::formatGeneral(value);
  state().service->designEvent(id);
}

void Analytics::progression(ProgressionStatus status, int levelNo) {
  if (!ready()) return;
  // The level is passed as a present score, so level 0 arrives as score 0 and not as no score.
  state().service->progressionEvent(status, {"GamePlay", "Level"}, levelNo);
}

void Analytics::LogLevelStart(int levelNo) {
  progression(ProgressionStatus::Start, levelNo);
}

void Analytics::LogLevelComplete(int levelNo) {
  progression(ProgressionStatus::Complete, levelNo);
}

void Analytics::LogLevelFail(int levelNo) {
  progression(ProgressionStatus::Fail, levelNo);
}

}  // namespace game

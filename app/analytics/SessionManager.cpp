/*
 * Decides at start and on every resume whether the stored session goes on or a new one begins. In
 * between, each update adds its frame time to the session time. A save writes index, time and the
 * current clock reading together, and the next check measures the gap from that reading.
 */
#include "app/analytics/SessionManager.h"

#include <chrono>
#include <string>

#include "app/analytics/IAnalyticsService.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceClock.h"
#include "framework/debug/Dbg.h"
#include "framework/debug/LogColor.h"
#include "framework/main_loop/IMainLoopService.h"
#include "framework/persistence/ICorePersistenceService.h"

namespace Tolv::Framework::Services::Analytics {

using Utils::Dbg;
using Utils::LogColor;

SessionManager::SessionManager(Persistence::ICorePersistenceService& persistence,
                               IAnalyticsService& analytics, MainLoop::IMainLoopService& mainLoop)
    : analyticsService(analytics)
    , mainLoopService(mainLoop)
    , corePersistence(persistence) {
    mainLoopService.AddUpdateListener({this, &SessionManager::OnUpdate});
    mainLoopService.AddPauseListener({this, &SessionManager::OnPause});
    hooked = true;
    // Both values must be registered before SessionCheck, which may send "login" at once. The
    // lambdas hold this object, so it has to outlive the events that use them.
    analyticsService.AddToPayload(Constants::SESSION_INDEX,
                                  [this] { return AnalyticsValue(sessionIndex); });
    analyticsService.AddToPayload(Constants::SESSION_TIME,
                                  [this] { return AnalyticsValue(sessionTime); });
    SessionCheck();
}

SessionManager::~SessionManager() {
    // Covers an owner that never called OnDestroy; the flag keeps the listeners from being removed
    // twice. Nothing is saved here.
    if (hooked) {
        mainLoopService.RemoveUpdateListener({this, &SessionManager::OnUpdate});
        mainLoopService.RemovePauseListener({this, &SessionManager::OnPause});
    }
}

void SessionManager::SessionCheck() {
    // The stored values replace those in memory, so a resume relies on the pause before it having
    // saved them.
    sessionIndex = corePersistence.Get<std::int32_t>(Constants::SESSION_INDEX, 0);
    sessionTime = corePersistence.Get<float>(Constants::SESSION_TIME, 0.0F);
    // A first start has no saved session: that is "no previous session", not a date so far
    // back that the difference to now cannot be represented.
    std::optional<Engine::DateTime> lastSave;
    if (corePersistence.GetText(Constants::LAST_SESSION_SAVE)) {
        lastSave = corePersistence.Get<Engine::DateTime>(Constants::LAST_SESSION_SAVE, {});
    }
    const auto threshold = std::chrono::duration<double>(Constants::SESSION_THRESHOLD_TIME);
    // A gap of exactly 1200 s still continues the session, 1201 s starts a new one. If the clock
    // was set back, the gap is negative and the session continues.
    const bool isNew = !lastSave || Engine::Platform::DeviceClock::Now() - *lastSave > threshold;
    if (isNew) {
        NewSession();
    }
    Dbg::Log(std::string(isNew ? "New session!  [{index : " : "Session recovered!  [{index : ") +
                 std::to_string(sessionIndex) + ",{time : " + Engine::FloatToText(sessionTime) +
                 "}]",
             LogColor::DEEP_SKY_BLUE);
}

void SessionManager::NewSession() {
    // On a first start this takes the index from 0 to 1, the value that marks the first session.
    if (sessionIndex < INT32_MAX) {
        ++sessionIndex;
    }
    // The time is reset and the index raised before "login" is sent, because the payload reads
    // both during that call.
    sessionTime = 0;
    analyticsService.TrackCustomEvent("login");
    SessionSave();
}

void SessionManager::SessionSave() {
    corePersistence.Set(Constants::SESSION_INDEX, sessionIndex);
    corePersistence.Set(Constants::SESSION_TIME, sessionTime);
    corePersistence.Set(Constants::LAST_SESSION_SAVE, Engine::Platform::DeviceClock::Now());
}

void SessionManager::OnUpdate() {
    sessionTime += static_cast<float>(Engine::Time::DeltaTime());
}

void SessionManager::OnPause(bool paused) {
    if (paused) {
        SessionSave();
    } else {
        SessionCheck();
    }
}

void SessionManager::OnDestroy() {
    // Saving on the way out lets the next start measure how long the game was closed.
    SessionSave();
    if (hooked) {
        mainLoopService.RemoveUpdateListener({this, &SessionManager::OnUpdate});
        mainLoopService.RemovePauseListener({this, &SessionManager::OnPause});
        hooked = false;
    }
}

} // namespace Tolv::Framework::Services::Analytics

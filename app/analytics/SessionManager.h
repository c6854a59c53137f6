#pragma once

#include <cstdint>
#include <optional>

#include "engine/records/Json.h"

namespace Tolv::Framework::Services::MainLoop {
class IMainLoopService;
}
namespace Tolv::Framework::Services::Persistence {
class ICorePersistenceService;
}

namespace Tolv::Framework::Services::Analytics {

class IAnalyticsService;

/// Counts play sessions: a new one begins when more than 1200 s have passed since the session
/// was last saved (on pause, on destroy, and when a session begins), and sends "login". The
/// index and the time played in the session go with every event.
class SessionManager {
public:
    struct Constants {
        static constexpr const char* SESSION_INDEX = "session_index";
        static constexpr const char* SESSION_TIME = "session_time";
        static constexpr const char* LAST_SESSION_SAVE = "session_save";
        static constexpr double SESSION_THRESHOLD_TIME = 1200.0;
    };

    /// Hooks onto the main loop, registers its payload values and checks the session.
    SessionManager(Persistence::ICorePersistenceService& corePersistence,
                   IAnalyticsService& analyticsService,
                   MainLoop::IMainLoopService& mainLoopService);
    ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    std::int32_t GetSessionIndex() const { return sessionIndex; }
    float GetSessionTime() const { return sessionTime; }

    void SessionCheck();
    void NewSession();
    void SessionSave();
    void OnUpdate();
    void OnPause(bool paused);
    /// Saves the session and leaves the main loop.
    void OnDestroy();

private:
    IAnalyticsService& analyticsService;
    MainLoop::IMainLoopService& mainLoopService;
    Persistence::ICorePersistenceService& corePersistence;
    std::int32_t sessionIndex = 0;
    float sessionTime = 0;
    bool hooked = false;
};

} // namespace Tolv::Framework::Services::Analytics

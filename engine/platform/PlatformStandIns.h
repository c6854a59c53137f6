#pragma once
// Every platform stand-in at once: tests start each case from their default answers.

namespace Engine::Platform {

class PlatformStandIns {
public:
    /// Forgets what every stand-in recorded in memory and restores its default answers; the
    /// device clock runs free again.
    static void ResetAll();

    /// Removes every file the stand-ins keep under the data folder ("platform/": the call logs,
    /// their older parts and the notification schedule) and forgets the schedule; from then on
    /// they write no file until ResetAll. False when something could not be removed.
    static bool DeleteStoredFiles();
};

} // namespace Engine::Platform

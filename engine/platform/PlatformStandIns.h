#pragma once
// Every platform stand-in at once: tests start each case from their default answers.

namespace Engine::Platform {

class PlatformStandIns {
public:
    /// Forgets what every stand-in recorded in memory and restores its default answers; the
    /// device clock runs free again.
    static void ResetAll();
};

} // namespace Engine::Platform

/*
 * Initialize records the settings as they stand at that moment, so changes made through
 * GetSettings have to come first; Reset restores the defaults.
 */
#include "engine/platform/GameAnalyticsSdk.h"

namespace Engine::Platform {

GameAnalyticsSdk& GameAnalyticsSdk::Instance() {
    static GameAnalyticsSdk sdk;
    return sdk;
}

void GameAnalyticsSdk::Initialize() {
    initialized = true;
    recorder.Record("initialize",
                    Json{{"platforms", settings.platforms}, {"builds", settings.builds}});
}

void GameAnalyticsSdk::Reset() {
    recorder.Clear();
    settings = Settings{};
    initialized = false;
}

} // namespace Engine::Platform

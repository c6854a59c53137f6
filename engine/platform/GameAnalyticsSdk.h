#pragma once
// Stand-in of the game-analytics SDK: its settings (platforms and one build text per platform)
// and its initialisation, recorded in "platform/game_analytics.jsonl".

#include <string>
#include <vector>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

class GameAnalyticsSdk {
public:
    struct Settings {
        std::vector<std::string> platforms{"Android"};
        std::vector<std::string> builds{"0.0.0"};
    };

    static GameAnalyticsSdk& Instance();

    Settings& GetSettings() { return settings; }
    /// Records the settings as they stand.
    void Initialize();
    bool IsInitialized() const { return initialized; }

    CallRecorder& Recorder() { return recorder; }
    void Reset();

private:
    GameAnalyticsSdk() = default;

    CallRecorder recorder{"game_analytics"};
    Settings settings;
    bool initialized = false;
};

} // namespace Engine::Platform

#pragma once
// A scene service for tests: keeps every load and unload request with its callbacks, so a test
// plays the service's part (progress, completion) when it chooses.

#include <string>
#include <vector>

#include "gameplay/services/ISceneService.h"

class RecordingSceneService final : public ISceneService {
public:
    struct Request {
        std::string sceneName;
        Completed completed;
        Progression progression;
    };

    std::vector<Request> loads;
    std::vector<Request> unloads;

    void LoadScene(const std::string& sceneName, Completed onLoaded,
                   Progression progression) override {
        loads.push_back({sceneName, std::move(onLoaded), std::move(progression)});
    }
    void UnloadScene(const std::string& sceneName, Completed onUnloaded,
                     Progression progression) override {
        unloads.push_back({sceneName, std::move(onUnloaded), std::move(progression)});
    }
    void OnInit() override {}
    void OnDestroy() override {}
};

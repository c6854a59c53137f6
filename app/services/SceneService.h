#pragma once
// Additive scene loads and unloads as routines on the main loop. Each routine takes its first
// step inside the call and then one step per frame: while the work runs it reports the progress,
// and once it is done it calls the completion callback. A loaded scene's entity behaviours get
// their Game entities before the completion callback runs.
//
// A scene that cannot be loaded (no resource, unreadable, not loaded when asked to unload) is
// reported once as an error and its routine ends; the completion callback is never called.

#include <string>

#include "data_model/generated/Game/GameContext.h"
#include "engine/core/Routine.h"
#include "framework/main_loop/IMainLoopService.h"
#include "gameplay/services/ISceneService.h"

class SceneService final : public ISceneService {
public:
    using IMainLoopService = Tolv::Framework::Services::MainLoop::IMainLoopService;

    // The main loop that runs the routines; the Game context is taken in OnInit.
    explicit SceneService(IMainLoopService& mainLoop);

    void LoadScene(const std::string& sceneName, Completed onLoaded,
                   Progression progression) override;
    void UnloadScene(const std::string& sceneName, Completed onUnloaded,
                     Progression progression) override;

    void OnInit() override;
    void OnDestroy() override {}

private:
    Engine::Routine LoadSteps(std::string sceneName, Completed onLoaded, Progression progression);
    static Engine::Routine UnloadSteps(std::string sceneName, Completed onUnloaded,
                                       Progression progression);

    IMainLoopService& mainLoopService;
    DataModel::GameContext* gameContext = nullptr;
};

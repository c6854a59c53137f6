/*
 * Runs scene loads and unloads as coroutines attached to the main loop. LoadSteps and UnloadSteps
 * start the engine operation and hand it to Follow, which polls it once per frame and calls back
 * on success. Loading adds one stage of its own: the behaviours of the new scene's root objects
 * are initialised against the Game context before the caller hears of it.
 */
#include "app/services/SceneService.h"

#include "data_model/generated/Contexts.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "gameplay/scene/EntityBehaviourExtensions.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

namespace {

// Follows one scene operation frame by frame; true once it is done, false once it has failed.
template <class TOnDone>
Engine::Routine Follow(std::shared_ptr<Engine::SceneLoadOperation> operation, std::string sceneName,
                       const char* work, ISceneService::Progression progression, TOnDone onDone) {
    // A null operation is logged and ends the routine at once, with neither callback called.
    if (!operation) {
        Dbg::LogError("Scene \"" + sceneName + "\" cannot be " + work + ": no frame driver runs");
        co_return;
    }
    while (true) {
        // Done is tested before progress is reported, so the two never fall in one step. An
        // operation still running at steps 1 and 2 and done at step 3 reports twice, then
        // completes; one done at step 1 reports nothing.
        if (operation->IsDone()) {
            onDone(*operation);
            co_return;
        }
        if (operation->Failed()) {
            Dbg::LogError("Scene \"" + sceneName + "\" cannot be " + work);
            co_return;
        }
        if (progression) {
            progression(operation->Progress());
        }
        co_await Engine::NextFrame{};
    }
}

} // namespace

SceneService::SceneService(IMainLoopService& mainLoop) : mainLoopService(mainLoop) {
}

void SceneService::OnInit() {
    // Cached here for LoadSteps, which looks the context up itself if a load comes before OnInit.
    gameContext = &Contexts::sharedInstance().game();
}

void SceneService::LoadScene(const std::string& sceneName, Completed onLoaded,
                             Progression progression) {
    mainLoopService.AttachCoroutine(
        LoadSteps(sceneName, std::move(onLoaded), std::move(progression)));
}

void SceneService::UnloadScene(const std::string& sceneName, Completed onUnloaded,
                               Progression progression) {
    mainLoopService.AttachCoroutine(
        UnloadSteps(sceneName, std::move(onUnloaded), std::move(progression)));
}

// The parameters are taken by value because the coroutine outlives the LoadScene call; a reference
// to the caller's string could dangle after the first suspension.
Engine::Routine SceneService::LoadSteps(std::string sceneName, Completed onLoaded,
                                        Progression progression) {
    auto operation =
        Engine::SceneLoader::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    GameContext* context =
        gameContext != nullptr ? gameContext : &Contexts::sharedInstance().game();
    // The lambda may capture by reference because this coroutine's frame, which holds context and
    // onLoaded, stays suspended here until Follow has ended.
    co_await Follow(std::move(operation), sceneName, "loaded", std::move(progression),
                    [&](const Engine::SceneLoadOperation& done) {
                        // With no scene to walk, the behaviours are skipped but onLoaded still
                        // runs.
                        if (Engine::Scene* scene = done.GetScene()) {
                            for (Engine::SceneObject* root : scene->RootObjects()) {
                                EntityBehaviourExtensions::InitializeEntityBehaviours(*root,
                                                                                      *context);
                            }
                        }
                        if (onLoaded) {
                            onLoaded();
                        }
                    });
}

Engine::Routine SceneService::UnloadSteps(std::string sceneName, Completed onUnloaded,
                                          Progression progression) {
    auto operation = Engine::SceneLoader::UnloadSceneAsync(sceneName);
    co_await Follow(std::move(operation), sceneName, "unloaded", std::move(progression),
                    [&](const Engine::SceneLoadOperation&) {
                        if (onUnloaded) {
                            onUnloaded();
                        }
                    });
}

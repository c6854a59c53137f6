/*
 * Turns JSON object lists into scenes, at once or spread over frames. Both ways read the list
 * through ReadObjects, build all the trees, and only then call PlaceAll, which creates the scene
 * and places its roots in one go. The spread forms need a current FrameDriver and run as routines;
 * each shares a SceneLoadOperation with its caller, who reads progress, failure and the resulting
 * scene from it.
 */
#include "engine/scene/SceneLoader.h"

#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/records/JsonResource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"

namespace Engine {

namespace {

std::optional<Json> ReadObjects(const std::string& name) {
    const std::string path = std::string(SceneLoader::Constants::FOLDER) + "/" + name;
    std::optional<Json> json = LoadJsonResource(path);
    if (!json) {
        EngineLog::LogError("Scene '" + name + "' not found at \"" + path + "\"");
        return std::nullopt;
    }
    // A bare array is accepted as well as an object holding the list under "objects".
    if (json->is_object() && json->contains("objects")) {
        json = (*json)["objects"];
    }
    if (!json->is_array()) {
        EngineLog::LogError("Scene '" + name + "' is not a list of objects");
        return std::nullopt;
    }
    return json;
}

Scene& PlaceAll(const std::string& name, LoadSceneMode mode,
                std::vector<std::unique_ptr<SceneObject>> roots) {
    SceneManager& manager = SceneManager::Instance();
    Scene& scene = manager.CreateScene(name, mode);
    // Read after CreateScene, since a Single load has unloaded the old scenes by then and a
    // reference taken earlier would dangle. Only an Additive load goes back to it.
    Scene& previous = manager.ActiveScene();
    // Objects go to the active scene: make the new one active while they are placed.
    manager.SetActiveScene(scene);
    for (auto& root : roots) {
        SceneObject::Place(std::move(root));
    }
    if (mode == LoadSceneMode::Additive) {
        manager.SetActiveScene(previous);
    }
    return scene;
}

} // namespace

Scene& SceneLoader::LoadScene(const std::string& name, LoadSceneMode mode) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (std::optional<Json> objects = ReadObjects(name)) {
        for (const Json& tree : *objects) {
            roots.push_back(SceneTemplates::Build(tree));
        }
    }
    // With no readable list the roots are empty, yet a Single load still unloads the other scenes.
    return PlaceAll(name, mode, std::move(roots));
}

// The parameters are taken by value so that the coroutine keeps its own copies across frames,
// after the caller's are gone.
Routine SceneLoader::LoadSteps(std::shared_ptr<SceneLoadOperation> operation, std::string name,
                               LoadSceneMode mode, Json objects) {
    std::vector<std::unique_ptr<SceneObject>> built;
    const std::size_t total = objects.size();
    for (std::size_t i = 0; i < total; ++i) {
        built.push_back(SceneTemplates::Build(objects[i]));
        // The extra step in the divisor stands for the placing: three objects give 0.25, 0.5 and
        // 0.75, and 1 follows PlaceAll.
        operation->progress = static_cast<float>(i + 1) / static_cast<float>(total + 1);
        co_await NextFrame{};
    }
    operation->scene = &PlaceAll(name, mode, std::move(built));
    operation->progress = 1;
    operation->done = true;
}

Routine SceneLoader::UnloadSteps(std::shared_ptr<SceneLoadOperation> operation, std::string name) {
    operation->progress = 0;
    co_await NextFrame{};
    // Looked up again by name because the scene may have been unloaded during the wait; the
    // operation then still ends as done.
    if (Scene* scene = SceneManager::Instance().FindScene(name)) {
        SceneManager::Instance().UnloadScene(*scene);
    }
    operation->progress = 1;
    operation->done = true;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(const std::string& name,
                                                                LoadSceneMode mode) {
    FrameDriver* driver = FrameDriver::Current();
    if (driver == nullptr) {
        EngineLog::LogError("Scene '" + name + "' not loaded: no frame driver is running");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>();
    std::optional<Json> objects = ReadObjects(name);
    if (!objects) {
        operation->failed = true;
        return operation;
    }
    driver->Routines().Start(LoadSteps(operation, name, mode, std::move(*objects)));
    return operation;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::UnloadSceneAsync(const std::string& name) {
    FrameDriver* driver = FrameDriver::Current();
    auto operation = std::make_shared<SceneLoadOperation>();
    // Unlike LoadSceneAsync, a missing driver gives a failed operation here, not null.
    if (driver == nullptr || SceneManager::Instance().FindScene(name) == nullptr) {
        EngineLog::LogError("Scene '" + name + "' cannot be unloaded: " +
                            (driver == nullptr ? "no frame driver" : "not loaded"));
        operation->failed = true;
        return operation;
    }
    driver->Routines().Start(UnloadSteps(operation, name));
    return operation;
}

} // namespace Engine

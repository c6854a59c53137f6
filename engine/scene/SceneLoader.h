#pragma once
// Scenes described in resources: "Scenes/<name>" holds {"objects": [object tree, ...]} (see
// SceneTemplates for one tree). Loads run at once or spread over frames with their progress.

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/records/Json.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

class Scene;

/// The progress of one asynchronous scene load or unload.
class SceneLoadOperation {
public:
    /// From 0 to 1; 1 once done.
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    /// The scene has no resource or cannot be read: the operation never completes.
    bool Failed() const { return failed; }
    /// The loaded scene once a load is done; null before, and for unloads.
    Scene* GetScene() const { return scene; }

private:
    friend class SceneLoader;
    float progress = 0;
    bool done = false;
    bool failed = false;
    Scene* scene = nullptr;
};

class SceneLoader {
public:
    struct Constants {
        static constexpr const char* FOLDER = "Scenes";
    };

    /// Loads the scene now; without a resource the scene is made empty (and an error is logged).
    static Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    /// Builds one top-level object per frame on the current frame driver (the first within the
    /// call), then puts the scene in place at once; a Single load makes it active and unloads the
    /// others at that moment. Null without a frame driver.
    static std::shared_ptr<SceneLoadOperation>
    LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Unloads the named scene in the next frame; a scene that is not loaded fails.
    static std::shared_ptr<SceneLoadOperation> UnloadSceneAsync(const std::string& name);

private:
    static Routine LoadSteps(std::shared_ptr<SceneLoadOperation> operation, std::string name,
                             LoadSceneMode mode, Json objects);
    static Routine UnloadSteps(std::shared_ptr<SceneLoadOperation> operation, std::string name);
};

} // namespace Engine

#pragma once
// Deep copies of object trees: every object and component below the original is copied, and
// references of the copied components that point inside the original tree are pointed at the
// matching part of the copy; references to anything outside stay as they were.

#include <memory>

namespace Engine {

class Scene;
class SceneObject;

class SceneCopier {
public:
    /// A detached copy of `original` and everything below it (no callbacks run).
    static std::unique_ptr<SceneObject> Copy(const SceneObject& original);
    /// The same copy made to go among the top-level objects of `scene` at once: its objects
    /// already belong to the scene and know whether they are active in the hierarchy, so that
    /// putting the copy in place need not walk it again. Its components are neither created nor
    /// live; the caller adds the copy to the scene's top level before anything else runs.
    static std::unique_ptr<SceneObject> CopyForScene(const SceneObject& original, Scene& scene);

private:
    struct State;
    static std::unique_ptr<SceneObject> Make(const SceneObject& original, Scene* scene);
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, bool parentActive,
                                                 State& state);
};

} // namespace Engine

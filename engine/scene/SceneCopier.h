#pragma once
// Deep copies of object trees: every object and component below the original is copied, and
// references of the copied components that point inside the original tree are pointed at the
// matching part of the copy; references to anything outside stay as they were.

#include <memory>

namespace Engine {

class SceneObject;

class SceneCopier {
public:
    /// A detached copy of `original` and everything below it (no callbacks run).
    static std::unique_ptr<SceneObject> Copy(const SceneObject& original);

private:
    struct State;
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, State& state);
};

} // namespace Engine

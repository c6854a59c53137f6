#pragma once
// One loaded scene: a name and the top-level objects it owns. Unloading a scene destroys them.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SiblingList.h"

namespace Engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    std::vector<SceneObject*> RootObjects() const;
    std::size_t RootCount() const { return roots.size(); }
    /// A top-level object by name, or a descendant by "Root/Child/..." path; null when absent.
    SceneObject* Find(const std::string& path) const;

private:
    friend class SceneObject;
    friend class SceneManager;

    std::string name;
    SiblingList roots;
};

} // namespace Engine

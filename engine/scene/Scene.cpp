/*
 * Lists and finds a scene's top-level objects, passing over those no longer alive that the scene
 * still holds.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> result;
    result.reserve(roots.size());
    for (const auto& r : roots) {
        if (r->IsAlive()) {
            result.push_back(r.get());
        }
    }
    return result;
}

SceneObject* Scene::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string top = path.substr(0, slash);
    for (const auto& r : roots) {
        if (r->IsAlive() && r->Name() == top) {
            // The first living root with this name settles the search: when the rest of the path
            // is not below it, later roots of the same name are not tried.
            return slash == std::string::npos ? r.get()
                                              : r->Find(std::string_view(path).substr(slash + 1));
        }
    }
    return nullptr;
}

} // namespace Engine

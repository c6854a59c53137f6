/*
 * Keeps one process-wide list of defined tags and answers lookups by walking the object trees,
 * with no index from tag to object. Both lookups go through Find, which rejects an undefined tag
 * before it touches a scene and then runs Collect over each root object in turn.
 */
#include "engine/scene/SceneTags.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

std::vector<std::string> BuiltInTags() {
    // "MainCamera" is the tag the renderer finds the main camera by.
    return {SceneObject::Constants::UNTAGGED, "MainCamera"};
}

std::vector<std::string>& Defined() {
    // Built on first use, so a Define that runs during static initialisation elsewhere still finds
    // the built-in tags in place.
    static std::vector<std::string> tags = BuiltInTags();
    return tags;
}

// Records an object before its children, and an inactive object hides its whole subtree. With
// firstOnly, found must come in empty, because a non-empty found is what ends the walk.
void Collect(SceneObject& object, std::string_view tag, bool firstOnly,
             std::vector<SceneObject*>& found) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (object.CompareTag(tag)) {
        found.push_back(&object);
        if (firstOnly) {
            return;
        }
    }
    for (SceneObject* child : object.Children()) {
        Collect(*child, tag, firstOnly, found);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

std::vector<SceneObject*> Find(std::string_view tag, bool firstOnly) {
    if (!SceneTags::IsDefined(tag)) {
        throw UndefinedTagError(std::string(tag));
    }
    SceneManager& manager = SceneManager::Instance();
    std::vector<Scene*> scenes = manager.LoadedScenes();
    // scenes is a local copy, so adding the persistent scene leaves the manager's own list alone.
    scenes.push_back(&manager.PersistentScene());
    std::vector<SceneObject*> found;
    for (Scene* scene : scenes) {
        for (SceneObject* root : scene->RootObjects()) {
            Collect(*root, tag, firstOnly, found);
            if (firstOnly && !found.empty()) {
                return found;
            }
        }
    }
    return found;
}

} // namespace

void SceneTags::Define(std::string_view tag) {
    if (tag.empty() || IsDefined(tag)) {
        return;
    }
    Defined().emplace_back(tag);
}

bool SceneTags::IsDefined(std::string_view tag) {
    const auto& tags = Defined();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

SceneObject* SceneTags::FindWithTag(std::string_view tag) {
    std::vector<SceneObject*> found = Find(tag, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> SceneTags::FindAllWithTag(std::string_view tag) {
    return Find(tag, false);
}

void SceneTags::Reset() {
    Defined() = BuiltInTags();
}

} // namespace Engine

#include "engine/scene/SceneCopier.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

struct SceneCopier::State {
    // Each original part with its copy; sorted by original once the tree is copied.
    std::vector<std::pair<const Object*, Object*>> map;
    std::vector<std::pair<const ComponentRegistry::TypeInfo*, Component*>> copied;

    Object* CopyOf(const Object* original) const {
        auto it = std::lower_bound(map.begin(), map.end(), original,
                                   [](const std::pair<const Object*, Object*>& entry,
                                      const Object* key) { return entry.first < key; });
        return it != map.end() && it->first == original ? it->second : nullptr;
    }
};

std::unique_ptr<SceneObject> SceneCopier::CopyTree(const SceneObject& original, State& state) {
    std::unique_ptr<SceneObject> copy(new SceneObject(original.name));
    copy->tag = original.tag;
    copy->SetLayer(original.Layer());
    copy->SetActive(original.IsActiveSelf());
    if (const RectTransform* rect = original.GetRectTransform()) {
        copy->AddRectTransform().CopyFrom(*rect);
    }
    copy->GetTransform().CopyLocalFrom(original.GetTransform());
    state.map.emplace_back(&original, copy.get());

    copy->components.reserve(original.components.size());
    for (const auto& owned : original.components) {
        Component* component = owned.get();
        if (!component->IsAlive()) {
            continue;
        }
        const ComponentRegistry::TypeInfo* info =
            ComponentRegistry::Instance().Find(typeid(*component));
        std::unique_ptr<Component> clone;
        if (component->cloner != nullptr) {
            clone = component->cloner(*component);
        } else if (info != nullptr && info->clone) {
            clone = info->clone(*component);
        }
        if (!clone) {
            EngineLog::LogWarning("A component of '" + original.Name() +
                                  "' is not copied: its type is not copyable");
            continue;
        }
        clone->cloner = component->cloner;
        clone->SetEnabled(component->IsEnabled());
        Component& added = copy->AddComponent(std::move(clone));
        state.map.emplace_back(component, &added);
        if (info != nullptr && !info->references.empty()) {
            state.copied.emplace_back(info, &added);
        }
    }
    for (const auto& owned : original.children) {
        const SceneObject* child = owned.get();
        if (!child->IsAlive()) {
            continue;
        }
        std::unique_ptr<SceneObject> childCopy = CopyTree(*child, state);
        childCopy->parent = copy.get();
        copy->children.PushBack(std::move(childCopy));
    }
    return copy;
}

std::unique_ptr<SceneObject> SceneCopier::Copy(const SceneObject& original) {
    // The outermost copy reuses the lists of the one before; a copy made while another is under
    // way (by a component's copy constructor) has lists of its own.
    static thread_local State spare;
    static thread_local int depth = 0;
    State own;
    State& state = depth == 0 ? spare : own;
    struct Depth {
        int& value;
        explicit Depth(int& counter) : value(counter) { ++value; }
        ~Depth() { --value; }
    } nested(depth);
    state.map.clear();
    state.copied.clear();
    std::unique_ptr<SceneObject> copy = CopyTree(original, state);
    copy->RefreshHierarchyFlags();
    if (state.copied.empty()) {
        return copy;
    }
    std::sort(state.map.begin(), state.map.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [info, component] : state.copied) {
        for (const auto& ref : info->references) {
            const std::size_t count = ref.count(*component);
            for (std::size_t i = 0; i < count; ++i) {
                const Object* target = ref.get(*component, i);
                if (Object* mapped = target != nullptr ? state.CopyOf(target) : nullptr) {
                    ref.set(*component, i, mapped);
                }
            }
        }
    }
    return copy;
}

} // namespace Engine

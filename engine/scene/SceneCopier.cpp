#include "engine/scene/SceneCopier.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

struct SceneCopier::State {
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const ComponentRegistry::TypeInfo*, Component*>> copied;
};

std::unique_ptr<SceneObject> SceneCopier::CopyTree(const SceneObject& original, State& state) {
    std::unique_ptr<SceneObject> copy = SceneObject::CreateDetached(original.Name());
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.IsActiveSelf());
    if (const RectTransform* rect = original.GetRectTransform()) {
        copy->AddRectTransform().CopyFrom(*rect);
    }
    copy->GetTransform().CopyLocalFrom(original.GetTransform());
    state.map[&original] = copy.get();

    for (Component* component : original.AllComponents()) {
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
        state.map[component] = &added;
        if (info != nullptr) {
            state.copied.emplace_back(info, &added);
        }
    }
    for (SceneObject* child : original.Children()) {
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
    State state;
    std::unique_ptr<SceneObject> copy = CopyTree(original, state);
    copy->RefreshLife();
    for (auto& [info, component] : state.copied) {
        for (const auto& ref : info->references) {
            const std::size_t count = ref.count(*component);
            for (std::size_t i = 0; i < count; ++i) {
                const Object* target = ref.get(*component, i);
                auto it = target != nullptr ? state.map.find(target) : state.map.end();
                if (it != state.map.end()) {
                    ref.set(*component, i, it->second);
                }
            }
        }
    }
    return copy;
}

} // namespace Engine

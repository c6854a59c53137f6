/*
 * Keeps the two lookups a layer finds its frames by, one by id and one by exact type, and picks
 * the parent node for a priority. Both maps are filled together on registration, and a failed
 * lookup gives null, which the callers take as nothing to do.
 */
#include "ui_framework/layers/IUILayer.h"

#include "ui_framework/manager/TypeNames.h"
#include "ui_framework/manager/UIManager.h"

namespace Tolv::UISystem {

UIBase* IUILayer::Find(const std::string& id) const {
    const auto found = idMap.find(id);
    return found != idMap.end() ? found->second.Get() : nullptr;
}

UIBase* IUILayer::FindByType(std::type_index type) const {
    const auto found = typeMap.find(type);
    return found != typeMap.end() ? found->second.Get() : nullptr;
}

void IUILayer::AddToRegistries(UIBase& element) {
    if (idMap.contains(element.ID())) {
        throw DuplicateKeyError(element.ID());
    }
    idMap.emplace(element.ID(), Engine::Handle<UIBase>(&element));
    // The dynamic type is the key, so a lookup by a base class of the frame finds nothing.
    const std::type_index type(typeid(element));
    if (typeMap.contains(type)) {
        throw DuplicateKeyError(TypeNames::FullName(type));
    }
    typeMap.emplace(type, Engine::Handle<UIBase>(&element));
}

Engine::SceneObject*
IUILayer::ParentFor(const std::vector<int>& levels,
                    const std::vector<Engine::Handle<Engine::SceneObject>>& parents, int priority) {
    // The first match wins: levels {0, 1} and priority 1 give parents[1], or null when the parents
    // list has one entry.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] == priority) {
            return i < parents.size() ? parents[i].Get() : nullptr;
        }
    }
    return nullptr;
}

} // namespace Tolv::UISystem

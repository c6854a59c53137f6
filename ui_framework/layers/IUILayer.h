#pragma once
// What both layers of the control module offer: registration of frames by id and by exact frame
// type, and show and hide by either. An id or type the layer does not hold is ignored.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "ui_framework/frames/UIBase.h"
#include "ui_framework/layers/PanelSet.h"

namespace Tolv::UISystem {

class UIControlModule;

class IUILayer {
public:
    virtual ~IUILayer() = default;
    virtual void Initialize(UIControlModule& manager) = 0;
    /// Adds id -> frame, then exact type -> frame; either key present already throws
    /// DuplicateKeyError.
    virtual void Register(UIBase& element) = 0;
    /// The frame registered under `id` shown or hidden; an id the layer does not hold is ignored.
    virtual void Show(const std::string& id, const PropertiesUpdate& propertiesUpdate) {
        if (UIBase* frame = Find(id)) {
            Show(*frame, propertiesUpdate);
        }
    }
    virtual void Hide(const std::string& id) {
        if (UIBase* frame = Find(id)) {
            Hide(*frame);
        }
    }

    template <class T>
    void Show(const PropertiesUpdate& propertiesUpdate = {}) {
        if (UIBase* frame = FindByType(std::type_index(typeid(T)))) {
            Show(*frame, propertiesUpdate);
        }
    }
    template <class T>
    void Hide() {
        if (UIBase* frame = FindByType(std::type_index(typeid(T)))) {
            Hide(*frame);
        }
    }

    UIBase* Find(const std::string& id) const;
    UIBase* FindByType(std::type_index type) const;
    bool Has(const std::string& id) const { return Find(id) != nullptr; }

protected:
    virtual void Show(UIBase& frame, const PropertiesUpdate& propertiesUpdate) = 0;
    virtual void Hide(UIBase& frame) = 0;
    void AddToRegistries(UIBase& element);

    /// Parents by priority, from two lists of the scene data side by side.
    static Engine::SceneObject*
    ParentFor(const std::vector<int>& levels,
              const std::vector<Engine::Handle<Engine::SceneObject>>& parents, int priority);

    std::unordered_map<std::string, Engine::Handle<UIBase>> idMap;
    std::unordered_map<std::type_index, Engine::Handle<UIBase>> typeMap;
};

} // namespace Tolv::UISystem

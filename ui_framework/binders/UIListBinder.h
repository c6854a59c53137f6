#pragma once
// Binders that build scene objects from a bound value: a pooled list of elements (one per item of
// a bound list, each element's view model started with its item) and one template instance.

#include <any>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/lists/ListController.h"
#include "ui_framework/binding/BindingProperty.h"
#include "ui_framework/binding/UIBinderBase.h"

namespace Tolv::UISystem::Binding {

/// A list item shown from the list controller's template at `index`.
struct ListBindingIndexData {
    std::any data;
    int index = 0;
    ListBindingIndexData(std::any itemData, int templateIndex)
        : data(std::move(itemData))
        , index(templateIndex) {}
};

/// A list item shown from a template object of its own.
struct ListBindingResourceData {
    std::any data;
    Engine::Handle<Engine::SceneObject> resource;
    ListBindingResourceData(std::any itemData, Engine::SceneObject* model)
        : data(std::move(itemData))
        , resource(model) {}
};

/// The value a list binder shows: its items in order.
using BoundList = std::vector<std::any>;

class UIListBinder : public UIBinderBase {
public:
    BindingProperty listBindingProperty;
    Engine::Handle<Framework::Utils::ListController> listController;

    UIListBinder() = default;
    UIListBinder(const UIListBinder& other) = default;

    void Refresh();

protected:
    void Bind() override;
    void Unbind() override;
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
};

/// Replaces its one instance whenever the bound template changes (a scene object, or a handle
/// of one); a value that is none or no template leaves the current instance.
class UITemplateBinder : public UIBinderBase {
public:
    BindingProperty templateResourceBindingProperty;
    Engine::Handle<Engine::SceneObject> go;

    void Refresh();

protected:
    void Bind() override;
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
};

} // namespace Tolv::UISystem::Binding

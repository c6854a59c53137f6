#pragma once
// The base of every binder: bound to the nearest view model on its object or above (unless one
// is set), subscribed to its announcements exactly while the binder is enabled.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "ui_framework/binding/AViewModel.h"

namespace Tolv::UISystem::Binding {

class UIBinderBase : public Engine::Component {
public:
    Engine::Handle<AViewModel> viewModelBase;

    AViewModel* ViewModel() const { return viewModelBase.Get(); }

protected:
    UIBinderBase() = default;
    UIBinderBase(const UIBinderBase& other)
        : Component(other)
        , viewModelBase(other.viewModelBase) {}

    virtual void Bind();
    virtual void Unbind();
    virtual void ViewModelBaseOnPropertyChanged(AViewModel& /*sender*/,
                                                const std::string& /*propertyName*/) {}

    void OnEnabled() override { Bind(); }
    void OnDisabled() override { Unbind(); }

private:
    void Announced(AViewModel& sender, const std::string& propertyName) {
        ViewModelBaseOnPropertyChanged(sender, propertyName);
    }
    Engine::Subscription subscription;
};

} // namespace Tolv::UISystem::Binding

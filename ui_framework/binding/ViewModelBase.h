#pragma once
// The base of the game's view models. With the Visible mode a view model starts (Initialize) each
// time it is enabled and stops (Destroy) each time it is disabled, so a screen's view models live
// with the screen; with None its owner starts it with an argument (a list item, a bound value).

#include <any>

#include "ui_framework/binding/AViewModel.h"

namespace Tolv::UISystem::Binding {

enum class ViewModelInitializationMode {
    None = 0,
    Visible = 1,
};

class ViewModelBase : public AViewModel {
public:
    ViewModelInitializationMode initializationMode = ViewModelInitializationMode::Visible;

    virtual void Initialize(const std::any& /*argument*/) {}
    virtual void Destroy() {}

protected:
    void OnEnabled() override {
        if (initializationMode == ViewModelInitializationMode::Visible) {
            Initialize(std::any());
        }
    }
    void OnDisabled() override {
        if (initializationMode == ViewModelInitializationMode::Visible) {
            Destroy();
        }
    }
};

} // namespace Tolv::UISystem::Binding

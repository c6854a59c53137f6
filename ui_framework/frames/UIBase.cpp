/*
 * Drives a frame from registration through showing and hiding. Initialize creates the transition
 * controller and collects the widgets that Show and Hide notify. Both run the before hooks at once
 * and hand the after hooks to the controller as a completion, so these wait for the transitions.
 * Two flags tell a hidden, a shown and a hiding frame apart.
 */
#include "ui_framework/frames/UIBase.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Tolv::UISystem {

UIBase::~UIBase() = default;

void UIBase::Initialize(IUIFrameHost& host) {
    manager = &host;
    GetSceneObject().SetActive(false);
    OnInitialized();
    // Made before the widgets register, because RegisterTransition silently drops a transition
    // while there is no controller.
    transitionController = std::make_unique<TransitionController>(GetSceneObject());
    for (IUIWidget* widget : GetSceneObject().GetComponentsBelow<IUIWidget>(true)) {
        RegisterWidget(*widget);
    }
}

void UIBase::ForEachWidget(void (IUIWidget::*hook)(UIBase&, IUIProperties*)) {
    // A hook may register or unregister widgets, so the loop walks a copy: one removed meanwhile
    // is skipped, one added waits for the next pass.
    const std::vector<IUIWidget*> current = widgets;
    for (IUIWidget* widget : current) {
        if (std::find(widgets.begin(), widgets.end(), widget) != widgets.end()) {
            (widget->*hook)(*this, CurrentProperties());
        }
    }
}

void UIBase::Show(std::shared_ptr<IUIProperties> properties, Callback onShowed) {
    StoreProperties(std::move(properties));
    OnPropertiesSet();
    AnnounceProperties();
    ForEachWidget(&IUIWidget::OnPropertiesSet);
    // A frame already shown (true, false) only takes the new record, and onShowed is not called;
    // one still hiding (true, true) goes on to appear again.
    if (isActive && !isActiveButWillChange) {
        return;
    }
    isActive = true;
    isActiveButWillChange = false;
    OnBeforeAppear();
    ForEachWidget(&IUIWidget::OnBeforeAppear);
    GetSceneObject().SetActive(true);
    OnAfterEnabled();
    auto completion = [this, onShowed = std::move(onShowed)] {
        OnAfterAppear();
        ForEachWidget(&IUIWidget::OnAfterAppear);
        if (onShowed) {
            onShowed();
        }
    };
    if (transitionController) {
        transitionController->AnimateAppear(std::move(completion));
    } else {
        completion();
    }
}

void UIBase::Hide(Callback onHide) {
    if (!isActive) {
        return;
    }
    ForEachWidget(&IUIWidget::OnBeforeDisappear);
    OnBeforeDisappear();
    // isActive stays true until the completion, which lets Show recognise a hide in progress.
    isActiveButWillChange = true;
    auto completion = [this, onHide = std::move(onHide)] {
        GetSceneObject().SetActive(false);
        ForEachWidget(&IUIWidget::OnAfterDisappear);
        OnAfterDisappear();
        // Both flags are cleared before onHide, so a Show made from that callback finds a hidden
        // frame and appears in full.
        isActive = false;
        isActiveButWillChange = false;
        if (onHide) {
            onHide();
        }
    };
    if (transitionController) {
        transitionController->AnimateDisappear(std::move(completion));
    } else {
        completion();
    }
}

void UIBase::SetParent(Engine::SceneObject* parent, int index) {
    Engine::SceneObject& self = GetSceneObject();
    self.SetParent(parent, true);
    if (index <= 0) {
        self.MoveToLastSibling();
    } else {
        self.SetSiblingIndex(index);
    }
}

void UIBase::RegisterTransition(ITransition& transition) {
    if (transitionController) {
        transitionController->RegisterTransition(transition);
    }
}

void UIBase::UnregisterTransition(ITransition& transition) {
    if (transitionController) {
        transitionController->UnregisterTransition(transition);
    }
}

void UIBase::RegisterWidget(IUIWidget& widget) {
    widgets.push_back(&widget);
    widget.OnRegistered(*this);
}

void UIBase::UnregisterWidget(IUIWidget& widget) {
    const auto found = std::find(widgets.begin(), widgets.end(), &widget);
    if (found == widgets.end()) {
        return;
    }
    // Erased first, so the widget is no longer listed when its own hook runs.
    widgets.erase(found);
    widget.OnUnregistered(*this);
}

} // namespace Tolv::UISystem

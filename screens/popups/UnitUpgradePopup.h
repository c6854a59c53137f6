#pragma once
// The unit upgrade popup ("unit_upgrade_popup"): a card for every unit kind of the configuration
// data, owned or not, in configuration order. While a tutorial flow runs the list stays at its
// top and cannot be scrolled; the end of the flow frees it.

#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/services/ITutorialService.h"
#include "ui_framework/binders/UIListBinder.h"
#include "ui_framework/binding/ViewModelProperties.h"
#include "ui_framework/frames/UIPopup.h"

class UnitUpgradePopup final : public Tolv::UISystem::UIPopup<> {
public:
    // Set in the layout.
    Engine::Handle<Engine::Ui::ScrollRect> scrollView;

    UnitUpgradePopup() = default;
    UnitUpgradePopup(const UnitUpgradePopup& other)
        : UIPopup(other)
        , scrollView(other.scrollView) {}

    /// The configuration ids of the units, as the list binder reads them.
    Tolv::UISystem::Binding::BoundList Units() const;
    const std::vector<std::string>& UnitIds() const { return units; }

    void TutorialOnFlowStarted(const ITutorialService& sender, const FlowEventArgs& e);
    void TutorialOnFlowEnded(const ITutorialService& sender, const FlowEventArgs& e);

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(UnitUpgradePopup, UIPopup, TOLV_VIEW_MODEL_PROPERTY(Units))

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;
    void OnDestroyed() override;

private:
    void SetScrollable(bool scrollable);

    std::vector<std::string> units;
    Engine::Subscription flowStarted;
    Engine::Subscription flowEnded;
};

/*
 * Fills the list of unit kinds and decides whether it may be scrolled. Each show rebuilds the ids,
 * applies the tutorial's present state and then subscribes to its events, which keep the lock up
 * to date while the popup is open. The subscriptions end when the popup has disappeared or is
 * destroyed.
 */
#include "screens/popups/UnitUpgradePopup.h"

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

// Builds a new list from the stored ids at each call, so a change of `units` reaches the layout
// only after a notification.
Tolv::UISystem::Binding::BoundList UnitUpgradePopup::Units() const {
    return Tolv::UISystem::Binding::BoundList(units.begin(), units.end());
}

// Switches vertical scrolling only; a layout without a scroll view is accepted.
void UnitUpgradePopup::SetScrollable(bool scrollable) {
    if (Engine::Ui::ScrollRect* scroll = scrollView.Get()) {
        scroll->vertical = scrollable;
    }
}

void UnitUpgradePopup::OnBeforeAppear() {
    units.clear();
    for (const ConfigEntity* entry : ConfigManager::GetConfig(ConfigMatcher::UnitConfig())) {
        // An entry without an id could not be looked up by its card, so it is left out.
        if (entry->hasUniqueId()) {
            units.push_back(entry->uniqueId().id);
        }
    }
    OnPropertyChanged("Units");

    ITutorialService* tutorial = GameplayServices::Tutorial();
    // A flow counts as running only when its id is present and not empty. Without a tutorial
    // service the list scrolls freely.
    const bool inFlow = tutorial != nullptr && tutorial->CurrentFlowId().has_value() &&
                        !tutorial->CurrentFlowId()->empty();
    SetScrollable(!inFlow);
    if (inFlow) {
        if (Engine::Ui::ScrollRect* scroll = scrollView.Get()) {
            // Stops the movement left from an earlier drag first, as it could carry the content
            // away from the top again.
            scroll->StopMovement();
            Engine::SceneObject* content = scroll->content.Get();
            if (Engine::RectTransform* rect =
                    content != nullptr ? content->GetRectTransform() : nullptr) {
                rect->anchoredPosition = {0.0f, 0.0f};
            }
        }
    }

    // One subscription per event: a show that interrupts a disappear replaces, never adds.
    flowStarted.Reset();
    flowEnded.Reset();
    if (tutorial != nullptr) {
        flowStarted = tutorial->FlowStarted.Subscribe(
            [this](const ITutorialService& sender, const FlowEventArgs& e) {
                TutorialOnFlowStarted(sender, e);
            });
        flowEnded = tutorial->FlowEnded.Subscribe(
            [this](const ITutorialService& sender, const FlowEventArgs& e) {
                TutorialOnFlowEnded(sender, e);
            });
    }
}

// A hidden popup needs no events: the next show reads the tutorial's state afresh.
void UnitUpgradePopup::OnAfterDisappear() {
    flowStarted.Reset();
    flowEnded.Reset();
}

// Covers a popup destroyed while still shown, when OnAfterDisappear may not have run; the
// callbacks hold `this`.
void UnitUpgradePopup::OnDestroyed() {
    flowStarted.Reset();
    flowEnded.Reset();
}

// Locks the list where it stands; the return to the top belongs to OnBeforeAppear.
void UnitUpgradePopup::TutorialOnFlowStarted(const ITutorialService& /*sender*/,
                                             const FlowEventArgs& /*e*/) {
    SetScrollable(false);
}

void UnitUpgradePopup::TutorialOnFlowEnded(const ITutorialService& /*sender*/,
                                           const FlowEventArgs& /*e*/) {
    SetScrollable(true);
}

void UnitUpgradePopup::RegisterType() {
    auto builder =
        Engine::ComponentRegistry::Instance().Register<UnitUpgradePopup>("UnitUpgradePopup");
    RegisterFrameFields(builder);
    Engine::ComponentMethods::Instance().Register<UnitUpgradePopup>("Close",
                                                                    &UnitUpgradePopup::Close);
    builder.Reference("scrollView", &UnitUpgradePopup::scrollView);
}

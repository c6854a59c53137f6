#pragma once
// The actions that wait on the screens: a popup until it closes, and flights until they arrive.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/action_queue/AbstractAction.h"
#include "engine/core/Subscription.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/layers/UIControlModule.h"

/// Shows a popup and completes when a popup of that id closes (whoever opened it); an id that no
/// popup has completes at once with a warning.
class ShowPopupAction final : public AbstractAction {
public:
    ShowPopupAction(Tolv::UISystem::UIControlModule& controlModule, std::string id,
                    Tolv::UISystem::PropertiesUpdate update = {})
        : control(controlModule)
        , popupId(std::move(id))
        , propertiesUpdate(std::move(update)) {}
    void Start() override;
    void End() override { closeSubscription = Engine::Subscription(); }

private:
    Tolv::UISystem::UIControlModule& control;
    std::string popupId;
    Tolv::UISystem::PropertiesUpdate propertiesUpdate;
    Engine::Subscription closeSubscription;
};

/// Flies up to 20 objects made by `data` and completes when every one has reached its target (or
/// ended without arriving); with nothing to fly it completes as soon as it starts.
class CreateFlyingObjectAction final : public AbstractAction {
public:
    struct Constants {
        static constexpr int MAX_FLIGHTS = 20;
    };

    CreateFlyingObjectAction(Tolv::UISystem::FlyingObjectModule& flyingObjectModule,
                             std::function<Tolv::UISystem::FlyingObjectModule::Request()> makeData,
                             int flights)
        : module(flyingObjectModule)
        , data(std::move(makeData))
        , amount(flights) {}
    void Create() override;
    void Start() override;
    void End() override {
        reachedSubscription = Engine::Subscription();
        destroyedSubscription = Engine::Subscription();
    }

private:
    Tolv::UISystem::FlyingObjectModule& module;
    std::function<Tolv::UISystem::FlyingObjectModule::Request()> data;
    int amount;
    std::vector<Tolv::UISystem::FlyingObjectModule::Request> flying;
    Engine::Subscription reachedSubscription;
    Engine::Subscription destroyedSubscription;
};

/// Switches the base panels to the set stored at a resource path ("PanelBases/Town").
class SetBasePanelsAction final : public AbstractAction {
public:
    SetBasePanelsAction(std::string panelSetPath, bool showImmediately)
        : id(std::move(panelSetPath))
        , show(showImmediately) {}
    void Start() override;

private:
    std::string id;
    bool show;
};

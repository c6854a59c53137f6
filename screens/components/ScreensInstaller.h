#pragma once
// Sits in the UI scene: puts the game's panels (templates by resource path) under the control
// module's panel layer, registered there whether the module has started already or not, with the
// flight targets they hold registered with the flying-object module.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/layers/UIControlModule.h"

class ScreensInstaller final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr const char* CURRENCY_PANEL = "Prefabs/UI/Panels/CurrencyPanel";
        static constexpr const char* BOTTOM_PANEL = "Prefabs/UI/Panels/BottomPanel";
        static constexpr const char* QUESTS_PANEL = "Prefabs/UI/Panels/QuestsPanel";
    };

    Engine::Handle<Tolv::UISystem::UIControlModule> control;
    Engine::Handle<Tolv::UISystem::FlyingObjectModule> flying;
    std::vector<std::string> panelTemplates{Constants::QUESTS_PANEL, Constants::CURRENCY_PANEL,
                                            Constants::BOTTOM_PANEL};

    ScreensInstaller() = default;
    ScreensInstaller(const ScreensInstaller& other)
        : Component(other)
        , control(other.control)
        , flying(other.flying)
        , panelTemplates(other.panelTemplates) {}

    /// Instantiates the panel templates under the module's panel layer; a template that does
    /// not load is logged and left out. Their flight targets join `flying` when given.
    static void Install(Tolv::UISystem::UIControlModule& control,
                        const std::vector<std::string>& templates,
                        Tolv::UISystem::FlyingObjectModule* flying = nullptr);

    static void RegisterType();

protected:
    void OnCreated() override;
};

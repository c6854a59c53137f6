#pragma once
// Sits in the UI scene: puts the game's popups (templates by resource path) under the control
// module's popup layer, each under the parent of its default record's priority (Default or Top),
// registered there whether the module has started already or not.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "ui_framework/layers/UIControlModule.h"

class PopupsInstaller final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr const char* GENERIC_POPUP = "Prefabs/UI/Popups/GenericPopup";
        static constexpr const char* DIALOGUE_POPUP = "Prefabs/UI/Popups/DialoguePopup";
        static constexpr const char* LEVEL_UP_POPUP = "Prefabs/UI/Popups/LevelUpPopup";
        static constexpr const char* HERO_INFO_POPUP = "Prefabs/UI/Popups/HeroInfoPopup";
        static constexpr const char* HERO_PACK_POPUP = "Prefabs/UI/Popups/HeroPackPopup";
        static constexpr const char* UNIT_UPGRADE_POPUP = "Prefabs/UI/Popups/UnitUpgradePopup";
        static constexpr const char* WAREHOUSE_POPUP = "Prefabs/UI/Popups/WarehousePopup";
        static constexpr const char* SHOP_POPUP = "Prefabs/UI/Popups/ShopPopup";
        static constexpr const char* REWARD_POPUP = "Prefabs/UI/Popups/RewardPopup";
        static constexpr const char* SETTINGS_POPUP = "Prefabs/UI/Popups/SettingsPopup";
        /// The screen ids of the two unit popups, which have no shortcut.
        static constexpr const char* HERO_INFO_POPUP_ID = "hero_info_popup";
        static constexpr const char* HERO_PACK_POPUP_ID = "hero_pack_popup";
    };

    Engine::Handle<Tolv::UISystem::UIControlModule> control;
    std::vector<std::string> popupTemplates{
        Constants::GENERIC_POPUP,   Constants::DIALOGUE_POPUP,  Constants::LEVEL_UP_POPUP,
        Constants::HERO_INFO_POPUP, Constants::HERO_PACK_POPUP, Constants::UNIT_UPGRADE_POPUP,
        Constants::WAREHOUSE_POPUP, Constants::SETTINGS_POPUP,  Constants::SHOP_POPUP,
        Constants::REWARD_POPUP};

    PopupsInstaller() = default;
    PopupsInstaller(const PopupsInstaller& other)
        : Component(other)
        , control(other.control)
        , popupTemplates(other.popupTemplates) {}

    /// Instantiates the popup templates under the module's popup layer; a template that does
    /// not load, or holds no popup frame, is logged and left out.
    static void Install(Tolv::UISystem::UIControlModule& control,
                        const std::vector<std::string>& templates);

    static void RegisterType();

protected:
    void OnCreated() override;
};

/*
 * Holds one constant per screen, built from the screen's id and typed by the record that the
 * screen takes, in one group for panels and one for popups. The classes cannot be instantiated and
 * serve only to qualify the names, as in `UIViews::Popup::Shop`. Code that opens a screen goes
 * through its constant; the shop also has a helper that fills in its record on the way.
 */
#pragma once
// The game's screen ids, each with the typed shortcut that shows it with its record. Panel sets
// and the action queue address the same screens by these ids.

#include <memory>
#include <string>

#include "screens/records/BottomPanelProperties.h"
#include "screens/records/CurrencyPanelProperties.h"
#include "screens/records/DialoguePopupProperties.h"
#include "screens/records/GenericPopupProperties.h"
#include "screens/records/RewardPopupProperties.h"
#include "screens/records/ShopPopupProperties.h"
#include "ui_framework/frames/UIProperties.h"
#include "ui_framework/layers/UIShortcuts.h"

class UIViews {
public:
    UIViews() = delete;

    class Panel {
    public:
        Panel() = delete;
        // `static inline` lets the constants be defined in the header while the whole program
        // shares one object of each.
        static inline const Tolv::UISystem::UIPanelShortcut<CurrencyPanelProperties> Currency{
            "currency_panel"};
        static inline const Tolv::UISystem::UIPanelShortcut<BottomPanelProperties> Bottom{
            "bottom_panel"};
        static inline const Tolv::UISystem::UIPanelShortcut<Tolv::UISystem::UIPanelProperties>
            Quests{"quests_panel"};
    };

    class Popup {
    public:
        Popup() = delete;
        static inline const Tolv::UISystem::UIPopupShortcut<GenericPopupProperties> Generic{
            "generic_popup"};
        // A popup without a record type of its own uses the framework's base properties.
        static inline const Tolv::UISystem::UIPopupShortcut<Tolv::UISystem::UIPopupProperties>
            Settings{"settings_popup"};
        static inline const Tolv::UISystem::UIPopupShortcut<ShopPopupProperties> Shop{"shop_popup"};
        static inline const Tolv::UISystem::UIPopupShortcut<DialoguePopupProperties> Dialogue{
            "dialogue_popup"};
        static inline const Tolv::UISystem::UIPopupShortcut<Tolv::UISystem::UIPopupProperties>
            Warehouse{"warehouse_popup"};
        static inline const Tolv::UISystem::UIPopupShortcut<RewardPopupProperties> Reward{
            "reward_popup"};
        static inline const Tolv::UISystem::UIPopupShortcut<Tolv::UISystem::UIPopupProperties>
            UnitUpgrade{"unit_upgrade_popup"};
        static inline const Tolv::UISystem::UIPopupShortcut<Tolv::UISystem::UIPopupProperties>
            LevelUp{"level_up_popup"};

        /// Shows the shop with the place it was opened from ("currency_icon").
        static void ShowShopFrom(const std::string& source) {
            // The lambda keeps its own copy of `source`, so it stays valid even if it runs after
            // this call has returned. It edits the record in place and hands the same one back; a
            // null record passes through untouched.
            Shop.Show([source](std::shared_ptr<ShopPopupProperties> record) {
                if (record) {
                    record->source = source;
                }
                return record;
            });
        }
    };
};

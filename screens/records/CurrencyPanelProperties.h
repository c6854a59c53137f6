#pragma once
// The record of the currency bar: which counters it shows (flags) and whether its buttons take
// taps.

#include "ui_framework/frames/UIProperties.h"

/// Flags of the counters of the currency bar, stored as an int.
enum class Currency : int {
    Gem = 1,
    Gold = 2,
    Meat = 4,
    Key = 8,
    Level = 16,
};

struct CurrencyPanelProperties : Tolv::UISystem::UIPanelProperties {
    class Constants {
    public:
        /// Gem, Gold, Meat and Level.
        static constexpr int DEFAULT_CURRENCIES = 23;
    };

    TOLV_UI_PROPERTIES(CurrencyPanelProperties, UIPanelProperties,
                       (int, currencies, Constants::DEFAULT_CURRENCIES),
                       (bool, isButtonsInteractable, true))
};

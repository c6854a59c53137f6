/*
 * Shows or hides the level and gold counters according to a set of bit flags, and opens the shop
 * and settings popups through methods registered by name.
 */
#include "screens/currency_panel/CurrencyPanel.h"

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/ids/UIViews.h"

void CurrencyPanel::OnPropertiesSet() {
    // A panel shown without a record falls back to the default flags.
    const int flags = Properties() ? Properties()->currencies
                                   : CurrencyPanelProperties::Constants::DEFAULT_CURRENCIES;
    if (Engine::SceneObject* node = level.Get()) {
        // IsEnabled needs every bit asked for: with flags 5, a counter of bit 4 is shown (4 & ~5
        // is 0), while one of bit 2 is hidden.
        node->SetActive(IsEnabled(flags, static_cast<int>(Currency::Level)));
    }
    if (Engine::SceneObject* node = gold.Get()) {
        node->SetActive(IsEnabled(flags, static_cast<int>(Currency::Gold)));
    }
}

void CurrencyPanel::OpenShop() {
    UIViews::Popup::ShowShopFrom(ShopPopupProperties::Constants::CURRENCY_ICON_SOURCE);
}

void CurrencyPanel::OpenSettings() {
    UIViews::Popup::Settings.Show();
}

void CurrencyPanel::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<CurrencyPanel>("CurrencyPanel");
    RegisterFrameFields(builder);
    builder.Reference("level", &CurrencyPanel::level).Reference("gold", &CurrencyPanel::gold);
    Engine::ComponentMethods::Instance().Register<CurrencyPanel>("OpenShop",
                                                                 &CurrencyPanel::OpenShop);
    Engine::ComponentMethods::Instance().Register<CurrencyPanel>("OpenSettings",
                                                                 &CurrencyPanel::OpenSettings);
}

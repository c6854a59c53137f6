#pragma once
// The shop popup ("shop_popup"): the shop products and running timed offers (listed by its
// ShopViewModel). It keeps the shop metrics of the player: each appearance raises the open index
// and restarts the duration and the chosen item, records where the shop was opened from and
// reports the funnel step "shop_open"; the duration grows by the scaled frame time while shown.

#include "screens/records/ShopPopupProperties.h"
#include "ui_framework/frames/UIPopup.h"

class ShopPopup final : public Tolv::UISystem::UIPopup<ShopPopupProperties> {
public:
    ShopPopup() = default;
    ShopPopup(const ShopPopup& other) : UIPopup(other) {}

    static void RegisterType();

protected:
    void OnBeforeAppear() override;
    void OnAfterAppear() override;
    void OnUpdate() override;
};

#pragma once
// The unit pack popup ("hero_pack_popup"): shows the pack its record names; the layout binds
// "Properties.packId".

#include "screens/records/HeroPackPopupProperties.h"
#include "ui_framework/frames/UIPopup.h"

class HeroPackPopup final : public Tolv::UISystem::UIPopup<HeroPackPopupProperties> {
public:
    HeroPackPopup() = default;
    HeroPackPopup(const HeroPackPopup& other) : UIPopup(other) {}

    static void RegisterType();
};

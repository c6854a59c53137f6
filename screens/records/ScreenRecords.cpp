/*
 * Fills the properties type registry with the popup and panel records, each under a string equal
 * to its struct's name.
 */
#include "screens/records/ScreenRecords.h"

#include "screens/records/BottomPanelProperties.h"
#include "screens/records/CurrencyPanelProperties.h"
#include "screens/records/DialoguePopupProperties.h"
#include "screens/records/GenericPopupProperties.h"
#include "screens/records/HeroInfoPopupProperties.h"
#include "screens/records/HeroPackPopupProperties.h"
#include "screens/records/RewardPopupProperties.h"
#include "screens/records/ShopPopupProperties.h"

using Tolv::UISystem::UIPropertiesTypes;

// Must run before a record is looked up by name. The strings are separate from the C++ names:
// renaming a struct does not change its key, while changing a string breaks data that still uses
// the old one.
void ScreenRecords::Register() {
    UIPropertiesTypes::Register<CurrencyPanelProperties>("CurrencyPanelProperties");
    UIPropertiesTypes::Register<BottomPanelProperties>("BottomPanelProperties");
    UIPropertiesTypes::Register<ShopPopupProperties>("ShopPopupProperties");
    UIPropertiesTypes::Register<GenericPopupProperties>("GenericPopupProperties");
    UIPropertiesTypes::Register<DialoguePopupProperties>("DialoguePopupProperties");
    UIPropertiesTypes::Register<RewardPopupProperties>("RewardPopupProperties");
    UIPropertiesTypes::Register<HeroInfoPopupProperties>("HeroInfoPopupProperties");
    UIPropertiesTypes::Register<HeroPackPopupProperties>("HeroPackPopupProperties");
}

/*
 * Fills the engine's component and method registries with what the screens are built from, so that
 * scene data can refer to types, fields and methods by text. Register is the single entry: it
 * calls the registration functions of the framework, records, panels, popups and flying objects in
 * turn, then adds the gameplay view models through a local template helper. The calls pass nothing
 * to one another; the registries are singletons reached through Instance(). The text names are
 * keys, so a name changed here must change in the data too.
 */
#include "screens/components/ScreenComponents.h"

#include <functional>

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "gameplay/order/OrderRequirementViewModel.h"
#include "gameplay/order/QuestViewModel.h"
#include "gameplay/player_level/PlayerLevelViewModel.h"
#include "gameplay/unit_upgrade/UnitViewModel.h"
#include "screens/bottom_panel/BottomPanel.h"
#include "screens/components/PopupsInstaller.h"
#include "screens/components/ScreensInstaller.h"
#include "screens/currency_panel/CurrencyPanel.h"
#include "screens/currency_view_model/CurrencyViewModel.h"
#include "screens/flying_objects/BezierFlyingObject.h"
#include "screens/flying_objects/BoardFlyingObject.h"
#include "screens/flying_objects/CurrencyFlyingObject.h"
#include "screens/flying_objects/CurvedFlyingObject.h"
#include "screens/flying_objects/FlyingObjectTest.h"
#include "screens/flying_objects/ImprovedFlyingTextObject.h"
#include "screens/flying_objects/NewAreaTextFlyingObject.h"
#include "screens/flying_objects/RemainingMoveFlyingObject.h"
#include "screens/flying_objects/StarFlyingObject.h"
#include "screens/popups/DialoguePopup.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/HeroInfoPopup.h"
#include "screens/popups/HeroPackPopup.h"
#include "screens/popups/LevelUpPopup.h"
#include "screens/popups/SettingsPopup.h"
#include "screens/popups/UnitUpgradePopup.h"
#include "screens/popups/WarehousePopup.h"
#include "screens/preview/ObjectPreview.h"
#include "screens/quests_panel/OrderRequirementList.h"
#include "screens/quests_panel/QuestsPanel.h"
#include "screens/quests_panel/UIOrderAnimation.h"
#include "screens/records/ScreenRecords.h"
#include "screens/reward/HeroUnlockReward.h"
#include "screens/reward/RewardChestAnimation.h"
#include "screens/reward/RewardPopup.h"
#include "screens/reward/RewardViewModel.h"
#include "screens/reward/UIRewardNode.h"
#include "screens/shop/IAPViewModel.h"
#include "screens/shop/ShopPopup.h"
#include "screens/shop/ShopViewModel.h"
#include "screens/shop/TimedOfferViewModel.h"
#include "screens/shop/UIShopNode.h"
#include "screens/widgets/WidgetComponents.h"
#include "ui_framework/binders/BinderComponents.h"
#include "ui_framework/controls/UIAnimatedProgressBar.h"
#include "ui_framework/controls/UIButton.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/layers/UISystemComponents.h"

namespace {

using Tolv::UISystem::Binding::ViewModelInitializationMode;

// The view models of gameplay that the screens' templates hold, with their initialisation mode.
template <class T>
Engine::ComponentRegistry::Builder<T> RegisterViewModel(const std::string& name) {
    // The name is passed in because it is the key the type is filed under and cannot be derived
    // from T. T must have an initializationMode member, or the setter below does not compile.
    auto builder = Engine::ComponentRegistry::Instance().Register<T>(name);
    // A setter function takes the place of the usual member pointer because the data holds the
    // mode as a whole number, and C++ does not turn an int into an enum without a cast.
    builder.Field(
        "initializationMode",
        std::function<void(T&, const Engine::Json&)>([](T& viewModel, const Engine::Json& value) {
            // The number is cast as it stands: a 1 in the data becomes the enumerator whose value
            // is 1. Renumbering the enum would therefore change what existing data means.
            viewModel.initializationMode =
                static_cast<ViewModelInitializationMode>(value.get<int>());
        }));
    // Handing the builder back lets the caller add fields of its own type to the same
    // registration, as QuestViewModel does with collectPoint.
    return builder;
}

// These view models are registered from here through the shared helper, so each gets the
// initialisation mode in the same way; two of them also get a method that can be called by name.
void RegisterGameplayViewModels() {
    RegisterViewModel<QuestViewModel>("QuestViewModel")
        .Reference("collectPoint", &QuestViewModel::collectPoint);
    // Methods are kept in a registry of their own, apart from the fields, so this call is needed
    // besides the builder's.
    Engine::ComponentMethods::Instance().Register<QuestViewModel>("Collect",
                                                                  &QuestViewModel::Collect);
    RegisterViewModel<OrderRequirementViewModel>("OrderRequirementViewModel");
    RegisterViewModel<PlayerLevelViewModel>("PlayerLevelViewModel");
    RegisterViewModel<UnitViewModel>("UnitViewModel");
    Engine::ComponentMethods::Instance().Register<UnitViewModel>("Upgrade",
                                                                 &UnitViewModel::Upgrade);
}

} // namespace

// Must run before any scene or template that uses these types is read, as their names are unknown
// to the registry until then. Registration is explicit, so a new screen component needs its own
// call in this list.
void ScreenComponents::Register() {
    Tolv::UISystem::UISystemComponents::Register();
    Tolv::UISystem::Binding::BinderComponents::Register();
    Tolv::UISystem::FlyingObjectModule::RegisterType();
    Tolv::UISystem::UIButton::RegisterType();
    Tolv::UISystem::UIAnimatedProgressBar::RegisterType();
    ScreenRecords::Register();
    CurrencyPanel::RegisterType();
    BottomPanel::RegisterType();
    QuestsPanel::RegisterType();
    GenericPopup::RegisterType();
    DialoguePopup::RegisterType();
    LevelUpPopup::RegisterType();
    HeroInfoPopup::RegisterType();
    HeroPackPopup::RegisterType();
    UnitUpgradePopup::RegisterType();
    WarehousePopup::RegisterType();
    ShopPopup::RegisterType();
    ShopViewModel::RegisterType();
    IAPViewModel::RegisterType();
    TimedOfferViewModel::RegisterType();
    UIShopNode::RegisterType();
    RewardPopup::RegisterType();
    RewardViewModel::RegisterType();
    RewardChestAnimation::RegisterType();
    HeroUnlockReward::RegisterType();
    UIRewardNode::RegisterType();
    SettingsPopup::RegisterType();
    UIOrderAnimation::RegisterType();
    OrderRequirementList::RegisterType();
    CurrencyViewModel::RegisterType();
    CurrencyFlyingObject::RegisterType();
    ObjectPreview::RegisterType();
    WidgetComponents::Register();
    BoardFlyingObject::RegisterType();
    BezierFlyingObject::RegisterType();
    CurvedFlyingObject::RegisterType();
    StarFlyingObject::RegisterType();
    RemainingMoveFlyingObject::RegisterType();
    ImprovedFlyingTextObject::RegisterType();
    NewAreaTextFlyingObject::RegisterType();
    // A developer's tool: no shipped scene holds one, but a developer may add it to any scene.
    FlyingObjectTest::RegisterType();
    // This installer is itself read from scene data and instantiates panel templates as soon as it
    // is created, so the panel types above must be registered by then as well.
    ScreensInstaller::RegisterType();
    PopupsInstaller::RegisterType();
    RegisterGameplayViewModels();
}

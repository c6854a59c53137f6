#include "screens/components/ScreenComponents.h"

#include <functional>

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentRegistry.h"
#include "gameplay/order/QuestViewModel.h"
#include "gameplay/player_level/PlayerLevelViewModel.h"
#include "screens/bottom_panel/BottomPanel.h"
#include "screens/currency_panel/CurrencyPanel.h"
#include "screens/currency_view_model/CurrencyViewModel.h"
#include "screens/flying_objects/BoardFlyingObject.h"
#include "screens/flying_objects/CurrencyFlyingObject.h"
#include "screens/quests_panel/QuestsPanel.h"
#include "screens/quests_panel/UIOrderAnimation.h"
#include "screens/records/ScreenRecords.h"
#include "ui_framework/binders/BinderComponents.h"
#include "ui_framework/controls/UIAnimatedProgressBar.h"
#include "ui_framework/controls/UIButton.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/layers/UISystemComponents.h"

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
    UIOrderAnimation::RegisterType();
    CurrencyViewModel::RegisterType();
    CurrencyFlyingObject::RegisterType();
    BoardFlyingObject::RegisterType();
    auto& registry = Engine::ComponentRegistry::Instance();
    if (registry.Find("QuestViewModel") == nullptr) {
        registry.Register<QuestViewModel>("QuestViewModel")
            .Reference("collectPoint", &QuestViewModel::collectPoint)
            .Field("initializationMode",
                   std::function<void(QuestViewModel&, const Engine::Json&)>(
                       [](QuestViewModel& viewModel, const Engine::Json& value) {
                           viewModel.initializationMode =
                               static_cast<Tolv::UISystem::Binding::ViewModelInitializationMode>(
                                   value.get<int>());
                       }));
    }
    if (registry.Find("PlayerLevelViewModel") == nullptr) {
        registry.Register<PlayerLevelViewModel>("PlayerLevelViewModel");
    }
}

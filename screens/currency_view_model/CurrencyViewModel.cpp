/*
 * Keeps the texts and icon of one currency counter in step with the currency's Meta entity and
 * with the coins in flight. Initialize finds the entity, subscribes to the flying-object module
 * and the entity's listeners, and pushes the current values through the same handlers that later
 * changes use. Both an amount change and a flight event end in OnCurrency, which subtracts what
 * Flying adds up. Each handler stores its values first and then announces them by property name.
 * Destroy undoes the subscriptions.
 */
#include "screens/currency_view_model/CurrencyViewModel.h"

#include <algorithm>
#include <functional>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/debug/Dbg.h"
#include "framework/time/TimeHelper.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/flying_objects/CurrencyFlyingObjectData.h"
#include "screens/helpers/SpriteLoader.h"
#include "screens/helpers/UIHelper.h"
#include "screens/ids/UIViews.h"
#include "ui_framework/manager/UIManager.h"

using namespace DataModel;
using Tolv::Framework::Utils::Dbg;
using Tolv::Framework::Utils::TimeHelper;
using Tolv::UISystem::FlyingObjectEventArgs;
using Tolv::UISystem::FlyingObjectModule;

void CurrencyViewModel::Initialize(const std::any& argument) {
    // The pointer form of any_cast gives null instead of throwing when the argument is empty or of
    // another type, so the currencyId from the scene data then stays. The match is exact: a plain
    // character pointer does not count as a std::string.
    if (const std::string* id = std::any_cast<std::string>(&argument)) {
        currencyId = *id;
    }
    MetaEntity* entity =
        ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), currencyId);
    // Returning here leaves the currency handle empty and nothing subscribed, which Destroy copes
    // with.
    if (entity == nullptr) {
        Dbg::LogWarning("A currency counter's currency has no Meta entity: " + currencyId);
        return;
    }
    // Set before the subscriptions below, because OnFlight reads the owned amount through this
    // handle.
    currency = entity;
    const ConfigEntity* config = ConfigManager::GetConfig(currencyId);
    // Flying looks up flights by this asset, so it has to be known before the first OnCurrency
    // call. A currency without a configuration gets an empty text.
    floatingAsset = config != nullptr && config->hasCurrencyConfig()
                        ? config->currencyConfig().floatingImageAsset
                        : std::string();
    module = Tolv::UISystem::UIManager::GetModule<FlyingObjectModule>();
    if (module != nullptr) {
        // The handlers capture this, so the subscriptions are kept in members and must be reset
        // before the view model goes away.
        created = module->OnFlyingObjectCreated.Subscribe(
            [this](FlyingObjectModule& sender, FlyingObjectEventArgs& e) {
                FlyingObjectManagerOnOnFlyingObjectCreated(sender, e);
            });
        reached = module->OnFlyingObjectReached.Subscribe(
            [this](FlyingObjectModule& sender, FlyingObjectEventArgs& e) {
                FlyingObjectManagerOnOnFlyingObjectReached(sender, e);
            });
    }
    entity->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    // The listener reports later changes; this call by hand fills in the amount as it is now, less
    // coins already in the air.
    OnCurrency(*entity, entity->hasCurrency() ? entity->currency().amount : 0.0);

    spriteText = UIHelper::GetCurrencyRichText(currencyId);
    sprite = config != nullptr && config->hasInfo() ? SpriteLoader::GetSprite(config->info().image)
                                                    : nullptr;
    OnPropertyChanged("SpriteText");
    OnPropertyChanged("Sprite");

    // The listeners below concern recharging and infinite use, and are added just for currencies
    // that recharge. Others keep an empty time text.
    if (!entity->isCurrencyRechargable()) {
        return;
    }
    // Shows the present recharge state at once: the time left if a recharge is running, or the
    // full text if none is.
    if (entity->hasCurrencyRecharge()) {
        OnCurrencyRecharge(*entity, entity->currencyRecharge().current,
                           entity->currencyRecharge().duration);
    } else {
        OnCurrencyRechargeRemoved(*entity);
    }
    entity->AddCurrencyRechargeListener(static_cast<ICurrencyRechargeListener*>(this));
    entity->AddCurrencyRechargeRemovedListener(
        static_cast<ICurrencyRechargeRemovedListener*>(this));
    entity->AddInfiniteCurrencyListener(static_cast<IInfiniteCurrencyListener*>(this));
    entity->AddInfiniteCurrencyRemovedListener(
        static_cast<IInfiniteCurrencyRemovedListener*>(this));
}

void CurrencyViewModel::Destroy() {
    // Flight events are cut off first, so none can reach the view model while the rest is taken
    // down.
    created.Reset();
    reached.Reset();
    module = nullptr;
    // The entity is fetched before the handle is reset, since it is still needed to remove the
    // listeners. It may be gone already, and then there is nothing to remove from.
    MetaEntity* entity = currency.Get();
    currency.Reset();
    if (entity == nullptr) {
        return;
    }
    if (entity->hasCurrencyListener()) {
        entity->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
    }
    // The checks matter because a currency that does not recharge never had these listeners added
    // by Initialize.
    if (entity->hasCurrencyRechargeListener()) {
        entity->RemoveCurrencyRechargeListener(static_cast<ICurrencyRechargeListener*>(this));
    }
    if (entity->hasCurrencyRechargeRemovedListener()) {
        entity->RemoveCurrencyRechargeRemovedListener(
            static_cast<ICurrencyRechargeRemovedListener*>(this));
    }
    if (entity->hasInfiniteCurrencyListener()) {
        entity->RemoveInfiniteCurrencyListener(static_cast<IInfiniteCurrencyListener*>(this));
    }
    if (entity->hasInfiniteCurrencyRemovedListener()) {
        entity->RemoveInfiniteCurrencyRemovedListener(
            static_cast<IInfiniteCurrencyRemovedListener*>(this));
    }
}

double CurrencyViewModel::Flying() const {
    double sum = 0;
    if (module == nullptr) {
        return sum;
    }
    // Several currencies could share one asset, so the coin's own currencyId is compared as well.
    // With three coins of 10 in the list and one of them reached, the sum is 20.
    if (const auto* list = module->GetFlyingObjectsWithId(floatingAsset)) {
        for (const auto& request : *list) {
            const auto* coin = dynamic_cast<const CurrencyFlyingObjectData*>(request.get());
            if (coin != nullptr && coin->currencyId == currencyId && !coin->isReached) {
                sum += coin->currencyAmount;
            }
        }
    }
    return sum;
}

void CurrencyViewModel::OnCurrency(MetaEntity& entity, double owned) {
    const double flying = Flying();
    if (!entity.hasUniqueId() || entity.uniqueId().id != currencyId) {
        return;
    }
    // The owned amount already includes the coins in flight: 100 owned with 30 flying shows 70.
    // The min keeps the counter from exceeding what is owned if the flying sum is negative: with
    // -30 it shows 100, not 130.
    shown = std::min(owned, owned - flying);
    amount = UIHelper::FormatNumber(shown);
    OnPropertyChanged("Amount");
    richTextAmount = UIHelper::FormatCurrency(currencyId, shown);
    OnPropertyChanged("RichTextAmount");
}

void CurrencyViewModel::OnFlight(FlyingObjectEventArgs& e) {
    // The cast gives null for flights that carry other data, such as board objects, and for an
    // event with no data, so those are ignored.
    const auto* coin = dynamic_cast<const CurrencyFlyingObjectData*>(e.data.get());
    if (coin == nullptr || coin->currencyId != currencyId) {
        return;
    }
    if (MetaEntity* entity = currency.Get()) {
        // The owned amount need not have changed; OnCurrency is run again because the flying part
        // may have.
        OnCurrency(*entity, entity->hasCurrency() ? entity->currency().amount : 0.0);
    }
}

void CurrencyViewModel::FlyingObjectManagerOnOnFlyingObjectCreated(FlyingObjectModule& /*sender*/,
                                                                   FlyingObjectEventArgs& e) {
    OnFlight(e);
}

void CurrencyViewModel::FlyingObjectManagerOnOnFlyingObjectReached(FlyingObjectModule& /*sender*/,
                                                                   FlyingObjectEventArgs& e) {
    OnFlight(e);
}

void CurrencyViewModel::OnCurrencyRecharge(MetaEntity& /*entity*/, float current, float duration) {
    // Time left is the whole duration less the part already passed: duration 300 and current 120
    // format 180.
    time = TimeHelper::FormatTime(static_cast<double>(duration) - static_cast<double>(current));
    OnPropertyChanged("Time");
}

void CurrencyViewModel::OnCurrencyRechargeRemoved(MetaEntity& /*entity*/) {
    time = Constants::FULL;
    OnPropertyChanged("Time");
}

void CurrencyViewModel::OnInfiniteCurrency(MetaEntity& /*entity*/, double remainingTime) {
    // The flag and the text are both set before either is announced, so a binding that reads both
    // on the first notice gets a matching pair.
    isInfinite = true;
    infiniteRemainingTime = TimeHelper::FormatTime(remainingTime);
    OnPropertyChanged("IsInfinite");
    OnPropertyChanged("InfiniteRemainingTime");
}

void CurrencyViewModel::OnInfiniteCurrencyRemoved(MetaEntity& /*entity*/) {
    isInfinite = false;
    infiniteRemainingTime = TimeHelper::FormatTime(0);
    OnPropertyChanged("IsInfinite");
    OnPropertyChanged("InfiniteRemainingTime");
}

void CurrencyViewModel::OpenShop() {
    UIViews::Popup::ShowShopFrom(ShopPopupProperties::Constants::CURRENCY_ICON_SOURCE);
}

void CurrencyViewModel::RegisterType() {
    auto builder =
        Engine::ComponentRegistry::Instance().Register<CurrencyViewModel>("CurrencyViewModel");
    // Just the scene data is registered, matching the copy constructor; the displayed values are
    // worked out in Initialize.
    builder.Field("currencyId", &CurrencyViewModel::currencyId)
        .Field("initializationMode",
               std::function<void(CurrencyViewModel&, const Engine::Json&)>(
                   [](CurrencyViewModel& viewModel, const Engine::Json& value) {
                       viewModel.initializationMode =
                           static_cast<Tolv::UISystem::Binding::ViewModelInitializationMode>(
                               value.get<int>());
                   }));
    Engine::ComponentMethods::Instance().Register<CurrencyViewModel>("OpenShop",
                                                                     &CurrencyViewModel::OpenShop);
}

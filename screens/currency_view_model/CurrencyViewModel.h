#pragma once
// One currency counter: the amount (leaving out the coins still flying to the counters, so it
// grows coin by coin as they land), the icon and sprite tag, the time to the next recharge step
// or "Full", and an infinite-use timer's remaining time.

#include <any>
#include <memory>
#include <string>

#include "data_model/generated/listeners/ICurrencyListener.h"
#include "data_model/generated/listeners/ICurrencyRechargeListener.h"
#include "data_model/generated/listeners/ICurrencyRechargeRemovedListener.h"
#include "data_model/generated/listeners/IInfiniteCurrencyListener.h"
#include "data_model/generated/listeners/IInfiniteCurrencyRemovedListener.h"
#include "engine/core/Event.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/render/Sprite.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"

class CurrencyViewModel final : public Tolv::UISystem::Binding::ViewModelBase,
                                public DataModel::ICurrencyListener,
                                public DataModel::ICurrencyRechargeListener,
                                public DataModel::ICurrencyRechargeRemovedListener,
                                public DataModel::IInfiniteCurrencyListener,
                                public DataModel::IInfiniteCurrencyRemovedListener {
public:
    class Constants {
    public:
        static constexpr const char* FULL = "Full";
    };

    /// Scene data: the currency shown (a text initialisation argument replaces it).
    std::string currencyId;

    CurrencyViewModel() = default;
    // A copy (a template instance) takes the scene data only; it subscribes when it starts.
    CurrencyViewModel(const CurrencyViewModel& other)
        : ViewModelBase(other)
        , currencyId(other.currencyId) {}

    std::shared_ptr<Engine::Sprite> Sprite() const { return sprite; }
    std::string SpriteText() const { return spriteText; }
    std::string Amount() const { return amount; }
    std::string RichTextAmount() const { return richTextAmount; }
    std::string Time() const { return time; }
    bool IsInfinite() const { return isInfinite; }
    std::string InfiniteRemainingTime() const { return infiniteRemainingTime; }
    /// The number the counter shows.
    double ShownAmount() const { return shown; }

    void Initialize(const std::any& argument) override;
    void Destroy() override;

    void OnCurrency(DataModel::MetaEntity& entity, double owned) override;
    void OnCurrencyRecharge(DataModel::MetaEntity& entity, float current, float duration) override;
    void OnCurrencyRechargeRemoved(DataModel::MetaEntity& entity) override;
    void OnInfiniteCurrency(DataModel::MetaEntity& entity, double remainingTime) override;
    void OnInfiniteCurrencyRemoved(DataModel::MetaEntity& entity) override;

    void FlyingObjectManagerOnOnFlyingObjectCreated(Tolv::UISystem::FlyingObjectModule& sender,
                                                    Tolv::UISystem::FlyingObjectEventArgs& e);
    void FlyingObjectManagerOnOnFlyingObjectReached(Tolv::UISystem::FlyingObjectModule& sender,
                                                    Tolv::UISystem::FlyingObjectEventArgs& e);

    /// Shows the shop, as opened from a currency icon.
    void OpenShop();

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(CurrencyViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Sprite),
                               TOLV_VIEW_MODEL_PROPERTY(SpriteText),
                               TOLV_VIEW_MODEL_PROPERTY(Amount),
                               TOLV_VIEW_MODEL_PROPERTY(RichTextAmount),
                               TOLV_VIEW_MODEL_PROPERTY(Time), TOLV_VIEW_MODEL_PROPERTY(IsInfinite),
                               TOLV_VIEW_MODEL_PROPERTY(InfiniteRemainingTime))

private:
    void OnFlight(Tolv::UISystem::FlyingObjectEventArgs& e);
    /// The part of the currency still flying to the counters.
    double Flying() const;

    std::shared_ptr<Engine::Sprite> sprite;
    std::string spriteText;
    std::string amount;
    std::string richTextAmount;
    std::string time;
    bool isInfinite = false;
    std::string infiniteRemainingTime;
    double shown = 0;
    std::string floatingAsset;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> currency;
    Tolv::UISystem::FlyingObjectModule* module = nullptr;
    Engine::Subscription created;
    Engine::Subscription reached;
};

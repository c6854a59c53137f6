#pragma once
// One row of the reward popup: the reward's id, name, amount text and sprite. A collectable row
// of a currency makes the coins of its amount (at most 20, together worth the amount) paused,
// so the counters hold the amount back, and releases them towards the counters when collected;
// a row cleared before that ends its paused coins, so no counter is left short.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"
#include "screens/records/RewardData.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"

class RewardViewModel final : public Tolv::UISystem::Binding::ViewModelBase {
public:
    using RewardData = ::RewardData;
    /// What a row is started with: the reward's configuration id and its data.
    using Argument = std::pair<std::string, RewardData>;

    class Constants {
    public:
        static constexpr float MAX_COINS = 20.0f;
        static constexpr float SPREAD = 0.3f;
    };

    /// Scene data: whether the row flies coins.
    bool collectable = true;

    RewardViewModel() {
        initializationMode = Tolv::UISystem::Binding::ViewModelInitializationMode::None;
    }
    // A copy (a template instance) takes the scene data only.
    RewardViewModel(const RewardViewModel& other)
        : ViewModelBase(other)
        , collectable(other.collectable) {}

    std::string Id() const { return id; }
    std::string Name() const { return name; }
    std::string Amount() const { return amount; }
    std::shared_ptr<Engine::Sprite> Sprite() const { return sprite; }
    /// The row's reward, once initialised.
    const std::optional<RewardData>& Data() const { return rewardData; }

    /// `argument`: an Argument; an empty id does nothing.
    void Initialize(const std::any& argument) override;
    /// Ends the coins still paused (a row cleared before it was collected).
    void Destroy() override;
    /// Releases the row's coins from the row's place on the screen.
    void Collect();

    /// The number of coins for an amount: ceil(min(amount, 20)), none for an amount that is not
    /// above 0 or not finite.
    static int CoinCount(double rewardAmount);

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(RewardViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Id),
                               TOLV_VIEW_MODEL_PROPERTY(Name), TOLV_VIEW_MODEL_PROPERTY(Amount),
                               TOLV_VIEW_MODEL_PROPERTY(Sprite))

private:
    void CreateCoins(const std::string& currencyId);

    std::string id;
    std::string name;
    std::string amount;
    std::shared_ptr<Engine::Sprite> sprite;
    std::optional<RewardData> rewardData;
};

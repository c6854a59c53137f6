#pragma once
// Advances every running recharge by the frame time and pays the units it has earned, up to the
// currency's maximum; the remainder of the interval carries over. The recharge changes in place
// and announces itself (a replace) only when a whole second passes or a unit is paid, so its
// listeners run about once per second. Offline time added to `current` is settled in one frame.
//
// A recharge that a save restored with a duration not above zero is removed (one warning per
// currency) instead of being divided by.

#include <string>
#include <unordered_set>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ISystem.h"
#include "gameplay/services/ITimeService.h"

class CurrencyRechargeSystem final : public Engine::Ecs::IInitializeSystem,
                                     public Engine::Ecs::IExecuteSystem {
public:
    // Takes the time service of GameplayServices.
    explicit CurrencyRechargeSystem(Contexts& contexts);
    CurrencyRechargeSystem(Contexts& contexts, ITimeService& timeService);

    void Initialize() override;
    void Execute() override;

private:
    void Advance(MetaEntity& currency, float deltaTime);
    void Drop(MetaEntity& currency, const std::string& reason);

    ConfigContext& configContext;
    MetaContext& metaContext;
    ITimeService& time;
    Engine::Ecs::Group<MetaEntity>* recharges = nullptr;
    std::vector<MetaEntity*> snapshot;
    std::unordered_set<std::string> reportedCurrencies;
};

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

#include "data_model/generated/Contexts.h"
#include "gameplay/services/TimedGroupSystem.h"

class CurrencyRechargeSystem final : public TimedGroupSystem<DataModel::MetaEntity> {
public:
    // Takes the time service of GameplayServices.
    explicit CurrencyRechargeSystem(DataModel::Contexts& contexts);
    CurrencyRechargeSystem(DataModel::Contexts& contexts, ITimeService& timeService);

protected:
    void Advance(DataModel::MetaEntity& currency, float deltaTime) override;

private:
    void Drop(DataModel::MetaEntity& currency, const std::string& reason);

    DataModel::ConfigContext& configContext;
    std::unordered_set<std::string> reportedCurrencies;
};

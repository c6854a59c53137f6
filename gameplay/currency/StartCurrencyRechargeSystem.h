#pragma once
// Starts a currency's recharge when its amount falls below its maximum and stops it when the
// amount reaches it. It reacts to every change of the amount of a rechargeable currency, and when
// the game starts it tests every rechargeable currency once, so that a currency created below its
// maximum (a new player's) recharges without waiting for a change. A running interval is never
// restarted.
//
// A currency whose configuration gives no usable interval (no recharge record, or a duration that
// is not above zero) does not recharge; the system says so in one warning per currency.

#include <string>
#include <unordered_set>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"

class StartCurrencyRechargeSystem final : public Engine::Ecs::ReactiveSystem<DataModel::MetaEntity>,
                                          public Engine::Ecs::IInitializeSystem {
public:
    explicit StartCurrencyRechargeSystem(DataModel::Contexts& contexts);

    void Initialize() override;

protected:
    bool Filter(DataModel::MetaEntity& entity) override;
    void React(std::vector<DataModel::MetaEntity*>& entities) override;

private:
    void StartOrStop(DataModel::MetaEntity& currency);
    void ReportNotRechargeable(const DataModel::MetaEntity& currency, const std::string& reason);

    DataModel::ConfigContext& configContext;
    DataModel::MetaContext& metaContext;
    std::unordered_set<std::string> reportedCurrencies;
};

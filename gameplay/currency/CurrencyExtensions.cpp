/*
 * Reads and changes the amounts and infinite times kept on Meta entities. Each public helper first
 * resolves its currency id to an entity, so an unknown id throws before anything has changed.
 * Changes are written by replacing the component, which lets reactive systems notice them.
 * Analytics comes last and only when report data was given, so a missing handler never undoes a
 * change.
 */
#include "gameplay/currency/CurrencyExtensions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "data_model/generated/ContextsExtensions.h"
#include "framework/debug/Dbg.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

namespace {

constexpr const char* CONSOLE_SOURCE = "console_add";

// The amount as analytics counts it: truncated toward zero and held within 32 bits, so that a
// huge or non-finite amount cannot overflow the conversion.
std::int32_t ReportedAmount(double amount) {
    // NaN fails every ordered comparison, so without this test it would pass both bounds below and
    // reach the cast, where converting it is undefined behaviour.
    if (std::isnan(amount)) {
        return 0;
    }
    const double truncated = std::trunc(amount);
    // The bounds are tested on the double before the cast, and infinities are caught here too: 3e9
    // is reported as 2147483647, while -2.7 was cut to -2 and passes through.
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(truncated);
}

IAnalyticsHandlerService* ReportTarget(const std::string& currencyId) {
    IAnalyticsHandlerService* handler = GameplayServices::AnalyticsHandler();
    if (handler == nullptr) {
        Dbg::LogWarning("No analytics handler is set; the change of " + currencyId +
                        " is not reported");
    }
    return handler;
}

} // namespace

MetaEntity& CurrencyExtensions::GetCurrencyEntity(MetaContext& metaContext,
                                                  const std::string& currencyId) {
    // An entity that has the id but no Currency component counts as missing, so callers can read
    // currency() on the result without testing again.
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(metaContext, currencyId);
    if (entity == nullptr || !entity->hasCurrency()) {
        throw std::invalid_argument("There is no currency \"" + currencyId + "\"");
    }
    return *entity;
}

double CurrencyExtensions::GetCurrency(MetaContext& metaContext, const std::string& currencyId) {
    return GetCurrencyEntity(metaContext, currencyId).currency().amount;
}

void CurrencyExtensions::AddCurrency(MetaContext& metaContext, const std::string& currencyId,
                                     double amount, const std::optional<CurrencyEventData>& data) {
    MetaEntity& currency = GetCurrencyEntity(metaContext, currencyId);
    currency.ReplaceCurrency(currency.currency().amount + amount);
    // The event entity carries the amount added, not the new total: adding 5 to 20 stores 25 on
    // the currency and 5 here.
    metaContext.CreateEntity()->AddCurrencyAdded(currencyId, amount);
    if (data) {
        if (IAnalyticsHandlerService* handler = ReportTarget(currencyId)) {
            handler->SendEconEarnEvent(currencyId, data->type, ReportedAmount(amount),
                                       data->itemId);
        }
    }
}

// A false result means that infinite time covered the cost, not that the player was short:
// spending 15 of 10 still returns true and leaves -5.
bool CurrencyExtensions::SpendCurrency(MetaContext& metaContext, const std::string& currencyId,
                                       double amount,
                                       const std::optional<CurrencyEventData>& data) {
    MetaEntity& currency = GetCurrencyEntity(metaContext, currencyId);
    if (currency.hasInfiniteCurrency()) {
        return false;
    }
    currency.ReplaceCurrency(currency.currency().amount - amount);
    if (data) {
        if (IAnalyticsHandlerService* handler = ReportTarget(currencyId)) {
            handler->SendEconSpendEvent(currencyId, data->type, ReportedAmount(amount),
                                        data->itemId);
        }
    }
    return true;
}

// Overwrites the amount outright: unlike AddCurrency it creates no event entity and sends no
// report.
void CurrencyExtensions::SetCurrency(MetaContext& metaContext, const std::string& currencyId,
                                     double amount) {
    GetCurrencyEntity(metaContext, currencyId).ReplaceCurrency(amount);
}

bool CurrencyExtensions::CanAfford(MetaContext& metaContext, const std::string& currencyId,
                                   double amount) {
    const MetaEntity& currency = GetCurrencyEntity(metaContext, currencyId);
    return currency.hasInfiniteCurrency() || amount <= currency.currency().amount;
}

void CurrencyExtensions::AddInfiniteCurrency(MetaContext& metaContext,
                                             const std::string& currencyId, float time) {
    MetaEntity& currency = GetCurrencyEntity(metaContext, currencyId);
    // The component's presence is what marks infinite time as running, so 30 seconds added to 60
    // remaining gives 90 instead of adding a second component.
    if (currency.hasInfiniteCurrency()) {
        currency.ReplaceInfiniteCurrency(currency.infiniteCurrency().remainingTime + time);
    } else {
        currency.AddInfiniteCurrency(time);
    }
}

void CurrencyExtensions::AddCurrency(const std::string& currencyId, double amount) {
    AddCurrency(Contexts::sharedInstance().meta(), currencyId, amount,
                CurrencyEventData(CONSOLE_SOURCE, currencyId));
}

void CurrencyExtensions::RemoveCurrency(const std::string& currencyId, double amount) {
    SpendCurrency(Contexts::sharedInstance().meta(), currencyId, amount,
                  CurrencyEventData(CONSOLE_SOURCE, currencyId));
}

void CurrencyExtensions::AddInfiniteTimer(const std::string& currencyId, float time) {
    AddInfiniteCurrency(Contexts::sharedInstance().meta(), currencyId, time);
}

std::vector<std::string> CurrencyExtensions::CurrencyIdAutoComplete(const std::string& str) {
    ConfigContext& config = Contexts::sharedInstance().config();
    std::vector<std::string> ids;
    for (ConfigEntity* entry : config.GetGroup(ConfigMatcher::CurrencyConfig()).GetEntities()) {
        // An empty search text is found at position 0 of every id, so it lists all entries that
        // have one.
        if (entry->hasUniqueId() && entry->uniqueId().id.find(str) != std::string::npos) {
            ids.push_back(entry->uniqueId().id);
        }
    }
    return ids;
}

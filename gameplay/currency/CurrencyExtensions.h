#pragma once
// The only way the game reads and changes currency amounts. Every currency is one Meta entity
// whose UniqueId is the currency id; every helper finds it through the Meta context's unique-id
// index. A currency id without such an entity is the caller's fault: the helpers throw
// std::invalid_argument naming the id.
//
// A change that carries CurrencyEventData is reported to analytics through the analytics handler
// of GameplayServices (skipped, with a log line, while none is set).

#include <optional>
#include <string>
#include <vector>

#include "data_model/generated/Meta/MetaContext.h"
#include "gameplay/currency/CurrencyEventData.h"

class CurrencyExtensions {
public:
    CurrencyExtensions() = delete;

    // The currency's Meta entity; throws std::invalid_argument when there is none.
    static DataModel::MetaEntity& GetCurrencyEntity(DataModel::MetaContext& metaContext,
                                                    const std::string& currencyId);

    static double GetCurrency(DataModel::MetaContext& metaContext, const std::string& currencyId);

    // Owned + amount, a currency-added event entity for this frame, and with data an "econ_earn"
    // report of the amount truncated toward zero.
    static void AddCurrency(DataModel::MetaContext& metaContext, const std::string& currencyId,
                            double amount,
                            const std::optional<CurrencyEventData>& data = std::nullopt);

    // False, changing nothing, while the currency runs on infinite time. Otherwise owned - amount
    // with no lower bound (callers test CanAfford first), with data an "econ_spend" report; true.
    static bool SpendCurrency(DataModel::MetaContext& metaContext, const std::string& currencyId,
                              double amount,
                              const std::optional<CurrencyEventData>& data = std::nullopt);

    static void SetCurrency(DataModel::MetaContext& metaContext, const std::string& currencyId,
                            double amount);

    // True while the currency runs on infinite time, else amount <= owned.
    static bool CanAfford(DataModel::MetaContext& metaContext, const std::string& currencyId,
                          double amount);

    // Adds seconds to a running infinite time, or starts one.
    static void AddInfiniteCurrency(DataModel::MetaContext& metaContext,
                                    const std::string& currencyId, float time);

    // Developer-console commands on the shared Meta context (registered with the console under
    // these ids). "add_currency" and "remove_currency" report with type "console_add".
    static constexpr const char* ADD_CURRENCY_COMMAND = "add_currency";
    static constexpr const char* REMOVE_CURRENCY_COMMAND = "remove_currency";
    static constexpr const char* INFINITE_CURRENCY_COMMAND = "infinite_currency";
    // The parameter of the three commands that CurrencyIdAutoComplete completes.
    static constexpr const char* CURRENCY_ID_PARAMETER = "currencyId";

    static void AddCurrency(const std::string& currencyId, double amount);
    static void RemoveCurrency(const std::string& currencyId, double amount);
    static void AddInfiniteTimer(const std::string& currencyId, float time);

    // The ids of the configured currencies (configuration entries with CurrencyConfig) that
    // contain `str` (case-sensitive), in the order of the Config context's group.
    static std::vector<std::string> CurrencyIdAutoComplete(const std::string& str);
};

#pragma once
// "AddCurrency": adds `amount` of `currency` (reported as "econ_earn" with the run's source as
// its type) and records it in the run's return data "currencies"; a sandboxed run only records.

#include <string>

#include "framework/script/AbstractTolvScriptFunction.h"
#include "framework/script/TolvScriptProperty.h"

class AddCurrencyTolvScriptFunction
    : public Tolv::Framework::Utils::TolvScript::AbstractTolvScriptFunction {
public:
    struct Constants {
        static constexpr const char* NAME = "AddCurrency";
        static constexpr const char* RETURN_DATA = "currencies";
    };

    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<std::string> currency;
    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<int> amount;

    Tolv::Framework::Utils::TolvScript::ScriptResult
    Execute(Tolv::Framework::Utils::TolvScript::FunctionData* functionData) override;

    TOLV_FIELDS(AddCurrencyTolvScriptFunction, TOLV_FIELD(currency), TOLV_FIELD(amount))
};

// "AddInfiniteCurrency": makes `currency` free to spend for `time` more seconds and records the
// seconds in the run's return data "infinite_currencies"; a sandboxed run only records.
class AddInfiniteCurrencyInfiniteTolvScriptFunction
    : public Tolv::Framework::Utils::TolvScript::AbstractTolvScriptFunction {
public:
    struct Constants {
        static constexpr const char* NAME = "AddInfiniteCurrency";
        static constexpr const char* RETURN_DATA = "infinite_currencies";
    };

    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<std::string> currency;
    Tolv::Framework::Utils::TolvScript::TolvScriptProperty<float> time;

    Tolv::Framework::Utils::TolvScript::ScriptResult
    Execute(Tolv::Framework::Utils::TolvScript::FunctionData* functionData) override;

    TOLV_FIELDS(AddInfiniteCurrencyInfiniteTolvScriptFunction, TOLV_FIELD(currency),
                TOLV_FIELD(time))
};

/// Registers the reward functions and "CreateTimedOffer" with the script language (once is
/// enough; again changes nothing).
void RegisterRewardScriptFunctions();

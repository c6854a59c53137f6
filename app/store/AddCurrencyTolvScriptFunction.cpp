/*
 * Implements the script functions that grant currency, and registers them by name together with
 * the timed offer function. Both grants follow one path: read the properties, change the Meta
 * context unless the run is sandboxed, add to the run's return data, and return the id with this
 * call's value.
 */
#include "app/store/AddCurrencyTolvScriptFunction.h"

#include <utility>

#include "app/store/CreateTimedOfferTolvScriptFunction.h"
#include "data_model/generated/Contexts.h"
#include "engine/records/OrderedMap.h"
#include "framework/script/TolvScript.h"
#include "gameplay/currency/CurrencyExtensions.h"

using Tolv::Framework::Utils::TolvScript::FunctionData;
using Tolv::Framework::Utils::TolvScript::ScriptResult;

ScriptResult AddCurrencyTolvScriptFunction::Execute(FunctionData* functionData) {
    // A call without function data counts as a real run: it grants, with "unknown" as the source,
    // and records nothing.
    const bool sandboxed = functionData != nullptr && functionData->isSandbox;
    const std::string id = currency.GetValue(functionData);
    const auto value = static_cast<double>(amount.GetValue(functionData));
    if (!sandboxed) {
        const std::string source = functionData != nullptr ? functionData->source : "unknown";
        CurrencyExtensions::AddCurrency(DataModel::Contexts::sharedInstance().meta(), id, value,
                                        CurrencyEventData(source, id));
    }
    // Sums per currency across the run: calls of 50 and 25 for one id leave 75 here, while each
    // call returns only its own amount.
    if (functionData != nullptr) {
        functionData->GetReturnData<Engine::OrderedMap<std::string, double>>(
            Constants::RETURN_DATA)[id] += value;
    }
    return std::pair<std::string, int>(id, static_cast<int>(value));
}

ScriptResult AddInfiniteCurrencyInfiniteTolvScriptFunction::Execute(FunctionData* functionData) {
    const bool sandboxed = functionData != nullptr && functionData->isSandbox;
    const std::string id = currency.GetValue(functionData);
    const float seconds = time.GetValue(functionData);
    if (!sandboxed) {
        CurrencyExtensions::AddInfiniteCurrency(DataModel::Contexts::sharedInstance().meta(), id,
                                                seconds);
    }
    if (functionData != nullptr) {
        // Whoever reads this entry has to ask for the same map type, with float values here and
        // double for plain currency.
        functionData->GetReturnData<Engine::OrderedMap<std::string, float>>(
            Constants::RETURN_DATA)[id] += seconds;
    }
    return std::pair<std::string, float>(id, seconds);
}

void RegisterRewardScriptFunctions() {
    using Tolv::Framework::Utils::TolvScript::TolvScript;
    TolvScript::AddFunction<AddCurrencyTolvScriptFunction>(
        AddCurrencyTolvScriptFunction::Constants::NAME);
    TolvScript::AddFunction<AddInfiniteCurrencyInfiniteTolvScriptFunction>(
        AddInfiniteCurrencyInfiniteTolvScriptFunction::Constants::NAME);
    TolvScript::AddFunction<CreateTimedOfferTolvScriptFunction>(
        CreateTimedOfferTolvScriptFunction::Constants::NAME);
}

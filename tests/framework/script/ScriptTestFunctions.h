#pragma once
// Small script functions for the tests: they echo or record their parameters.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "framework/script/PrintTolvScriptFunction.h"
#include "framework/script/RandomNumberTolvScriptFunction.h"
#include "framework/script/TolvScript.h"
#include "framework/script/TolvScriptProperty.h"
#include "framework/script/WeightedRandomTolvScriptFunction.h"

namespace ScriptTests {

using namespace Tolv::Framework::Utils::TolvScript;

enum class StatKind { Speed = 0, Power = 1 };
TOLV_ENUM_NAMES(StatKind, {StatKind::Speed, "Speed"}, {StatKind::Power, "Power"})

// Returns its text parameter as read.
class EchoFunction : public AbstractTolvScriptFunction {
public:
    TolvScriptProperty<std::string> text;
    ScriptResult Execute(FunctionData* data) override { return text.GetValue(data); }
    TOLV_FIELDS(EchoFunction, TOLV_FIELD(text))
};

// Holds one parameter of each kind; returns the int.
class KindsFunction : public AbstractTolvScriptFunction {
public:
    TolvScriptProperty<int> count;
    TolvScriptProperty<float> duration;
    TolvScriptProperty<std::string> label;
    TolvScriptProperty<StatKind> stat;
    int plain = -1;
    ScriptResult Execute(FunctionData* data) override { return count.GetValue(data); }
    TOLV_FIELDS(KindsFunction, TOLV_FIELD(count), TOLV_FIELD(duration), TOLV_FIELD(label),
                TOLV_FIELD(stat), TOLV_FIELD(plain))
};

// Adds `amount` of `currency` to the run's "currencies" return data and returns the amount.
class AddCurrencyTestFunction : public AbstractTolvScriptFunction {
public:
    TolvScriptProperty<std::string> currency;
    TolvScriptProperty<int> amount;
    ScriptResult Execute(FunctionData* data) override {
        const std::string id = currency.GetValue(data);
        const int value = amount.GetValue(data);
        if (data) {
            data->GetReturnData<std::map<std::string, int>>("currencies")[id] += value;
        }
        return value;
    }
    TOLV_FIELDS(AddCurrencyTestFunction, TOLV_FIELD(currency), TOLV_FIELD(amount))
};

// Registers the built-in functions and the test functions into an empty registry.
inline void RegisterAll() {
    TolvScript::ClearFunctions();
    TolvScript::AddFunction<PrintTolvScriptFunction>("Print");
    TolvScript::AddFunction<RandomNumberTolvScriptFunction>("RandomNumber");
    TolvScript::AddFunction<WeightedRandomTolvScriptFunction>("WeightedRandom");
    TolvScript::AddFunction<AddCurrencyTestFunction>("AddCurrency");
    TolvScript::AddFunction<EchoFunction>("Echo");
    TolvScript::AddFunction<KindsFunction>("Kinds");
}

// A registry holding exactly the functions above for each test.
class ScriptRegistryTest : public testing::Test {
protected:
    void SetUp() override { RegisterAll(); }
    void TearDown() override { TolvScript::ClearFunctions(); }
};

} // namespace ScriptTests

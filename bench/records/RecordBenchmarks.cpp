// Cost of the field-table JSON conventions on a save-record-sized record, and of parsing a
// configuration script with a nested call.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/records/FieldTable.h"
#include "framework/script/RandomNumberTolvScriptFunction.h"
#include "framework/script/TolvScript.h"
#include "framework/script/WeightedRandomTolvScriptFunction.h"

namespace {

// The defaults are the test data: text, numbers, a flag, an empty optional, two engine vectors and
// a list, so one record passes through many kinds of field conversion.
struct UnitRow {
    std::string id = "unit_knight";
    int level = 3;
    float speed = 10.0f;
    double amount = 1234.5;
    std::optional<std::string> skin;
    Engine::Vector3 position{1.5f, -2.25f, 0.0f};
    Engine::Vector2Int cell{4, 7};
    std::vector<double> upgradeCosts{10, 25, 60, 150};
    bool tappable = true;

    // Names all nine members; a new member needs its own entry here to become part of the measured
    // text.
    TOLV_FIELDS(UnitRow, TOLV_FIELD(id), TOLV_FIELD(level), TOLV_FIELD(speed), TOLV_FIELD(amount),
                TOLV_FIELD(skin), TOLV_FIELD(position), TOLV_FIELD(cell), TOLV_FIELD(upgradeCosts),
                TOLV_FIELD(tappable))
};

void WriteRecord(benchmark::State& state) {
    const UnitRow row;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::ToJsonText(row));
    }
}
BENCHMARK(WriteRecord);

void ReadRecord(benchmark::State& state) {
    // The input comes from the writer itself, so both benchmarks work on the same text.
    const std::string text = Engine::ToJsonText(UnitRow{});
    for (auto _ : state) {
        // A fresh row for each pass keeps every read starting from the same state; building its
        // defaults is part of the measured time.
        UnitRow row;
        Engine::FromJsonText(text, row);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(ReadRecord);

void ParseNestedScript(benchmark::State& state) {
    using namespace Tolv::Framework::Utils::TolvScript;
    // Registered once before the loop, so the timing covers parsing alone.
    TolvScript::AddFunction<RandomNumberTolvScriptFunction>("RandomNumber");
    TolvScript::AddFunction<WeightedRandomTolvScriptFunction>("WeightedRandom");
    // The outer call's "min" is itself a call, so the parser must finish the inner one before it
    // reaches "max".
    const std::string text =
        R"(#RandomNumber("min": #RandomNumber("min": 1, "max": 2), "max": 10))";
    for (auto _ : state) {
        benchmark::DoNotOptimize(TolvScript::ParseFunction(text));
    }
}
BENCHMARK(ParseNestedScript);

} // namespace

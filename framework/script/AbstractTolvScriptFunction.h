#pragma once
// The base of every script function. A function's parameters are the fields of its field table
// (TOLV_FIELDS), named as in the scripts; each is a TolvScriptProperty<T> (a literal or a nested
// call) or a plain value read directly from JSON. Register the class by name with
// TolvScript::AddFunction<MyFunction>("MyFunction"); it must be default-constructible.
//
//   class AddCurrencyTolvScriptFunction : public AbstractTolvScriptFunction {
//   public:
//       TolvScriptProperty<std::string> currency;
//       TolvScriptProperty<float> amount;
//       ScriptResult Execute(FunctionData* functionData) override;
//       TOLV_FIELDS(AddCurrencyTolvScriptFunction, TOLV_FIELD(currency), TOLV_FIELD(amount))
//   };

#include <optional>
#include <string>
#include <vector>

#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptResult.h"

namespace Tolv::Framework::Utils::TolvScript {

class TolvScript;
struct FunctionType;

class AbstractTolvScriptFunction {
public:
    virtual ~AbstractTolvScriptFunction() = default;
    AbstractTolvScriptFunction(const AbstractTolvScriptFunction&) = delete;
    AbstractTolvScriptFunction& operator=(const AbstractTolvScriptFunction&) = delete;

    // Runs the function. `functionData` may be null: no seed, no sandbox, nowhere to record
    // return data.
    virtual ScriptResult Execute(FunctionData* functionData) = 0;
    // The results the function can give, for callers that list them without running it; none by
    // default.
    virtual std::optional<std::vector<ScriptResult>> GetAllPossibleResults() {
        return std::nullopt;
    }

    // The class name ("PrintTolvScriptFunction").
    virtual std::string ToString() const;

protected:
    AbstractTolvScriptFunction() = default;

private:
    friend class TolvScript;
    friend struct FunctionType;
    using PopulateFields = void (*)(AbstractTolvScriptFunction& self,
                                    const Engine::Json& parameters);

    // Fills the parameter fields from the JSON object text: members select fields by name, others
    // are ignored, fields no member names keep their values.
    void Populate(const std::string& parameters);

    PopulateFields populateFields = nullptr;
};

} // namespace Tolv::Framework::Utils::TolvScript

#pragma once
// A script parameter that holds either a literal of type T or a nested call whose result is taken
// each time the parameter is read. Used with T = int, float, std::string and enumerations.

#include <memory>
#include <string>
#include <vector>

#include "engine/records/Json.h"
#include "framework/script/AbstractTolvScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptResult.h"
#include "framework/script/TolvScriptException.h"
#include "framework/script/TolvScriptPropertyConverter.h"

namespace Tolv::Framework::Utils::TolvScript {

template <class T>
class TolvScriptProperty {
public:
    // Neither a literal nor a call: reading it fails, as for a parameter the script left out.
    TolvScriptProperty() = default;
    TolvScriptProperty(T literal)
        : value(std::move(literal))
        , hasLiteral(true) {} // NOLINT: a T is a literal property

    // The literal, or the nested call's result: its text form for T = std::string, else exactly
    // a T (InvalidCastException otherwise). The nested call runs anew on every read.
    T GetValue(FunctionData* functionData) const {
        if (!isFunction) {
            if (!hasLiteral) {
                throw TolvScriptException(
                    "Script parameter has no value: the script does not give it");
            }
            return value;
        }
        const ScriptResult result = Nested().Execute(functionData);
        if constexpr (std::is_same_v<T, std::string>) {
            if (!result.HasValue()) {
                throw TolvScriptException("Script parameter has no value: its nested call " +
                                          Nested().ToString() + " gave no result");
            }
            return result.ToString();
        } else {
            return result.template Get<T>();
        }
    }

    // A literal's one value; a nested call's possible results, each exactly a T (no text form);
    // empty when the call lists none.
    std::vector<T> GetAllPossibleValues() const {
        if (!isFunction) {
            if (!hasLiteral) {
                throw TolvScriptException(
                    "Script parameter has no value: the script does not give it");
            }
            return {value};
        }
        std::vector<T> values;
        if (auto results = Nested().GetAllPossibleResults()) {
            for (const auto& result : *results) {
                values.push_back(result.template Get<T>());
            }
        }
        return values;
    }

    // "[Function] <class name>" for a nested call, else the literal's text form.
    std::string ToString() const {
        if (isFunction) {
            return "[Function] " + (function ? function->ToString() : std::string());
        }
        return hasLiteral ? ToScriptText(value) : std::string();
    }

    bool IsFunction() const { return isFunction; }
    bool HasLiteral() const { return hasLiteral; }
    // Whether the script gave this parameter at all.
    bool IsSet() const { return isFunction || hasLiteral; }
    const std::string& FunctionId() const { return functionId; }
    AbstractTolvScriptFunction* Function() const { return function.get(); }

private:
    friend struct Engine::JsonCodec<TolvScriptProperty<T>>;

    AbstractTolvScriptFunction& Nested() const {
        if (!function) {
            throw TolvScriptException("Script parameter refers to \"" + functionId +
                                      "\", which is no nested call");
        }
        return *function;
    }

    T value{};
    bool hasLiteral = false;
    std::unique_ptr<AbstractTolvScriptFunction> function;
    bool isFunction = false;
    std::string functionId;
};

} // namespace Tolv::Framework::Utils::TolvScript

// Reading a property member (writing gives nothing: parsed parameters are never saved).
template <class T>
struct Engine::JsonCodec<Tolv::Framework::Utils::TolvScript::TolvScriptProperty<T>> {
    using Property = Tolv::Framework::Utils::TolvScript::TolvScriptProperty<T>;
    using Converter = Tolv::Framework::Utils::TolvScript::TolvScriptPropertyConverter;

    static Json Write(const Property&) { return Json(nullptr); }

    static void Read(const Json& json, Property& target) {
        if (json.is_null()) {
            return;
        }
        const std::string text = json.is_string() ? json.get<std::string>() : json.dump();
        if (Converter::IsFunctionKey(text)) {
            target.isFunction = true;
            target.functionId = text;
            if (auto nested = Converter::TakeNestedFunction(text)) {
                target.function = std::move(nested);
            }
            return;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            // Numbers and flags given for a text parameter read as their JSON text.
            if (!json.is_string() && !json.is_primitive()) {
                Detail::ThrowWrongKind(json, "a string");
            }
            target.value = text;
        } else {
            FromJson(json, target.value);
        }
        target.hasLiteral = true;
    }
};

#pragma once
// The declarations the console collects when it starts, grouped in code modules as the program
// builds them: commands (with their description and parameter descriptions), properties (a value
// with a getter and a setter), completion sources for a parameter or a property, and quick-access
// buttons. `TolvConsole::Initialize` reads them into its registries in this order.
//
//   TolvConsoleTable table;
//   auto& module = table.AddModule("Tolv.Game");
//   module.Command("add_currency", &CurrencyExtensions::AddCurrency, {"currencyId", "amount"});
//   module.ParameterAutoComplete("add_currency", "currencyId", &CurrencyIdAutoComplete);
//   module.Property("timescale", &Game::Timescale, &Game::SetTimescale);

#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "dev_tools/console/ConsoleValue.h"
#include "framework/formatting/CompositeFormat.h"

namespace Tolv::Dev::Console {

using AutoCompleteFunction = std::function<std::vector<std::string>(const std::string& text)>;
/// Converts one argument text into the value a call takes; false when it does not read.
using ArgumentConverter = std::function<bool(const std::string& text, std::any& value)>;

struct ParameterDeclaration {
    std::string id;
    std::string typeName;
    std::string description;
    ArgumentConverter convert;
};

struct CommandDeclaration {
    std::string id;
    std::string description;
    std::vector<ParameterDeclaration> parameters;
    /// Calls the function with the converted arguments, in parameter order.
    std::function<void(const std::vector<std::any>& arguments)> call;

    CommandDeclaration& Description(std::string text) {
        description = std::move(text);
        return *this;
    }
    /// The description of the parameter named `name` (a wrong name is a programming error).
    CommandDeclaration& Parameter(const std::string& name, std::string text) {
        for (ParameterDeclaration& parameter : parameters) {
            if (parameter.id == name) {
                parameter.description = std::move(text);
                return *this;
            }
        }
        throw std::logic_error("console command '" + id + "' has no parameter '" + name + "'");
    }
};

struct PropertyDeclaration {
    std::string id;
    std::string description;
    std::string typeName;
    ArgumentConverter convert;
    std::function<void(const std::any& value)> set;
    std::function<Framework::Utils::FormatValue()> get;

    PropertyDeclaration& Description(std::string text) {
        description = std::move(text);
        return *this;
    }
};

struct AutoCompleteDeclaration {
    std::string commandId;
    std::string parameterName;
    AutoCompleteFunction function;
};

struct QuickAccessDeclaration {
    /// The function's own name, the button's label.
    std::string functionName;
    std::function<void()> function;
    std::string category = "Default";
    int priority = 0;
};

class TolvConsoleModule {
public:
    explicit TolvConsoleModule(std::string moduleName) : name(std::move(moduleName)) {}

    const std::string& Name() const { return name; }

    /// A command calling `function` with its arguments converted to the function's parameter
    /// types; `parameterNames` names them in order.
    template <class... Args>
    CommandDeclaration& Command(std::string id, void (*function)(Args...),
                                std::vector<std::string> parameterNames = {}) {
        if (parameterNames.size() != sizeof...(Args)) {
            throw std::logic_error("console command '" + id + "' names " +
                                   std::to_string(parameterNames.size()) + " of its " +
                                   std::to_string(sizeof...(Args)) + " parameters");
        }
        CommandDeclaration command;
        command.id = std::move(id);
        AddParameters<std::decay_t<Args>...>(command.parameters, parameterNames);
        command.call = [function](const std::vector<std::any>& arguments) {
            Call(function, arguments, std::index_sequence_for<Args...>{});
        };
        commands.push_back(std::move(command));
        return commands.back();
    }

    /// A property read by `get` and written by `set`; `accept` may refuse values that read.
    template <class T>
    PropertyDeclaration& Property(std::string id, T (*get)(), void (*set)(T),
                                  std::function<bool(const T&)> accept = nullptr) {
        PropertyDeclaration property;
        property.id = std::move(id);
        property.typeName = ConsoleValue<T>::NAME;
        property.convert = [accept](const std::string& text, std::any& value) {
            if (!ConvertArgument<T>(text, value)) {
                return false;
            }
            return !accept || accept(std::any_cast<const T&>(value));
        };
        property.set = [set](const std::any& value) { set(std::any_cast<const T&>(value)); };
        property.get = [get]() { return Framework::Utils::FormatValue(get()); };
        properties.push_back(std::move(property));
        return properties.back();
    }

    void ParameterAutoComplete(std::string commandId, std::string parameterName,
                               AutoCompleteFunction function) {
        autoCompletes.push_back(
            {std::move(commandId), std::move(parameterName), std::move(function)});
    }

    void QuickAccess(std::string functionName, std::function<void()> function,
                     std::string category = "Default", int priority = 0) {
        quickAccesses.push_back(
            {std::move(functionName), std::move(function), std::move(category), priority});
    }

    const std::deque<CommandDeclaration>& Commands() const { return commands; }
    const std::deque<PropertyDeclaration>& Properties() const { return properties; }
    const std::vector<AutoCompleteDeclaration>& AutoCompletes() const { return autoCompletes; }
    const std::vector<QuickAccessDeclaration>& QuickAccesses() const { return quickAccesses; }

private:
    template <class... Ts>
    static void AddParameters(std::vector<ParameterDeclaration>& out,
                              const std::vector<std::string>& names) {
        std::size_t i = 0;
        (out.push_back({names[i++], ConsoleValue<Ts>::NAME, {}, &ConvertArgument<Ts>}), ...);
    }
    template <class... Args, std::size_t... I>
    static void Call(void (*function)(Args...), const std::vector<std::any>& arguments,
                     std::index_sequence<I...>) {
        function(std::any_cast<const std::decay_t<Args>&>(arguments[I])...);
    }

    std::string name;
    // Deques: the references handed out stay valid while more declarations are added.
    std::deque<CommandDeclaration> commands;
    std::deque<PropertyDeclaration> properties;
    std::vector<AutoCompleteDeclaration> autoCompletes;
    std::vector<QuickAccessDeclaration> quickAccesses;
};

class TolvConsoleTable {
public:
    TolvConsoleModule& AddModule(std::string name) {
        modules.emplace_back(std::move(name));
        return modules.back();
    }
    const std::deque<TolvConsoleModule>& Modules() const { return modules; }

private:
    std::deque<TolvConsoleModule> modules;
};

} // namespace Tolv::Dev::Console

#pragma once
// The developer console: commands and properties collected once from a declaration table
// (Initialize), run from a typed line (Execute), with a command history kept in the player
// preferences, completion queries for the line being typed, and quick-access buttons by category.
// The singleton and its log buffer are made on first use, so commands can write to the buffer
// before or without the console being set up; the registries stay empty until Initialize.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dev_tools/console/TolvConsoleLogger.h"
#include "dev_tools/console/TolvConsoleTable.h"
#include "engine/scene/Handle.h"

namespace Tolv::Dev::Console {

class TolvConsoleView;
class TolvConsoleTrigger;

class Parameter {
public:
    std::string id;
    std::string type;
    std::string description;
    ArgumentConverter convert;
    AutoCompleteFunction autoComplete;

    std::vector<std::string> GetAutoComplete(const std::string& text) const;
};

class Command {
public:
    std::string id;
    std::string description;
    std::vector<Parameter> parameters;
    std::function<void(const std::vector<std::any>&)> call;

    /// Converts the arguments and calls the function; a wrong count or an argument that does not
    /// read logs "Invalid parameters" and the usage, a failing call "Execution failed".
    void Execute(const std::vector<std::string>& arguments) const;
    void PrintUsage() const;
    /// Binds the function to the first parameter named `parameterName` (none: nothing).
    void AddAutoCompleteMethod(const std::string& parameterName, AutoCompleteFunction function);
    std::vector<std::string> GetParameterAutoComplete(int parameterIndex,
                                                      const std::string& text) const;
};

class Property {
public:
    std::string id;
    std::string description;
    std::string type;
    ArgumentConverter convert;
    std::function<void(const std::any&)> set;
    std::function<Framework::Utils::FormatValue()> get;
    AutoCompleteFunction autoComplete;

    void Execute(const std::string& token) const;
    /// The current value as the console prints it (the same in every locale).
    std::string GetValue() const;
    void PrintUsage() const;
    void SetAutoComplete(AutoCompleteFunction function) { autoComplete = std::move(function); }
    std::vector<std::string> GetAutoComplete(const std::string& text) const;
};

class QuickAccess {
public:
    std::function<void()> function;
    /// The label given (an alias's name); empty for declared entries.
    std::string name;
    std::string functionName;
    int priority = 0;

    const std::string& Name() const { return name.empty() ? functionName : name; }
    int Priority() const { return priority; }
    void Execute() const;
};

class TolvConsole {
public:
    struct Constants {
        static constexpr const char* HISTORY_KEY = "tolv_console_history";
        static constexpr std::size_t MAX_HISTORY = 20;
        static constexpr const char* DEFAULT_CATEGORY = "Default";
        /// Modules whose names begin with this are read, besides the game's main module.
        static constexpr std::string_view MODULE_PREFIX = "Tolv";
        static constexpr std::string_view MAIN_MODULE = "Game";
        static constexpr const char* VIEW_RESOURCE = "TolvConsole";
        static constexpr const char* TRIGGER_RESOURCE = "TolvConsoleTrigger";
    };

    static constexpr std::string_view Version = "1.1.2";

    /// The console, made on first use.
    static TolvConsole& Instance();
    /// The console's log buffer, made on first use (with the console when needed). Never absent.
    static TolvConsoleLogger& Logger();

    /// Ends the console, its buffer, its view and its trigger; the next use makes new ones.
    static void DestroyInstance();

    ~TolvConsole();

    /// Collects the console's own commands, then the table's modules, the aliases of the
    /// settings, sorts the quick-access entries, loads the history and creates the trigger.
    /// Called once. An id declared twice in one registry is a programming error: it throws
    /// std::logic_error, and what comes after it is not registered.
    void Initialize(const TolvConsoleTable& table);
    bool IsInitialized() const { return initialized; }

    /// Runs one command line.
    void Execute(const std::string& inputStr);
    void ExecuteQuickAccess(const std::string& category, int index);
    /// The entries of a category (empty for one that is not registered).
    const std::vector<QuickAccess>& GetQuickAccesses(const std::string& category) const;
    std::vector<std::string> GetQuickAccessCategories() const;

    // History, newest first.
    void LoadHistory();
    void AddToHistory(const std::string& inputStr);
    void SaveHistory();
    const std::vector<std::string>& GetHistory() const { return history; }

    // Completion.
    /// Every command id, then every property id, that contains `id`.
    std::vector<std::string> GetCommands(const std::string& id) const;
    std::vector<std::string> GetParameterAutoComplete(const std::string& commandId,
                                                      int parameterIndex,
                                                      const std::string& text) const;

    const Command* FindCommand(const std::string& id) const;
    const Property* FindProperty(const std::string& id) const;
    const std::vector<Command>& Commands() const { return commands; }
    const std::vector<Property>& Properties() const { return properties; }
    int MaxIdLength() const { return maxIdLength; }

    /// Creates the view on the first call, then hides it when shown, else shows it.
    void Toggle();
    /// The view once made, else null.
    TolvConsoleView* View() const;
    TolvConsoleTrigger* Trigger() const;

    // The console's own commands.
    static void Help(const std::string& cmd);
    static void CmdList();
    static void ClearCommandHistory();
    static void Print(const std::string& text);
    static std::vector<std::string> CommandAutoComplete(const std::string& text);

private:
    TolvConsole();

    void ReadModule(const TolvConsoleModule& module);
    void AddCommand(Command command, bool countsForWidth);
    void AddQuickAccess(const std::string& category, QuickAccess entry);

    std::unique_ptr<TolvConsoleLogger> logger;
    // Registration order; ids are looked up by a linear search (a few dozen entries).
    std::vector<Command> commands;
    std::vector<Property> properties;
    std::vector<std::pair<std::string, std::vector<QuickAccess>>> quickAccessMap;
    int maxIdLength = 0;
    std::vector<std::string> history;
    bool initialized = false;
    Engine::Handle<TolvConsoleView> view;
    Engine::Handle<TolvConsoleTrigger> trigger;
};

} // namespace Tolv::Dev::Console

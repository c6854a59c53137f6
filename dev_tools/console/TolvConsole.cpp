/*
 * Holds the console's commands, properties, quick-access entries and input history, and runs what
 * the user types or clicks. Initialize copies declarations from the built-in and supplied modules,
 * adds the configured aliases, sorts the entries, loads the history and creates the trigger. A
 * typed line goes through Statement to a command or property, which converts the arguments before
 * calling its function, and the line then enters the stored history. Errors from those calls end
 * up in the shared logger rather than in the caller. The single instance and its logger are
 * created on demand, while the view waits for the first Toggle.
 */
#include "dev_tools/console/TolvConsole.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "dev_tools/console/Statement.h"
#include "dev_tools/console/TolvConsoleTrigger.h"
#include "dev_tools/console/TolvConsoleView.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/records/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/debug/Dbg.h"
#include "framework/formatting/CompositeFormat.h"
#include "framework/screen_utils/DevConsoleLog.h"

namespace Tolv::Dev::Console {

namespace {

using Framework::Utils::CompositeFormat;

// A function-local static is built at its first use, so code that runs during static
// initialisation can reach it whatever the order of the source files.
std::unique_ptr<TolvConsole>& Stored() {
    static std::unique_ptr<TolvConsole> instance;
    return instance;
}

// The framework writes its console lines (the "safe_area" command) through this bridge.
const bool bridged = [] {
    // The writer asks for the logger per line, so installing it creates no console; the first line
    // written does.
    Framework::Utils::DevConsoleLog::SetWriter(
        [](std::string_view line) { TolvConsole::Logger().Log(line); });
    // The value has no use of its own; the constant exists so that its initialiser installs the
    // writer at program start.
    return true;
}();

std::string Demangled(const char* name) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, which must go back through std::free and not
    // delete. On failure the raw type name is reported instead.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

// The kind, the message and where it came from, as the console reports a failed call.
std::string ErrorText(const std::exception& error, const std::string& origin) {
    // typeid on the reference gives the type actually thrown. A std::runtime_error "no save" from
    // command x reads "std::runtime_error: no save", then "at console command 'x'" on the next
    // line.
    return Demangled(typeid(error).name()) + ": " + error.what() + "\n  at " + origin;
}

// Runs a call, reporting an error it raises as "Execution failed" and the error's text.
template <class F>
void Guarded(const std::string& origin, F&& call) {
    TolvConsoleLogger& log = TolvConsole::Logger();
    try {
        call();
    } catch (const std::exception& error) {
        log.LogError("Execution failed");
        log.LogError(ErrorText(error, origin));
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to read, so the origin is
        // all that can be reported.
        log.LogError("Execution failed");
        log.LogError("unknown error\n  at " + origin);
    }
}

std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // The backward search stops at begin, so text of blanks alone gives an empty range instead of
    // one that runs past its start.
    auto end =
        std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank).base();
    return std::string(begin, end);
}

} // namespace

// --- Parameter, Command, Property, QuickAccess ---

std::vector<std::string> Parameter::GetAutoComplete(const std::string& text) const {
    return autoComplete ? autoComplete(text) : std::vector<std::string>();
}

// The argument count must match exactly; there are no optional parameters. All arguments are
// converted before the call, so a bad last argument cannot leave a command half done.
void Command::Execute(const std::vector<std::string>& arguments) const {
    TolvConsoleLogger& log = TolvConsole::Logger();
    if (arguments.size() != parameters.size()) {
        log.LogError("Invalid parameters");
        PrintUsage();
        return;
    }
    std::vector<std::any> values(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A parameter without a converter counts as a failed conversion, since call would
        // otherwise receive an empty std::any.
        if (!parameters[i].convert || !parameters[i].convert(arguments[i], values[i])) {
            log.LogError("Invalid parameters");
            PrintUsage();
            return;
        }
    }
    // The guard covers the command's own function, so a failing command is reported in the log and
    // the console goes on.
    Guarded("console command '" + id + "'", [&] { call(values); });
}

void Command::PrintUsage() const {
    TolvConsoleLogger& log = TolvConsole::Logger();
    log.Log("Description: " + description);
    std::string list;
    for (const Parameter& parameter : parameters) {
        list += "<" + parameter.id + ":" + parameter.type + "> ";
    }
    log.Log(CompositeFormat::Format("Usage: {0} {1}", id, list));
    if (!parameters.empty()) {
        std::string described;
        for (const Parameter& parameter : parameters) {
            if (!parameter.description.empty()) {
                described += parameter.id + ": " + parameter.description + "\n";
            }
        }
        if (!described.empty()) {
            log.Log(described);
        }
    }
}

// Binds to the first parameter with this name and does nothing when there is none, so a misspelt
// name shows up just as missing suggestions.
void Command::AddAutoCompleteMethod(const std::string& parameterName,
                                    AutoCompleteFunction function) {
    for (Parameter& parameter : parameters) {
        if (parameter.id == parameterName) {
            parameter.autoComplete = std::move(function);
            return;
        }
    }
}

std::vector<std::string> Command::GetParameterAutoComplete(int parameterIndex,
                                                           const std::string& text) const {
    // An index can lie past the end when more arguments are typed than the command takes; that
    // yields no suggestions.
    if (parameterIndex < 0 || parameterIndex >= static_cast<int>(parameters.size())) {
        return {};
    }
    return parameters[static_cast<std::size_t>(parameterIndex)].GetAutoComplete(text);
}

// As with commands, the setter runs only after a successful conversion, so refused input leaves
// the value unchanged.
void Property::Execute(const std::string& token) const {
    std::any value;
    if (!convert || !convert(token, value)) {
        TolvConsole::Logger().LogError("Invalid parameters");
        PrintUsage();
        return;
    }
    Guarded("console property '" + id + "'", [&] { set(value); });
}

std::string Property::GetValue() const {
    return get ? CompositeFormat::ToText(get()) : std::string();
}

void Property::PrintUsage() const {
    TolvConsole::Logger().Log(id + "\n" + CompositeFormat::Format("Usage: {0} <{1}>", id, type) +
                              "\n" + description);
}

std::vector<std::string> Property::GetAutoComplete(const std::string& text) const {
    return autoComplete ? autoComplete(text) : std::vector<std::string>();
}

void QuickAccess::Execute() const {
    Guarded("quick access '" + Name() + "'", [&] { function(); });
}

// --- TolvConsole ---

TolvConsole::TolvConsole() {
    // The console's namespaces, so that the log names no class for a free function in them.
    Framework::Utils::Dbg::RegisterNamespace("Dev");
    Framework::Utils::Dbg::RegisterNamespace("Console");
}

// View and trigger are kept across scene loads, so no scene change removes them and the console
// has to destroy them itself. Either may be absent: the view before the first Toggle, the trigger
// when its template could not be made.
TolvConsole::~TolvConsole() {
    if (TolvConsoleView* shown = view.Get()) {
        Engine::SceneObject::Destroy(&shown->GetSceneObject());
    }
    if (TolvConsoleTrigger* button = trigger.Get()) {
        Engine::SceneObject::Destroy(&button->GetSceneObject());
    }
}

// After DestroyInstance the next call makes a fresh console, which has no commands until
// Initialize runs on it.
TolvConsole& TolvConsole::Instance() {
    auto& stored = Stored();
    if (!stored) {
        stored.reset(new TolvConsole());
    }
    return *stored;
}

// Works before Initialize as well, so early messages, such as those from the framework's writer,
// have somewhere to go.
TolvConsoleLogger& TolvConsole::Logger() {
    TolvConsole& console = Instance();
    if (!console.logger) {
        console.logger = std::make_unique<TolvConsoleLogger>();
    }
    return *console.logger;
}

void TolvConsole::DestroyInstance() {
    Stored().reset();
}

void TolvConsole::AddCommand(Command command, bool countsForWidth) {
    // Checks commands alone. A command that shares its id with a property is accepted and hides
    // that property, because Execute looks for commands first.
    if (FindCommand(command.id) != nullptr) {
        throw std::logic_error("console command '" + command.id + "' is declared twice");
    }
    // maxIdLength sets the column width of cmdlist; aliases pass false so that a long one does not
    // widen the whole list.
    if (countsForWidth) {
        maxIdLength = std::max(maxIdLength, static_cast<int>(command.id.size()));
    }
    commands.push_back(std::move(command));
}

// Categories keep the order in which they first appear, which is also the order of the menu's
// category buttons. An empty category name means the default one.
void TolvConsole::AddQuickAccess(const std::string& category, QuickAccess entry) {
    const std::string name = category.empty() ? Constants::DEFAULT_CATEGORY : category;
    for (auto& [existing, entries] : quickAccessMap) {
        if (existing == name) {
            entries.push_back(std::move(entry));
            return;
        }
    }
    quickAccessMap.emplace_back(name, std::vector<QuickAccess>{std::move(entry)});
}

// Copies each declaration, so the module may be gone afterwards. Throws std::logic_error on a
// repeated id, with the declarations before it already added.
void TolvConsole::ReadModule(const TolvConsoleModule& module) {
    for (const CommandDeclaration& declared : module.Commands()) {
        Command command;
        command.id = declared.id;
        command.description = declared.description;
        command.call = declared.call;
        for (const ParameterDeclaration& parameter : declared.parameters) {
            // The completion function starts empty here and is bound at the end of this method.
            command.parameters.push_back(
                {parameter.id, parameter.typeName, parameter.description, parameter.convert, {}});
        }
        AddCommand(std::move(command), true);
    }
    for (const QuickAccessDeclaration& declared : module.QuickAccesses()) {
        AddQuickAccess(declared.category, {declared.function, std::string(), declared.functionName,
                                           declared.priority});
    }
    for (const PropertyDeclaration& declared : module.Properties()) {
        if (FindProperty(declared.id) != nullptr) {
            throw std::logic_error("console property '" + declared.id + "' is declared twice");
        }
        properties.push_back({declared.id,
                              declared.description,
                              declared.typeName,
                              declared.convert,
                              declared.set,
                              declared.get,
                              {}});
        maxIdLength = std::max(maxIdLength, static_cast<int>(declared.id.size()));
    }
    // Completion sources bind within their own module, once all of it is read.
    for (const AutoCompleteDeclaration& source : module.AutoCompletes()) {
        // The search covers every command read so far, so a source can also reach one from an
        // earlier module. A source whose id matches nothing is dropped silently.
        for (Command& command : commands) {
            if (command.id == source.commandId) {
                command.AddAutoCompleteMethod(source.parameterName, source.function);
            }
        }
        // For a property the source's commandId holds the property id, and the parameter name is
        // ignored because a property takes one value.
        for (Property& property : properties) {
            if (property.id == source.commandId) {
                property.SetAutoComplete(source.function);
            }
        }
    }
}

// Meant to run once per instance, as a second run would declare the built-ins again and throw. The
// built-ins are read first, so a supplied module that reuses an id such as "help" is the one that
// fails.
void TolvConsole::Initialize(const TolvConsoleTable& table) {
    Logger();
    initialized = true;

    TolvConsoleTable own;
    TolvConsoleModule& builtIns = own.AddModule("Tolv.Dev.Console");
    builtIns.Command("help", &TolvConsole::Help, {"cmd"})
        .Description("Command to provide more information about other commands.")
        .Parameter("cmd", "Command ID");
    builtIns.ParameterAutoComplete("help", "cmd", &TolvConsole::CommandAutoComplete);
    builtIns.Command("cmdlist", &TolvConsole::CmdList).Description("Shows all commands");
    builtIns.Command("clear_history", &TolvConsole::ClearCommandHistory)
        .Description("Clears user's command history.");
    builtIns.Command("print", &TolvConsole::Print, {"text"})
        .Description("Prints the text as an information line of the engine log.");
    builtIns
        .Command(
            "clear", +[] { TolvConsole::Logger().Clear(); })
        .Description("Clears all logs");
    ReadModule(builtIns);

    // Other module names are passed over without a message, so a new module needs the prefix to
    // have any effect.
    for (const TolvConsoleModule& module : table.Modules()) {
        if (module.Name().starts_with(Constants::MODULE_PREFIX) ||
            module.Name() == Constants::MAIN_MODULE) {
            ReadModule(module);
        }
    }

    for (const CommandAlias& alias : TolvConsoleSettings::Instance().CommandAliases()) {
        // Each action owns a copy of its line and sends it through Execute, so a clicked alias is
        // echoed and enters the history like typed input.
        std::function<void()> action = [line = alias.command] {
            TolvConsole::Instance().Execute(line);
        };
        AddQuickAccess(alias.category, {action, alias.name, std::string(), 0});
        // An alias without a command id is just a menu button.
        if (!alias.aliasCommand.empty()) {
            Command command;
            command.id = alias.aliasCommand;
            // The inner line enters the history before the typed alias does. If alias "slow" runs
            // "timescale 0.5", the history then starts with "slow", followed by "timescale 0.5".
            command.call = [action](const std::vector<std::any>&) { action(); };
            AddCommand(std::move(command), false);
        }
    }

    // Waits until the aliases are in. Lower priorities come first, and the stable sort keeps
    // declaration order among equals: -100, 0, 0 leaves the two zeros as they were added. Menu
    // indices refer to this final order.
    for (auto& [category, entries] : quickAccessMap) {
        std::stable_sort(
            entries.begin(), entries.end(),
            [](const QuickAccess& a, const QuickAccess& b) { return a.priority < b.priority; });
    }

    LoadHistory();

    // Without the trigger template the console still works and can be opened through Toggle.
    if (Engine::SceneObject* object =
            Engine::SceneTemplates::Instantiate(Constants::TRIGGER_RESOURCE)) {
        object->KeepAcrossSceneLoads();
        if (auto* button = object->GetComponent<TolvConsoleTrigger>()) {
            button->Initialize(*this);
            trigger = Engine::Handle<TolvConsoleTrigger>(button);
        }
    }
}

// Echoes the line before running it, so that its output follows it in the log. Unknown or failed
// lines enter the history too, where they can be recalled and corrected.
void TolvConsole::Execute(const std::string& inputStr) {
    TolvConsoleLogger& log = Logger();
    // Parsed without the trailing token: otherwise "cmdlist " would carry one empty argument and
    // be refused by a command that takes none.
    const Statement statement(inputStr, false);
    if (statement.Length() == 0) {
        log.Log("]");
    } else {
        log.Log("] " + inputStr);
        const std::string instruction = statement.Instruction();
        const std::vector<std::string> arguments = statement.Arguments();
        if (const Command* command = FindCommand(instruction)) {
            command->Execute(arguments);
        } else if (const Property* property = FindProperty(instruction)) {
            // "timescale 2" sets the value; "timescale" alone, or with two or more arguments,
            // prints the current one.
            if (arguments.size() == 1) {
                property->Execute(arguments.front());
            } else {
                log.Log(CompositeFormat::Format("{0}: {1}", property->id, property->GetValue()));
            }
        } else {
            log.LogError("Invalid command");
        }
    }
    // Comes after the run, so AddToHistory can see whether the line asked to quit. It also means
    // that clear_history leaves itself as the one entry.
    AddToHistory(inputStr);
}

void TolvConsole::ExecuteQuickAccess(const std::string& category, int index) {
    const std::vector<QuickAccess>& entries = GetQuickAccesses(category);
    // The index comes from a button built earlier, so it is checked against the entries as they
    // are now.
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    // A copy: the entry's function may do anything to the console, the menu included.
    const QuickAccess entry = entries[static_cast<std::size_t>(index)];
    entry.Execute();
}

const std::vector<QuickAccess>& TolvConsole::GetQuickAccesses(const std::string& category) const {
    // An unknown category returns this shared empty list, so the reference stays valid after the
    // call.
    static const std::vector<QuickAccess> none;
    for (const auto& [name, entries] : quickAccessMap) {
        if (name == category) {
            return entries;
        }
    }
    return none;
}

std::vector<std::string> TolvConsole::GetQuickAccessCategories() const {
    std::vector<std::string> names;
    for (const auto& entry : quickAccessMap) {
        names.push_back(entry.first);
    }
    return names;
}

const Command* TolvConsole::FindCommand(const std::string& id) const {
    for (const Command& command : commands) {
        if (command.id == id) {
            return &command;
        }
    }
    return nullptr;
}

const Property* TolvConsole::FindProperty(const std::string& id) const {
    for (const Property& property : properties) {
        if (property.id == id) {
            return &property;
        }
    }
    return nullptr;
}

// --- History ---

void TolvConsole::LoadHistory() {
    history.clear();
    const std::string stored = Engine::PlayerPrefs::Shared().GetString(Constants::HISTORY_KEY);
    if (stored.empty()) {
        return;
    }
    // Only the console writes this key, but a damaged or hand-edited value must not stop the
    // game: the texts of an array are kept, anything else starts an empty history.
    try {
        const Engine::Json parsed = Engine::ParseJson(stored);
        if (!parsed.is_array()) {
            return;
        }
        for (const Engine::Json& entry : parsed) {
            // The list is stored newest first, so stopping at the limit keeps the most recent
            // lines. Elements that are not strings are skipped.
            if (entry.is_string() && history.size() < Constants::MAX_HISTORY) {
                history.push_back(entry.get<std::string>());
            }
        }
    } catch (const std::exception&) {
        history.clear();
    }
}

void TolvConsole::AddToHistory(const std::string& inputStr) {
    const std::string line = Trimmed(inputStr);
    if (line.empty()) {
        return;
    }
    // A line that quit the program ("reset_game" deletes everything stored first) leaves nothing
    // behind in the store.
    if (const Engine::FrameDriver* driver = Engine::FrameDriver::Current();
        driver != nullptr && driver->QuitRequested()) {
        return;
    }
    // Running a line again moves it to the front instead of storing it twice: with a, b, c stored,
    // running c gives c, a, b.
    std::erase(history, line);
    history.insert(history.begin(), line);
    // At most one line was added and loading respects the limit too, so removing a single line is
    // enough.
    if (history.size() > Constants::MAX_HISTORY) {
        history.pop_back();
    }
    SaveHistory();
}

void TolvConsole::SaveHistory() {
    Engine::Json list = Engine::Json::array();
    for (const std::string& line : history) {
        list.push_back(line);
    }
    Engine::PlayerPrefs& prefs = Engine::PlayerPrefs::Shared();
    prefs.SetString(Constants::HISTORY_KEY, list.dump());
    // Written after each change rather than at exit, so the history does not depend on an orderly
    // shutdown.
    prefs.Save();
}

// --- Completion ---

std::vector<std::string> TolvConsole::GetCommands(const std::string& id) const {
    std::vector<std::string> found;
    for (const Command& command : commands) {
        // Matches anywhere in the id and respects case: "hist" finds clear_history. Empty text
        // matches every id, so it lists them all.
        if (command.id.find(id) != std::string::npos) {
            found.push_back(command.id);
        }
    }
    for (const Property& property : properties) {
        if (property.id.find(id) != std::string::npos) {
            found.push_back(property.id);
        }
    }
    return found;
}

// Looks up commands before properties, as Execute does, so suggestions belong to what would run. A
// property ignores the parameter index.
std::vector<std::string> TolvConsole::GetParameterAutoComplete(const std::string& commandId,
                                                               int parameterIndex,
                                                               const std::string& text) const {
    if (const Command* command = FindCommand(commandId)) {
        return command->GetParameterAutoComplete(parameterIndex, text);
    }
    if (const Property* property = FindProperty(commandId)) {
        return property->GetAutoComplete(text);
    }
    return {};
}

// --- View ---

void TolvConsole::Toggle() {
    if (view.Get() == nullptr) {
        Engine::SceneObject* object = Engine::SceneTemplates::Instantiate(Constants::VIEW_RESOURCE);
        TolvConsoleView* made =
            object != nullptr ? object->GetComponent<TolvConsoleView>() : nullptr;
        // Covers both a template that gives no object and an object without the view component; in
        // the second case the object is destroyed, so that failed attempts do not pile up in the
        // scene.
        if (made == nullptr) {
            Logger().LogError("The console view \"" + std::string(Constants::VIEW_RESOURCE) +
                              "\" cannot be made");
            if (object != nullptr) {
                Engine::SceneObject::Destroy(object);
            }
            return;
        }
        object->KeepAcrossSceneLoads();
        // The view gets its console before the Show below, and is stored once it is complete.
        made->Initialize(*this);
        view = Engine::Handle<TolvConsoleView>(made);
    }
    TolvConsoleView* shown = view.Get();
    if (shown->IsActive()) {
        shown->Hide();
    } else {
        shown->Show();
    }
}

TolvConsoleView* TolvConsole::View() const {
    return view.Get();
}

TolvConsoleTrigger* TolvConsole::Trigger() const {
    return trigger.Get();
}

// --- Built-in commands ---

void TolvConsole::Help(const std::string& cmd) {
    TolvConsole& console = Instance();
    if (const Command* command = console.FindCommand(cmd)) {
        command->PrintUsage();
    } else if (const Property* property = console.FindProperty(cmd)) {
        property->PrintUsage();
    } else {
        Logger().LogError("Cannot find command '" + cmd + "'");
    }
}

void TolvConsole::CmdList() {
    TolvConsole& console = Instance();
    // The negative width aligns ids to the left. With a longest id of 13 characters, such as
    // clear_history, the format is "{0, -13} : cmd" and "print" is followed by eight blanks of
    // padding.
    const std::string width = std::to_string(console.maxIdLength);
    const std::string commandFormat = "{0, -" + width + "} : cmd";
    const std::string propertyFormat = "{0, -" + width + "} : {1}";
    // Alias commands are listed too, and one longer than the width pushes its own row out of line.
    for (const Command& command : console.commands) {
        Logger().Log(CompositeFormat::Format(commandFormat, command.id));
    }
    for (const Property& property : console.properties) {
        Logger().Log(CompositeFormat::Format(propertyFormat, property.id, property.GetValue()));
    }
}

void TolvConsole::ClearCommandHistory() {
    TolvConsole& console = Instance();
    console.history.clear();
    // Stores an empty array in place of the old lines, so they do not return at the next start.
    console.SaveHistory();
}

void TolvConsole::Print(const std::string& text) {
    // Goes to the engine's log, not straight to the console's own logger as the other built-ins
    // do.
    Engine::EngineLog::Log(text);
}

std::vector<std::string> TolvConsole::CommandAutoComplete(const std::string& text) {
    return Instance().GetCommands(text);
}

} // namespace Tolv::Dev::Console

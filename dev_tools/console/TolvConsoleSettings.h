#pragma once
// The console's settings asset "TolvConsoleSettings": where the open button sits, which key
// toggles the console, which engine log kinds the log buffer mirrors, and the command aliases.

#include <memory>
#include <string>
#include <vector>

#include "framework/settings/TolvSettingsObject.h"

namespace Tolv::Dev::Console {

/// Kinds of engine log lines, as a set of bits.
enum class EngineLogType : int {
    None = 0,
    Error = 1, // errors and exceptions
    Warning = 2,
    Log = 4, // information lines
};
constexpr EngineLogType operator|(EngineLogType a, EngineLogType b) {
    return static_cast<EngineLogType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr EngineLogType operator&(EngineLogType a, EngineLogType b) {
    return static_cast<EngineLogType>(static_cast<int>(a) & static_cast<int>(b));
}

/// Corner of the screen-space open button.
enum class TriggerPosition : int {
    None = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomRight = 3,
    BottomLeft = 4
};

/// A quick-access entry: its label, the command line it runs, and optionally the id under which
/// that line also becomes a command of its own.
struct CommandAlias {
    std::string name;
    std::string command;
    std::string aliasCommand;
    std::string category = "Default";
};

class TolvConsoleSettings : public Framework::Core::TolvSettingsObject {
public:
    static constexpr const char* path = "TolvConsoleSettings";

    /// The asset, read once; without one, the defaults for the rest of the run.
    static TolvConsoleSettings& Instance();
    /// Forgets the loaded settings (tests that switch resources).
    static void ResetInstance();

    std::string VisibleName() const override { return "Console"; }

    TriggerPosition Position() const { return triggerPosition; }
    const std::string& ToggleKey() const { return toggleKey; }
    EngineLogType EngineLogTypes() const { return engineLogTypes; }
    const std::vector<CommandAlias>& CommandAliases() const { return commandAliases; }

protected:
    void ReadFields(const nlohmann::json& asset) override;

private:
    TriggerPosition triggerPosition = TriggerPosition::TopRight;
    std::string toggleKey = "Tab";
    EngineLogType engineLogTypes = EngineLogType::Error;
    std::vector<CommandAlias> commandAliases;
};

} // namespace Tolv::Dev::Console

#pragma once
// The console as the game ships it in developer runs: the declaration table of the game's
// commands and properties, the component types of the console's templates, and the start that
// the program makes when it runs with --dev (players never get the console or its cheats).

#include "dev_tools/console/TolvConsoleTable.h"

namespace Tolv::Dev::Console {

class GameConsole {
public:
    struct Constants {
        static constexpr const char* DEBUG_PANEL_COMMAND = "debug_panel";
        static constexpr const char* DEBUG_PANEL_RESOURCE = "TolvDebugPanel";
    };

    /// The modules of the game's declarations: the snapshot tool's, the framework's, the game's.
    static TolvConsoleTable ShippedTable();
    /// Registers the component types and methods of the console's templates.
    static void RegisterTypes();
    /// RegisterTypes, then initialises the console with the shipped table (which puts the
    /// trigger in the scene) and hands the banner flight its console toggle.
    static void Start();
    /// Undoes Start: the console, its objects and the banner's toggle go (tests).
    static void Stop();

    /// The `debug_panel` command: hides the console and shows the debug-options panel.
    static void OpenDebugPanel();
    /// The player level the console may set: 1 or more (a huge negative level overflows the level
    /// arithmetic).
    static bool IsValidPlayerLevel(const std::int64_t& level) { return level >= 1; }
};

} // namespace Tolv::Dev::Console

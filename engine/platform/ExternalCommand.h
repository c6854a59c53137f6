#pragma once
// Starting the desktop's own programs (the notifier, the browser) for the platform stand-ins.
// A program is run directly with its arguments, never through a shell, so no text that reaches
// it can become a command. Launching is off until the game program turns it on: tests and
// tools never start programs on the desktop.

#include <string>
#include <vector>

namespace Engine::Platform {

class ExternalCommand {
public:
    static void SetLaunchingEnabled(bool enabled);
    static bool LaunchingEnabled();

    /// Whether an executable of that name is on PATH.
    static bool ExistsOnPath(const std::string& program);

    /// Starts the program without waiting for it; false when launching is off or it could not be
    /// started. Finished children are collected by later calls.
    static bool Launch(const std::string& program, const std::vector<std::string>& arguments);
};

} // namespace Engine::Platform

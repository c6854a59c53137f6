#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// The persistent data folder: where the game keeps what must outlive the process (the
/// database, the player preferences, snapshots). Resolved on every call, so a test or the
/// command line can point it elsewhere before anything is opened.
class DataFolder {
public:
    struct Constants {
        /// Environment variable that overrides the folder (tests and CI use it).
        static constexpr const char* ENVIRONMENT_VARIABLE = "TOLV_DATA_DIR";
        /// Used only when the application info names no bundle id.
        static constexpr const char* DEFAULT_APP_ID = "tolvtown";
    };

    /// The folder, in this order of precedence: the override given to SetOverride, the
    /// environment variable, $XDG_DATA_HOME/<app id>, ~/.local/share/<app id>. Not created.
    static std::filesystem::path Path();

    /// Path(), created with its parents when missing. Throws std::filesystem::filesystem_error
    /// when the folder cannot be made.
    static std::filesystem::path Ensure();

    /// Sets the folder the game's --data-dir flag names; an empty path clears the override.
    static void SetOverride(const std::filesystem::path& folder);

    /// The name of the sub-folder under the user's data home: the application's bundle id
    /// (Engine::Application) unless set here; an empty id goes back to the bundle id.
    static void SetAppId(const std::string& appId);
    static std::string AppId();
};

} // namespace Engine

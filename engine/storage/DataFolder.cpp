/*
 * Works out the data folder from an override, the environment and the user's home, in that order.
 * The folder and app id overrides are process-wide values behind one mutex, kept in function-local
 * statics so they are constructed on first use. A setter therefore affects later calls but not
 * paths already handed out.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Application.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace Engine {

namespace {

std::mutex& StateMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to shared state, so StateMutex must be held while it is used.
std::filesystem::path& OverridePath() {
    static std::filesystem::path path;
    return path;
}

std::string& AppIdOverride() {
    static std::string id;
    return id;
}

std::filesystem::path EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to empty text counts as unset.
    if (value == nullptr || *value == '\0') {
        return {};
    }
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
    auto home = EnvironmentPath("HOME");
    if (!home.empty()) {
        return home;
    }
    // Without HOME (some service managers) the password database still knows the home folder.
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the fallback size.
    std::string buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384, '\0');
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, so result must be checked too. pw_dir
    // points into buffer; building the path copies it before buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 &&
        result != nullptr && result->pw_dir != nullptr) {
        return std::filesystem::path(result->pw_dir);
    }
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path DataFolder::Path() {
    // Fetched before locking: AppId takes the same non-recursive mutex, so calling it under the
    // lock would deadlock.
    const std::string appId = AppId();
    std::lock_guard lock(StateMutex());
    if (!OverridePath().empty()) {
        return OverridePath();
    }
    auto fromEnvironment = EnvironmentPath(Constants::ENVIRONMENT_VARIABLE);
    if (!fromEnvironment.empty()) {
        return fromEnvironment;
    }
    // The XDG rules ignore a relative XDG_DATA_HOME.
    auto dataHome = EnvironmentPath("XDG_DATA_HOME");
    if (dataHome.empty() || dataHome.is_relative()) {
        // With HOME=/home/user this gives /home/user/.local/share, and the app id is appended
        // below.
        dataHome = HomeFolder() / ".local" / "share";
    }
    return dataHome / appId;
}

std::filesystem::path DataFolder::Ensure() {
    auto folder = Path();
    std::filesystem::create_directories(folder);
    return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(StateMutex());
    OverridePath() = folder;
}

void DataFolder::SetAppId(const std::string& appId) {
    std::lock_guard lock(StateMutex());
    AppIdOverride() = appId;
}

std::string DataFolder::AppId() {
    {
        std::lock_guard lock(StateMutex());
        // The override is copied out while the lock is held, so a concurrent SetAppId cannot
        // change it mid-read.
        if (!AppIdOverride().empty()) {
            return AppIdOverride();
        }
    }
    const std::string& bundleId = Application::GetInfo().bundleId;
    return bundleId.empty() ? std::string(Constants::DEFAULT_APP_ID) : bundleId;
}

} // namespace Engine

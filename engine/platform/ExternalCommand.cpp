/*
 * Starts programs without waiting for them and remembers their process ids. Each Launch first
 * collects the children that have ended, then checks the switch, which starts off, and spawns. The
 * switch is atomic and the list of children has its own mutex.
 */
#include "engine/platform/ExternalCommand.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

extern char** environ;

namespace Engine::Platform {

namespace {

std::atomic<bool>& Enabled() {
    static std::atomic<bool> enabled{false};
    return enabled;
}

std::mutex& ChildrenMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void CollectFinished() {
    std::lock_guard lock(ChildrenMutex());
    auto& children = Children();
    // With WNOHANG, waitpid gives 0 while a child still runs, and that one stays listed. Its id
    // means it has now been reaped and -1 that it cannot be waited for; both are dropped.
    std::erase_if(children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

} // namespace

void ExternalCommand::SetLaunchingEnabled(bool enabled) {
    Enabled() = enabled;
}

bool ExternalCommand::LaunchingEnabled() {
    return Enabled();
}

bool ExternalCommand::ExistsOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // A name with a slash is a path and would not be looked up on PATH, so it is refused.
    if (path == nullptr || program.empty() || program.find('/') != std::string::npos) {
        return false;
    }
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) {
            continue;
        }
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

bool ExternalCommand::Launch(const std::string& program,
                             const std::vector<std::string>& arguments) {
    CollectFinished();
    if (!LaunchingEnabled()) {
        return false;
    }
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    // argv points into the strings of texts, so texts must be complete before this loop and
    // outlive the spawn call. The list ends with a null pointer, as the spawn call requires.
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    std::lock_guard lock(ChildrenMutex());
    Children().push_back(child);
    return true;
}

} // namespace Engine::Platform

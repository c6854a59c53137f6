#pragma once
// A virtual X display of our own (Xvfb, listed in scripts/packages.txt) for tests of windowed
// runs, stopped when it goes; where none can start, Ready() is false and Problem() says why.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ; // NOLINT: the C library's own declaration

namespace Engine::Testing {

/// A virtual X display of our own, stopped when it goes.
class VirtualDisplay {
public:
    VirtualDisplay() {
        number = 90 + static_cast<int>(getpid() % 100);
        while (std::filesystem::exists(SocketPath()) && number < 400) {
            ++number;
        }
        const std::string display = ":" + std::to_string(number);
        std::vector<std::string> args = {"Xvfb",         display,     "-screen", "0",
                                         "1280x2048x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            pid = -1;
            problem = "Xvfb is not installed (it is listed in scripts/packages.txt)";
            return;
        }
        for (int i = 0; i < 100 && !std::filesystem::exists(SocketPath()); ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                problem = "Xvfb exited at once (no virtual display can be made here)";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!std::filesystem::exists(SocketPath())) {
            problem = "Xvfb did not open display " + display + " within 5 s";
        }
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    bool Ready() const { return problem.empty(); }
    const std::string& Problem() const { return problem; }
    std::string Name() const { return ":" + std::to_string(number); }

private:
    std::filesystem::path SocketPath() const { return "/tmp/.X11-unix/X" + std::to_string(number); }

    pid_t pid = -1;
    int number = 0;
    std::string problem;
};

} // namespace Engine::Testing

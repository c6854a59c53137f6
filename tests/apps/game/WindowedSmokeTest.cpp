// The game in a real window on a virtual X display: it starts, a scripted tap accepts the
// consent screen and a scripted swipe crosses the board, and the screenshot taken at the end
// shows a picture (not blank, not one colour). Skipped where the virtual display cannot start.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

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

TEST(WindowedSmokeTest, TheGameStartsInAWindowTakesASwipeAndShowsAPicture) {
    VirtualDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << "No virtual X display: " << display.Problem();
    }
    Engine::Testing::TempFolder folder("tolv-smoke");
    const std::filesystem::path shot = folder.Path() / "window.png";
    // The display's own client libraries keep allocations until the process ends, so a
    // sanitizer build checks the windowed run for errors but not for leaks (the headless runs of
    // the same program are checked for both). A windowed game may start the desktop's programs
    // (the browser, the notifier); with a search path of nothing it finds none, so the test
    // starts none.
    const std::string command =
        "PATH='" + (folder.Path() / "no-programs").string() + "' DISPLAY=" + display.Name() +
        " ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" SDL_VIDEODRIVER=x11 "
        "SDL_AUDIODRIVER=dummy '" +
        std::string(TOLV_GAME_PROGRAM) + "' --frames 240 --delta 0.016666667 --input '" +
        std::string(TOLV_SOURCE_DIR) + "/tests/apps/game/smoke_input.jsonl' --data-dir '" +
        (folder.Path() / "data").string() + "' --screenshot '" + shot.string() + "' > '" +
        (folder.Path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << "the game failed in its window; see its output in "
                         << (folder.Path() / "out.txt");

    const auto image = Engine::Image::LoadPng(shot);
    ASSERT_TRUE(image.has_value());
    ASSERT_GT(image->Width(), 0);
    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < image->Height(); y += 4) {
        for (int x = 0; x < image->Width(); x += 4) {
            const auto c = image->GetPixel(x, y);
            ++colours[(std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b];
        }
    }
    int most = 0;
    int total = 0;
    for (const auto& [colour, count] : colours) {
        most = std::max(most, count);
        total += count;
    }
    EXPECT_GT(colours.size(), 50u) << "a picture has many colours";
    EXPECT_LT(most, total * 9 / 10) << "no single colour fills the screen";
}

} // namespace

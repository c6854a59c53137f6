// What the game program sets before its first scene, its quit signals, and a headless run ended
// by SIGTERM: the program itself is started and stopped, and its save is read back.

#include "apps/game/ProgramStart.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "apps/game/QuitSignals.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/ExternalCommand.h"
#include "engine/records/Json.h"
#include "engine/storage/DataFolder.h"
#include "framework/persistence/DatabaseService.h"
#include "tests/support/TempFolder.h"

// Checks the start-up settings and quit signals inside the test process, then runs the built game
// as a child process. The in-process tests change state shared by the whole process (the launching
// switch, the data folder override, the signal handlers) and set it again before they end. The
// child is followed only through its files: the attribution record tells that start-up has
// completed, SIGTERM then ends the run, and its save is read back once the process has been waited
// for.
extern char** environ;

namespace {

using Engine::Platform::ExternalCommand;
using Tolv::Game::GameOptions;
using Tolv::Game::ProgramStart;
using Tolv::Game::QuitSignals;

TEST(ProgramStartTest, ProgramsMayStartInAWindowAndNeverHeadless) {
    Engine::Testing::TempFolder folder("tolv-program-start");
    GameOptions options;
    options.dataDir = folder.Path().string();
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "windowed");
        options.headless = headless;
        // The windowed pass comes first and turns launching on, so the headless pass shows that
        // Prepare switches it off again rather than leaving it as it was.
        ProgramStart::Prepare(options);
        EXPECT_EQ(ExternalCommand::LaunchingEnabled(), !headless);
        EXPECT_EQ(Engine::DataFolder::Path(), folder.Path());
    }
    ExternalCommand::SetLaunchingEnabled(false);
    Engine::DataFolder::SetOverride({});
}

TEST(QuitSignalsTest, TermAndIntAskToQuitInsteadOfEndingTheProgram) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // The SIGTERM pass leaves a request behind, so the SIGINT pass only succeeds if Install
        // also clears the earlier one.
        QuitSignals::Install();
        EXPECT_FALSE(QuitSignals::Requested());
        // raise returns after the handler has run, so the request can be read at once.
        std::raise(signal);
        EXPECT_TRUE(QuitSignals::Requested());
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

/// Whether the start-up has completed: its last load-funnel step is in the attribution record.
bool StartedUp(const std::filesystem::path& dataDir) {
    for (const Engine::Json& line :
         Engine::Platform::CallRecorder::ReadFile(dataDir / "platform" / "attribution.jsonl")) {
        // The values are looked at only when call and name match, so a line of another call is
        // never asked for them.
        if (line.value("call", "") == "send_event" && line.value("name", "") == "load_funnel" &&
            line["values"].value("step", "") == "InitializationCompleted") {
            return true;
        }
    }
    return false;
}

TEST(QuitSignalsTest, SigtermDuringAHeadlessRunSavesTheRunsProgressAndEndsCleanly) {
    Engine::Testing::TempFolder folder("tolv-sigterm");
    const std::filesystem::path dataDir = folder.Path() / "data";
    const std::filesystem::path shot = folder.Path() / "last.png";
    std::vector<std::string> args = {
        TOLV_GAME_PROGRAM, "--headless",
        "--frames",        "1000000",
        "--input",         std::string(TOLV_SOURCE_DIR) + "/tests/apps/game/smoke_input.jsonl",
        "--data-dir",      dataDir.string(),
        "--screenshot",    shot.string()};
    // argv only points into the strings of args, which must stay unchanged until the spawn, and
    // the null pointer marks its end.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);

    // A first start: consent is tapped by the script, then the town fills its board. Nothing is
    // saved yet (the periodic save comes after ten minutes of play).
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!StartedUp(dataDir) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The result is kept and asserted only after the child has been stopped and waited for, so a
    // start that took too long leaves no game running.
    const bool started = StartedUp(dataDir);
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(started) << "the game did not start within five minutes";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(shot)) << "the last frame is written as at a quit";

    // The override must stand before the service is built, and the inner scope ends the service
    // before the override is lifted.
    Engine::DataFolder::SetOverride(dataDir);
    {
        Tolv::Framework::Services::Persistence::DatabaseService saved;
        EXPECT_TRUE(saved.Has("meta_data"));
        const auto board = saved.GetText("board_data");
        ASSERT_TRUE(board.has_value()) << "the town board is saved";
        const Engine::Json record = Engine::Json::parse(*board);
        ASSERT_TRUE(record.contains("units"));
        EXPECT_FALSE(record["units"].empty()) << "with the units the run spawned";
    }
    Engine::DataFolder::SetOverride({});
}

} // namespace

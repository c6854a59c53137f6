// The game program refuses an input script it cannot read, as a player running it by hand would
// want: a message naming the path and a failing exit status, not a silent run.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

struct GameRun {
    int status = -1;
    std::string errors;
};

GameRun RunGame(const std::string& arguments) {
    const std::string command = "'" + std::string(TOLV_GAME_PROGRAM) + "' " + arguments + " 2>&1";
    GameRun run;
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) {
        return run;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), out) != nullptr) {
        run.errors += buffer.data();
    }
    const int status = ::pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(InputFlag, AScriptThatCannotBeOpenedStopsTheProgramWithItsPath) {
    Engine::Testing::TempFolder folder("input-flag");
    for (const std::string& path : {folder.Path().string(), (folder.Path() / "missing").string()}) {
        SCOPED_TRACE(path);
        const GameRun run = RunGame("--headless --frames 1 --data-dir '" + folder.Path().string() +
                                    "' --input '" + path + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(path + ": cannot be opened"), std::string::npos) << run.errors;
    }
}

} // namespace

/*
 * Checks which leftover temporary files a write clears away: those of the same target whose
 * process has ended, and no others.
 */
#include "engine/storage/AtomicFile.h"

#include "tests/engine/storage/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended (and been reaped), so no process runs under it for now.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output that the child shares with the test
    // program.
    if (child == 0) {
        ::_exit(0);
    }
    // An ended child keeps its process id until it is waited for, so without this it would still
    // seem to exist.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(AtomicFile, ATemporaryFileOfAnEndedProcessIsRemovedAndALiveOnesIsKept) {
    Engine::Testing::TempDataFolder data;
    const auto target = data.Path() / "notifications.json";
    const auto temporary = [&](pid_t pid) {
        // The name is the target's, then the mark, then the id of the writing process.
        auto path = target;
        path += Engine::AtomicFile::Constants::TEMPORARY_MARK + std::to_string(pid);
        std::ofstream(path) << "half";
        return path;
    };
    const auto stale = temporary(EndedProcess());
    // The parent process is running for as long as this test does.
    const auto live = temporary(::getppid());
    auto otherTarget = data.Path() / "other.json";
    // Belongs to another target and does not end in a plain number, so it must be left alone.
    otherTarget += std::string(Engine::AtomicFile::Constants::TEMPORARY_MARK) + "1x";
    std::ofstream(otherTarget) << "not ours";

    std::string error;
    ASSERT_TRUE(Engine::AtomicFile::Write(target, "[]", error)) << error;
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live)) << "a running process may still be writing it";
    EXPECT_TRUE(std::filesystem::exists(otherTarget));
    EXPECT_EQ(Engine::Testing::ReadFileBytes(target), "[]");
}

} // namespace

#include "framework/persistence/CorePersistenceService.h"
#include "framework/persistence/DatabaseService.h"

#include "tests/engine/storage/TempDataFolder.h"
#include "tests/framework/persistence/PersistenceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Tolv::Framework::Services::Persistence;
using Testing::SampleRecord;

/// What the game's full save writes, generation by generation: the core map flushed first, then
/// the board record unflushed and the meta record flushed, so both records reach the file
/// together.
/// Writes one byte to `saved` after each complete save (never blocking: a full pipe is skipped).
[[noreturn]] void SaveForever(int saved) {
    try {
        DatabaseService store;
        CorePersistenceService core(store);
        SampleRecord board{"1.0", 0, {}, std::nullopt, std::vector<int>(300, 7)};
        // Each run goes on from the state the last one left, as a restarted game does.
        long long first = store.Get("meta_data", SampleRecord{}).gen + 1;
        for (long long gen = first;; ++gen) {
            core.Set("session_save", gen);
            core.Save(true);
            board.gen = gen;
            store.Set("board_data", board, false);
            store.Set("meta_data", SampleRecord{"1.0", gen, {}, std::nullopt, {}}, true);
            char done = 1;
            [[maybe_unused]] auto ignored = ::write(saved, &done, 1);
        }
    } catch (...) {
    }
    ::_exit(1);
}

TEST(DatabaseCrash, EveryKillLeavesOneCompleteSavedState) {
    Engine::Testing::TempDataFolder folder;
    std::mt19937 random(12345);
    const SampleRecord none{"", -1, {}, std::nullopt, {}};
    int statesSeen = 0;
    long long lastGen = 0;

    for (int round = 0; round < 30; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        auto started = std::chrono::steady_clock::now();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
            SaveForever(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Kill at a random moment of a later save: after the first one is done, within about
        // the time one save takes on this machine now.
        pollfd firstSave{pipeEnds[0], POLLIN, 0};
        bool saved = ::poll(&firstSave, 1, 20000) == 1;
        auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started);
        std::uniform_int_distribution<long> delay(0, std::max<long>(saveTime.count(), 1000));
        if (saved) {
            ::usleep(static_cast<useconds_t>(delay(random)));
        }
        ::kill(child, SIGKILL);
        ::close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended on its own";
        ASSERT_TRUE(saved) << "the saver made no save in 20 s";

        DatabaseService store;
        ASSERT_TRUE(store.IsOpen());
        CorePersistenceService core(store);
        auto board = store.Get("board_data", none);
        auto meta = store.Get("meta_data", none);
        auto session = core.Has("session_save") ? core.Get("session_save", -1LL) : -1LL;
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(board.gen, meta.gen) << "board and meta records come from different saves";
        if (meta.gen == -1) {
            EXPECT_TRUE(session == -1 || session == 1) << session;
            continue;
        }
        // The core map is flushed just before the records of the same generation.
        EXPECT_TRUE(session == meta.gen || session == meta.gen + 1)
            << session << " vs " << meta.gen;
        EXPECT_EQ(board.levels.size(), 300U) << "a record is whole";
        EXPECT_GE(meta.gen, lastGen) << "a saved state never goes back";
        lastGen = meta.gen;
        ++statesSeen;
    }
    EXPECT_GT(statesSeen, 0) << "no round got as far as a save; the test proved nothing";
}

} // namespace

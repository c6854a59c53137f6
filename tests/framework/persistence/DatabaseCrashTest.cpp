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

/// Every fourth generation starts by clearing everything, as a reset of progress does.
bool ClearsFirst(long long gen) {
    return gen % 4 == 0;
}

/// Makes the service's immediate deletes fail while the control row says so, so that a removal
/// waits for the next flush (deletes inside a flush run with the row cleared).
void RefuseDeletes(SqliteConnection& control, bool refuse) {
    control.Execute(R"(CREATE TABLE IF NOT EXISTS "RefuseDelete" ("refuse" integer))");
    control.Execute(R"(CREATE TRIGGER IF NOT EXISTS "refuse_delete" BEFORE DELETE ON "DatabaseItem"
                       WHEN (SELECT "refuse" FROM "RefuseDelete") = 1
                       BEGIN SELECT RAISE(ABORT, 'refused by test'); END)");
    control.Execute(R"(DELETE FROM "RefuseDelete")");
    control.Execute(std::string(R"(INSERT INTO "RefuseDelete" VALUES ()") + (refuse ? "1" : "0") +
                    ")");
}

/// What the game's full save writes, generation by generation from `first`: (every fourth
/// generation, RemoveAll first;) the core map flushed; a scratch row flushed and then removed
/// while immediate deletes fail, so its removal waits for the next flush; then the board record
/// unflushed and the meta record flushed, so both records and the removal reach the file
/// together. Writes one byte to `saved` after each complete save (never blocking: a full pipe is
/// skipped).
[[noreturn]] void SaveForever(int saved, long long first) {
    try {
        DatabaseService store;
        CorePersistenceService core(store);
        SqliteConnection control(store.FilePath());
        SampleRecord board{"1.0", 0, {}, std::nullopt, std::vector<int>(300, 7)};
        for (long long gen = first;; ++gen) {
            if (ClearsFirst(gen)) {
                store.RemoveAll();
            }
            core.Set("session_save", gen);
            core.Save(true);
            store.Set("scratch", gen, true);
            RefuseDeletes(control, true);
            store.Remove("scratch");
            RefuseDeletes(control, false);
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
    int clearedStatesSeen = 0;
    long long lastGen = 0;
    // Each run goes on after every generation seen so far, as a restarted game goes on from
    // its saved state (which a RemoveAll may have emptied).
    long long nextGen = 1;

    for (int round = 0; round < 30; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        auto started = std::chrono::steady_clock::now();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
            SaveForever(pipeEnds[1], nextGen);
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
        auto scratch = store.Get("scratch", -1LL);
        SCOPED_TRACE("round " + std::to_string(round));
        nextGen = std::max({nextGen, meta.gen + 1, session + 1, scratch + 1});
        ASSERT_EQ(board.gen, meta.gen) << "board and meta records come from different saves";
        // A scratch row is only ever there between its own write and the flush that removes it.
        EXPECT_TRUE(scratch == -1 || scratch == session) << scratch << " vs " << session;
        if (meta.gen == -1) {
            // Nothing saved yet, or killed after a RemoveAll and before the records came back.
            EXPECT_TRUE(session == -1 || session == 1 || ClearsFirst(session)) << session;
            clearedStatesSeen += session != 1 ? 1 : 0;
            continue;
        }
        // The core map is flushed just before the records of the same generation; the scratch
        // row of a generation goes with that generation's records.
        EXPECT_TRUE(session == meta.gen || (session == meta.gen + 1 && !ClearsFirst(session)))
            << session << " vs " << meta.gen;
        EXPECT_NE(scratch, meta.gen) << "a removal made before the flush was lost";
        EXPECT_EQ(board.levels.size(), 300U) << "a record is whole";
        EXPECT_GE(meta.gen, lastGen) << "a saved state never goes back";
        lastGen = meta.gen;
        ++statesSeen;
    }
    EXPECT_GT(statesSeen, 0) << "no round got as far as a save; the test proved nothing";
    RecordProperty("clearedStatesSeen", clearedStatesSeen);
}

} // namespace

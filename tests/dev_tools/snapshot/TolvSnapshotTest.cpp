// Taking a snapshot: the file format read back part by part, failing and clashing sources, and
// the rule that keeps only the newest snapshot file without ever deleting anything else.

#include <gmock/gmock.h>

#include <fstream>

#include "dev_tools/snapshot/AppSnapshot.h"
#include "dev_tools/snapshot/PreferencesSnapshot.h"
#include "engine/core/Application.h"
#include "tests/dev_tools/snapshot/SnapshotFixture.h"
#include "tests/support/TempFolder.h"

namespace SnapshotTest {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Works on the tool as the base fixture leaves it, with no sources or writers, so each test adds
// just what it needs.
class TolvSnapshotTest : public SnapshotFixture {
protected:
    TolvSnapshot& tool = TolvSnapshot::Instance();

    // The stored path decides which file the next take may delete, so the tests check it along
    // with the files themselves.
    static std::string LastPath() {
        return Engine::PlayerPrefs::Shared().GetString(
            TolvSnapshot::Constants::LAST_SNAPSHOT_PATH_KEY);
    }
};

TEST_F(TolvSnapshotTest, EachPartReadsBackAsTheBytesItsSourceGave) {
    // Holds each byte value from 0 to 255 once, so a zero byte or one above 127 that got lost or
    // changed on the way would show.
    std::string binary;
    for (int i = 0; i < 256; ++i) {
        binary += static_cast<char>(i);
    }
    Engine::PlayerPrefs& prefs = Engine::PlayerPrefs::Shared();
    prefs.SetString("tolv_console_history", "[\"help\"]");
    prefs.SetInt("tutorial_disabled", 1);
    tool.AddSnapshot(std::make_unique<AppSnapshot>());
    tool.AddSnapshot(std::make_unique<FixedSnapshot>("Binary.bin", binary));
    // The middle key is never set. It has to be skipped without a trace, while the other two keep
    // the order asked for and the number is written as text.
    tool.AddSnapshot(std::make_unique<PreferencesSnapshot>(
        std::vector<std::string>{"tutorial_disabled", "not_held", "tolv_console_history"}));
    tool.AddSnapshot(std::make_unique<FixedSnapshot>("Broken.txt", "boom", true));

    const std::filesystem::path file = tool.Take();

    // 2026-12-27 12:00:00 UTC as a file time.
    EXPECT_EQ(file, data.Path() / "Snapshot134428464000000000.tolv");
    EXPECT_EQ(LastPath(), file.string());
    // The parts come back in the order the sources were added: Database.txt stands before
    // Broken.txt, which sorting by name would swap. The failing source spoils its own part alone,
    // which then holds the type and message of the exception.
    EXPECT_THAT(
        ReadSnapshot(file),
        ElementsAre(
            Pair("App.txt", "Version: " + Engine::Application::GetInfo().version),
            Pair("Binary.bin", binary),
            Pair("Database.txt", "tutorial_disabled\n1\n\ntolv_console_history\n[\"help\"]\n\n"),
            Pair("Broken.txt",
                 "Cannot take snapshot because of an error.\nstd::runtime_error: boom")));
}

TEST_F(TolvSnapshotTest, WithoutSourcesTheBundleIsAnEmptyObject) {
    // The bundle is the plain JSON, before the whole of it is compressed into the file.
    EXPECT_EQ(tool.BuildBundle(), "{}");
    EXPECT_TRUE(ReadSnapshot(tool.Take()).empty());
}

TEST_F(TolvSnapshotTest, TwoSourcesOfOneFileNameStopTheTakeBeforeAnythingIsWritten) {
    tool.AddSnapshot(std::make_unique<FixedSnapshot>("Same.txt", "a"));
    tool.AddSnapshot(std::make_unique<FixedSnapshot>("Same.txt", "b"));
    // Adding a second source of the same name is accepted; the clash comes out when the parts are
    // gathered. That is before the file is created, so the folder stays empty.
    EXPECT_THROW(tool.Take(), std::logic_error);
    EXPECT_TRUE(SnapshotFiles(data.Path()).empty());
}

TEST_F(TolvSnapshotTest, WritersAreOfferedByNameAndEachNameOnce) {
    std::vector<std::filesystem::path> written;
    tool.AddWriter(std::make_unique<RecordingWriter>("Folder", written));
    tool.AddWriter(std::make_unique<RecordingWriter>("Mail", written));
    // Unlike sources, a writer with a name already in use is refused at once, and the two added
    // before stay as they were.
    EXPECT_THROW(tool.AddWriter(std::make_unique<RecordingWriter>("Folder", written)),
                 std::invalid_argument);
    EXPECT_THAT(tool.WriterNames(), ElementsAre("Folder", "Mail"));
    // The paths are handed on as they are, so no such files need to exist. A name that no writer
    // has is ignored without an exception, which is why b.tolv never arrives.
    tool.Write("Mail", "a.tolv");
    tool.Write("Nobody", "b.tolv");
    EXPECT_THAT(written, ElementsAre("a.tolv"));
}

// The second take finds the first file through the stored path, deletes it and stores its own path
// instead.
TEST_F(TolvSnapshotTest, TwoSnapshotsInARowLeaveOnlyTheSecond) {
    tool.AddSnapshot(std::make_unique<AppSnapshot>());
    const std::filesystem::path first = tool.Take();
    Later();
    const std::filesystem::path second = tool.Take();

    EXPECT_NE(first, second);
    EXPECT_THAT(SnapshotFiles(data.Path()), ElementsAre(second));
    EXPECT_EQ(LastPath(), second.string());
}

TEST_F(TolvSnapshotTest, APreferenceNamingAnyOtherFileLeavesThatFileInPlace) {
    Engine::Testing::TempFolder outside("tolv-outside");
    std::filesystem::create_directories(data.Path() / "sub");
    // Each path misses one condition for deletion: it lies outside the folder or in a subfolder,
    // lacks the name pattern, has a further extension, or starts with a small letter. The last one
    // begins with the data folder's path but leaves it through "..", so comparing the start of the
    // path would not be enough.
    const std::filesystem::path cases[] = {
        outside.Path() / "Snapshot1.tolv", // a snapshot name outside the data folder
        data.Path() / "gameDB",            // the player's progress
        data.Path() / "sub" / "Snapshot2.tolv",
        data.Path() / "Snapshot3.tolv.bak",
        data.Path() / "snapshot4.tolv",
        data.Path() / ".." / std::filesystem::path(outside.Path()).filename() / "Snapshot5.tolv",
    };
    for (const std::filesystem::path& kept : cases) {
        std::ofstream(kept) << "keep me";
        // Stands in for a stored path that is wrong, so the take meets this file where it expects
        // the previous snapshot.
        Engine::PlayerPrefs::Shared().SetString(TolvSnapshot::Constants::LAST_SNAPSHOT_PATH_KEY,
                                                kept.string());
        Later();
        const std::filesystem::path made = tool.Take();

        EXPECT_EQ(Engine::Testing::ReadFileBytes(kept), "keep me") << kept;
        EXPECT_EQ(LastPath(), made.string()) << "the preference moves on to the new file";
        // The next pass points the preference elsewhere, so no later take would clear this file
        // away.
        std::filesystem::remove(made);
    }
}

TEST_F(TolvSnapshotTest, AFailedWriteKeepsThePreviousSnapshot) {
    // No sources are needed: an empty bundle still makes a file.
    const std::filesystem::path first = tool.Take();
    Later();
    // The next file's name is taken by a folder, so it cannot be written.
    std::filesystem::path blocked = first;
    // File times count steps of 100 ns, so one second later adds 10,000,000 to the number in the
    // name: 134428464000000000 becomes 134428464010000000.
    blocked.replace_filename("Snapshot134428464010000000.tolv");
    // The inner folder keeps the blocking one from being empty, so a plain remove cannot clear it
    // out of the way.
    std::filesystem::create_directories(blocked / "inside");

    EXPECT_THROW(tool.Take(), std::runtime_error);
    // The old file and its stored path may be given up only once the new file is written; in the
    // other order a failed write would leave no snapshot at all.
    EXPECT_TRUE(std::filesystem::is_regular_file(first));
    EXPECT_EQ(LastPath(), first.string());
}

TEST_F(TolvSnapshotTest, OnlySnapshotFilesDirectlyInTheDataFolderAreItsOwn) {
    std::ofstream(data.Path() / "Snapshot12.tolv") << "x";
    // The folder has to exist for the path through "sub/.." to lead to a file on disk.
    std::filesystem::create_directories(data.Path() / "sub");
    EXPECT_TRUE(TolvSnapshot::IsOwnSnapshotFile(data.Path() / "Snapshot12.tolv"));
    EXPECT_TRUE(TolvSnapshot::IsOwnSnapshotFile(data.Path() / "sub" / ".." / "Snapshot12.tolv"));
    EXPECT_FALSE(TolvSnapshot::IsOwnSnapshotFile(data.Path() / "Snapshot13.tolv")) << "missing";
    std::filesystem::create_directories(data.Path() / "Snapshot14.tolv");
    EXPECT_FALSE(TolvSnapshot::IsOwnSnapshotFile(data.Path() / "Snapshot14.tolv")) << "a folder";
    // The link points to a file that passes the check itself, so being a link is the one reason
    // left to refuse it.
    std::filesystem::create_symlink(data.Path() / "Snapshot12.tolv",
                                    data.Path() / "Snapshot15.tolv");
    EXPECT_FALSE(TolvSnapshot::IsOwnSnapshotFile(data.Path() / "Snapshot15.tolv")) << "a link";
}

} // namespace
} // namespace SnapshotTest

// The share-sheet stand-in copies a shared file into the developer's folder and records it.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/PlatformStandIns.h"
#include "engine/platform/ShareSheet.h"
#include "tests/engine/storage/TempDataFolder.h"

namespace {

using Engine::Platform::ShareSheet;

class ShareSheetTest : public ::testing::Test {
protected:
    ShareSheetTest() { Engine::Platform::PlatformStandIns::ResetAll(); }
    ~ShareSheetTest() override {
        // The instance outlives the test, so a folder named by one test would otherwise still be
        // set in the next.
        ShareSheet::Instance().SetDestination({});
        Engine::Platform::PlatformStandIns::ResetAll();
    }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = data.Path() / name;
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before its path is returned. Writing an existing name replaces its content.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    Engine::Testing::TempDataFolder data;
    Engine::FrameDriver driver;
};

TEST_F(ShareSheetTest, CopiesIntoTheSnapshotsFolderOfTheDataFolderByDefault) {
    const auto file = Write("Snapshot1.tolv", "first");
    ShareSheet& sheet = ShareSheet::Instance();

    const auto copy = sheet.Share(file, "Tolv Town-Snapshot", "12/27/2026 12:00:00");
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, data.Path() / "snapshots" / "Snapshot1.tolv");
    EXPECT_EQ(Engine::Testing::ReadFileBytes(*copy), "first");
    EXPECT_TRUE(std::filesystem::exists(file)) << "the original stays";

    Write("Snapshot1.tolv", "second");
    ASSERT_TRUE(sheet.Share(file, "s", "t"));
    EXPECT_EQ(Engine::Testing::ReadFileBytes(*copy), "second") << "a copy of that name is replaced";

    const auto lines =
        Engine::Platform::CallRecorder::ReadFile(data.Path() / "platform" / "share.jsonl");
    // One line for each share: the second share adds to the record and leaves the first line in
    // place.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0]["call"], "share");
    EXPECT_EQ(lines[0]["subject"], "Tolv Town-Snapshot");
    EXPECT_EQ(lines[0]["copy"], copy->string());
}

TEST_F(ShareSheetTest, CopiesIntoTheFolderTheDeveloperNamesAndReportsWhatItCannotShare) {
    ShareSheet& sheet = ShareSheet::Instance();
    // The test creates neither of these folders itself.
    sheet.SetDestination(data.Path() / "out" / "deep");
    const auto copy = sheet.Share(Write("a.tolv", "x"), "s", "t");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent_path(), data.Path() / "out" / "deep");

    Engine::LogCapture log;
    EXPECT_FALSE(sheet.Share(data.Path() / "missing.tolv", "s", "t"));
    EXPECT_FALSE(sheet.Share(data.Path(), "s", "t")) << "a folder is not shared";
    EXPECT_EQ(sheet.Recorder().Calls("share_failed").size(), 2U);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2U);
}

} // namespace

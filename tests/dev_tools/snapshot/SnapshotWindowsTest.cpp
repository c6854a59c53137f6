// The snapshot canvas: the error window that an error brings up, the writer choice after a take,
// and the share-sheet writer that the game offers.

#include <gmock/gmock.h>

#include "dev_tools/snapshot/ChooseSnapshotWriterWindow.h"
#include "dev_tools/snapshot/ShareSheetSnapshotWriter.h"
#include "dev_tools/snapshot/SnapshotErrorOccuredWindow.h"
#include "dev_tools/snapshot/SnapshotWriterButton.h"
#include "engine/core/EngineLog.h"
#include "engine/platform/ShareSheet.h"
#include "engine/ui/Text.h"
#include "tests/dev_tools/snapshot/SnapshotFixture.h"

namespace SnapshotTest {
namespace {

using ::testing::ElementsAre;

// Readies a tool with one source and two writers. The tests drive both windows through the tool,
// calling their methods directly instead of sending input.
class SnapshotWindowsTest : public SnapshotFixture {
protected:
    void SetUp() override {
        tool.AddSnapshot(std::make_unique<FixedSnapshot>("A.txt", "a"));
        tool.AddWriter(std::make_unique<RecordingWriter>("Folder", written));
        tool.AddWriter(std::make_unique<RecordingWriter>("Mail", written));
        // The source and writers go in before Initialize. The asserts below end the test here if a
        // window is missing, since the tests use both pointers unchecked.
        tool.Initialize();
        ASSERT_NE(tool.ChooseWindow(), nullptr);
        ASSERT_NE(tool.ErrorWindow(), nullptr);
    }

    /// The writer buttons shown, in order.
    std::vector<SnapshotWriterButton*> Buttons() const {
        // Reads the list anew on each call, so a test has to call it again after another take. A
        // missing list gives an empty vector.
        std::vector<SnapshotWriterButton*> buttons;
        Tolv::Framework::Utils::ListController* list = tool.ChooseWindow()->listController.Get();
        for (int i = 0; list != nullptr && i < list->Length(); ++i) {
            buttons.push_back(list->Item(i).go.Get()->GetComponent<SnapshotWriterButton>());
        }
        return buttons;
    }

    TolvSnapshot& tool = TolvSnapshot::Instance();
    // Both writers hold a reference to this vector, so a write through either one lands here.
    std::vector<std::filesystem::path> written;
};

TEST_F(SnapshotWindowsTest, AnErrorBringsUpTheErrorWindowWhoseButtonTakesASnapshot) {
    EXPECT_FALSE(tool.ErrorWindow()->IsShown());
    EXPECT_FALSE(tool.ChooseWindow()->IsShown());
    // The counter-case: a warning has to leave the window hidden, so that the error alone accounts
    // for it showing.
    Engine::EngineLog::LogWarning("only a warning");
    EXPECT_FALSE(tool.ErrorWindow()->IsShown());
    Engine::EngineLog::LogError("something broke");
    EXPECT_TRUE(tool.ErrorWindow()->IsShown());

    // Taking from the error window hides it, writes one file and leads on to the choice of
    // writers, as a direct take does.
    tool.ErrorWindow()->Take();
    EXPECT_FALSE(tool.ErrorWindow()->IsShown());
    EXPECT_EQ(SnapshotFiles(data.Path()).size(), 1U);
    EXPECT_TRUE(tool.ChooseWindow()->IsShown());
}

TEST_F(SnapshotWindowsTest, TheWriterChosenGetsTheFileAndTheWindowCloses) {
    const std::filesystem::path file = tool.Take();
    ASSERT_TRUE(tool.ChooseWindow()->IsShown());
    std::vector<SnapshotWriterButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2U);
    EXPECT_EQ(buttons[0]->WriterName(), "Folder");
    EXPECT_EQ(buttons[1]->nameText.Get()->text, "Mail");

    // Both writers share one list, so a single entry shows that the click wrote once, with the
    // path Take returned.
    buttons[1]->Clicked();
    EXPECT_FALSE(tool.ChooseWindow()->IsShown());
    EXPECT_THAT(written, ElementsAre(file));

    Later();
    tool.Take();
    // Buttons appended to those of the first take would make four here.
    EXPECT_EQ(Buttons().size(), 2U) << "the list is filled afresh";
}

TEST_F(SnapshotWindowsTest, TheShareSheetWriterCopiesTheFileIntoTheSnapshotFolder) {
    const std::filesystem::path file = tool.Take();
    ShareSheetSnapshotWriter().Write(file);

    EXPECT_TRUE(std::filesystem::is_regular_file(data.Path() / "snapshots" / file.filename()));
    // The share sheet records its calls, so the test can read back what was passed. The text is
    // the pinned time, month first.
    const auto shares = Engine::Platform::ShareSheet::Instance().Recorder().Calls("share");
    ASSERT_EQ(shares.size(), 1U);
    EXPECT_EQ(shares[0]["subject"], "Tolv Town-Snapshot");
    EXPECT_EQ(shares[0]["text"], "12/27/2026 12:00:00");
}

} // namespace
} // namespace SnapshotTest

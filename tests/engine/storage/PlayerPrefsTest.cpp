/*
 * Checks a key-value store that loads its JSON file on construction, changes values in memory and
 * touches the file again only in Save. Many tests write through one store and read through a
 * second one on the same path, since only that shows what reached the disk. Others put something
 * unusable at the path, such as broken text, a looping link or a folder, and check the log, the
 * return value of Save and what is left in the folder.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/LogCapture.h"
#include "engine/storage/DamagedCopies.h"
#include "tests/engine/storage/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Engine::PlayerPrefs;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    std::filesystem::path FilePath() const {
        return folder.Path() / PlayerPrefs::Constants::FILE_NAME;
    }

    Engine::Testing::TempDataFolder folder;
};

TEST_F(PlayerPrefsTest, SavedValuesComeBackInTheirKindsAndOrder) {
    {
        // The inner scope ends this store before the file is opened again, so nothing can come
        // back from its memory.
        PlayerPrefs prefs(FilePath());
        prefs.SetString("tolv_console_history", R"(["help"])");
        prefs.SetInt("tutorial_disabled", 1);
        prefs.SetFloat("volume", 0.25F);
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs reopened(FilePath());
    EXPECT_EQ(reopened.GetString("tolv_console_history"), R"(["help"])");
    EXPECT_EQ(reopened.GetInt("tutorial_disabled"), 1);
    EXPECT_FLOAT_EQ(reopened.GetFloat("volume"), 0.25F);
    EXPECT_EQ(reopened.Keys(),
              (std::vector<std::string>{"tolv_console_history", "tutorial_disabled", "volume"}));
}

TEST_F(PlayerPrefsTest, GettersFallBackToTheDefaultForMissingKeysAndOtherKinds) {
    PlayerPrefs prefs(FilePath());
    prefs.SetString("text", "7");
    prefs.SetInt("count", 3);
    prefs.SetFloat("ratio", 1.5F);

    EXPECT_EQ(prefs.GetInt("missing", 42), 42);
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    // A float is not cut down to an integer: 1.5 gives the default, not 1.
    EXPECT_EQ(prefs.GetInt("ratio", -1), -1);
    EXPECT_EQ(prefs.GetString("count", "none"), "none");
    EXPECT_FLOAT_EQ(prefs.GetFloat("count"), 3.0F); // an integer is a number too
    EXPECT_FLOAT_EQ(prefs.GetFloat("text", 9.0F), 9.0F);
    EXPECT_FALSE(prefs.HasKey("missing"));
    EXPECT_TRUE(prefs.HasKey("text"));

    EXPECT_EQ(prefs.GetText("text"), "7");
    EXPECT_EQ(prefs.GetText("count"), "3");
    EXPECT_EQ(prefs.GetText("ratio"), "1.5");
    EXPECT_EQ(prefs.GetText("missing"), std::nullopt);
}

TEST_F(PlayerPrefsTest, FloatsAreStoredInTheirShortestForm) {
    PlayerPrefs prefs(FilePath());
    prefs.SetFloat("volume", 0.1F);
    ASSERT_TRUE(prefs.Save());
    // Widened to double, 0.1F is about 0.10000000149. The line end right after 0.1 shows that none
    // of those digits were written.
    EXPECT_NE(Engine::Testing::ReadFileBytes(FilePath()).find("\"volume\": 0.1\n"),
              std::string::npos)
        << Engine::Testing::ReadFileBytes(FilePath());
    // An exact comparison is right here, as the short text must read back to the very same float.
    EXPECT_EQ(PlayerPrefs(FilePath()).GetFloat("volume"), 0.1F);
}

TEST_F(PlayerPrefsTest, ChangesWithoutSaveAreLostOnReopen) {
    {
        PlayerPrefs prefs(FilePath());
        prefs.SetInt("kept", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("lost", 2);
        prefs.DeleteKey("kept");
    }
    PlayerPrefs reopened(FilePath());
    EXPECT_TRUE(reopened.HasKey("kept"));
    EXPECT_FALSE(reopened.HasKey("lost"));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    PlayerPrefs prefs(FilePath());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetInt("c", 3);
    prefs.DeleteKey("b");
    prefs.DeleteKey("never-set");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(FilePath()).Keys(), (std::vector<std::string>{"a", "c"}));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(PlayerPrefs(FilePath()).Keys().empty());
}

TEST_F(PlayerPrefsTest, DamagedFileReadsAsEmptyAndIsKeptAsideByTheNextSave) {
    // The brackets all pair up, so it is depth alone that makes this text count as damaged.
    const std::string nestedTooDeeply =
        R"({"a": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
    // In turn: cut off in the middle, empty, an array where an object is needed, a number beyond
    // the range of a double (about 1.8e308), and nesting too deep.
    for (const std::string& damaged :
         {std::string(R"({"a": 1, "b": )"), std::string(""), std::string("[1, 2]"),
          std::string("{\"a\": 1e400}"), nestedTooDeeply}) {
        SCOPED_TRACE(damaged.substr(0, 20));
        WriteFile(FilePath(), damaged);
        // Loading happens in the constructor, so the capture has to be in place first.
        Engine::LogCapture log;
        PlayerPrefs prefs(FilePath());
        EXPECT_TRUE(prefs.Keys().empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
        EXPECT_TRUE(log.Contains("is not a JSON object"));
        // Loading alone changes nothing on disk; the damaged text moves aside only when a save
        // needs its place.
        EXPECT_EQ(Engine::Testing::ReadFileBytes(FilePath()), damaged);

        prefs.SetInt("a", 5);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(PlayerPrefs(FilePath()).GetInt("a"), 5);
        const auto copies = Engine::DamagedCopies::List(FilePath());
        ASSERT_EQ(copies.size(), 1U);
        const auto aside = copies[0];
        EXPECT_EQ(Engine::Testing::ReadFileBytes(aside), damaged);
        // Once replaced, later saves leave the kept copy alone.
        prefs.SetInt("a", 6);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Engine::Testing::ReadFileBytes(aside), damaged);
        // Each round expects exactly one copy, so this one must be gone before the next.
        std::filesystem::remove(aside);
    }
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A link that loops: the file is there, but no read gets through to it. (Tests may run with
    // rights that read any file, so a loop stands in for a file without read permission.)
    std::filesystem::create_symlink(FilePath().filename(), FilePath());
    Engine::LogCapture log;
    PlayerPrefs prefs(FilePath());
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_TRUE(log.Contains("cannot be read")) << ::testing::PrintToString(log.Messages());

    prefs.SetInt("a", 1);
    // Replacing the file could destroy content that was never seen, so Save refuses and the value
    // lives on in memory only.
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("could not be read, so it is left as it is"));
    // is_symlink looks at the link itself and does not follow it, so the loop is no obstacle.
    EXPECT_TRUE(std::filesystem::is_symlink(FilePath()));
    EXPECT_EQ(prefs.GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, BracketsInsideTextsAreNotNesting) {
    PlayerPrefs prefs(FilePath());
    prefs.SetString("deep", std::string(50000, '['));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(FilePath()).GetString("deep").size(), 50000U);
}

TEST_F(PlayerPrefsTest, ATextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    PlayerPrefs prefs(FilePath());
    // The byte 0xFF never occurs in UTF-8. It becomes U+FFFD, three bytes long, so the text grows
    // from 3 bytes to 5.
    prefs.SetString("name", std::string("ab\xff"));
    prefs.SetInt("kept", 1);
    ASSERT_TRUE(prefs.Save());
    PlayerPrefs reopened(FilePath());
    EXPECT_EQ(reopened.GetString("name"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(reopened.GetInt("kept"), 1);
}

TEST_F(PlayerPrefsTest, SaveLeavesOnlyTheFinalFile) {
    PlayerPrefs prefs(FilePath());
    prefs.SetString("k", "v");
    ASSERT_TRUE(prefs.Save());
    // The first save creates the file and the second replaces one that exists; neither may leave
    // anything beside it.
    ASSERT_TRUE(prefs.Save());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{PlayerPrefs::Constants::FILE_NAME});
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsValuesInMemoryAndLeavesNoTemporaryFile) {
    // A folder where the file should be makes the final rename fail.
    std::filesystem::create_directory(FilePath());
    PlayerPrefs prefs(FilePath());
    prefs.SetInt("a", 1);
    Engine::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("could not be saved")) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(prefs.GetInt("a"), 1);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1U);
}

TEST_F(PlayerPrefsTest, SharedStoreFollowsTheDataFolder) {
    PlayerPrefs& first = PlayerPrefs::Shared();
    first.SetInt("here", 1);
    ASSERT_TRUE(first.Save());
    EXPECT_EQ(first.FilePath(), FilePath());
    EXPECT_EQ(&PlayerPrefs::Shared(), &first);

    // Its constructor moves the override, and that alone makes the next Shared call answer with a
    // store for the new path. The reference from before is not used past this point.
    Engine::Testing::TempDataFolder other;
    PlayerPrefs& second = PlayerPrefs::Shared();
    EXPECT_EQ(second.FilePath(), other.Path() / PlayerPrefs::Constants::FILE_NAME);
    EXPECT_FALSE(second.HasKey("here"));
}

} // namespace

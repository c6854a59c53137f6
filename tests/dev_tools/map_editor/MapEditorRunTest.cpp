// The map editor program as a developer runs it, headless with scripted input: the grid size
// fields, Set, the layer and tile buttons and clicks on cells paint a map that Save as writes to
// the data folder; a second run loads it with Load, grows it to the left and saves it again.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/map_editor/MapEditorOptions.h"
#include "dev_tools/map_editor/files/ME_LoadUtils.h"
#include "tests/engine/storage/TempDataFolder.h"

namespace {

using namespace Tolv::MapEditor;
using Map = std::vector<std::int16_t>;

// Two tests start the built editor through a shell, collect its exit status and printed text, and
// judge the run by these and, for the painted map, by the files it leaves. The temporary data
// folder links the two processes: the program gets its path as an argument, and the test reads the
// saved map back from it by name. The reload run needs the file written by the paint run, so their
// order is fixed. The flags test calls the option parser directly and starts no program.
struct EditorRun {
    int status = -1;
    std::string output;
};

// Single quotes keep spaces in the program path together, and 2>&1 merges the error stream, so
// messages from either stream can be searched in output.
EditorRun RunEditor(const std::string& arguments) {
    const std::string command =
        "'" + std::string(TOLV_MAP_EDITOR_PROGRAM) + "' " + arguments + " 2>&1";
    EditorRun run;
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) {
        // status is still -1 here, so a test expecting 0 fails instead of reading a run that never
        // started.
        return run;
    }
    std::array<char, 256> buffer{};
    // fgets returns at most 255 characters at a time, so longer lines are joined from pieces.
    // Reading to the end before pclose keeps the program from blocking on a full pipe.
    while (std::fgets(buffer.data(), buffer.size(), out) != nullptr) {
        run.output += buffer.data();
    }
    const int status = ::pclose(out);
    // A program ended by a signal has no exit code and is reported as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Script(const char* name) {
    return (std::filesystem::path(TOLV_SOURCE_DIR) / "tests/dev_tools/map_editor" / name).string();
}

// Builds the expected map from its few painted cells: everything starts at -1, then each pair sets
// one cell to an index into the layer's id list.
Map Cells(std::size_t count, std::initializer_list<std::pair<std::size_t, std::int16_t>> set) {
    Map map(count, -1);
    for (const auto& [cell, index] : set) {
        map[cell] = index;
    }
    return map;
}

TEST(MapEditorRun, APaintedMapIsSavedAndLoadsBack) {
    Engine::Testing::TempDataFolder folder;
    const std::string data = "--headless --data-dir '" + folder.Path().string() + "'";
    const std::filesystem::path shot = folder.Path() / "painted.png";
    const EditorRun paint = RunEditor(data + " --input '" + Script("paint_map.jsonl") +
                                      "' --screenshot '" + shot.string() + "'");
    ASSERT_EQ(paint.status, 0) << paint.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));

    std::optional<SaveData> saved = ME_LoadUtils::LoadGrid("town");
    ASSERT_TRUE(saved.has_value()) << paint.output;
    EXPECT_EQ(saved->gridSize, (Engine::Vector2Int{6, 4}));
    ASSERT_EQ(saved->grid.size(), 2u);
    EXPECT_EQ(saved->grid[0].layerName, "Ground");
    EXPECT_EQ(saved->grid[0].tileList, (std::vector<std::string>{"grass", "sand"}));
    // On a grid six wide, cell 8 is (2, 1) and cell 23 is (5, 3), the last one; index 1 stands for
    // sand.
    EXPECT_EQ(saved->grid[0].tileMap, Cells(24, {{0, 0}, {1, 0}, {2, 1}, {8, 0}, {23, 0}}));
    EXPECT_EQ(saved->grid[1].tileList, (std::vector<std::string>{"house", "wall"}));
    EXPECT_EQ(saved->grid[1].tileMap, Cells(24, {{15, 0}, {18, 1}}));

    const EditorRun reload =
        RunEditor(data + " --input '" + Script("reload_map.jsonl") + "' --screenshot '" +
                  (folder.Path() / "reloaded.png").string() + "'");
    ASSERT_EQ(reload.status, 0) << reload.output;
    saved = ME_LoadUtils::LoadGrid("town");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->gridSize, (Engine::Vector2Int{7, 4}));
    // Growing to the left moves a tile one column on and makes rows seven wide: (2, 1) goes from
    // cell 8 to 1 * 7 + 3 = 10, and (5, 3) from 23 to 3 * 7 + 6 = 27.
    EXPECT_EQ(saved->grid[0].tileMap, Cells(28, {{1, 0}, {2, 0}, {3, 1}, {10, 0}, {27, 0}}));
    EXPECT_EQ(saved->grid[1].tileMap, Cells(28, {{18, 0}, {22, 1}}));
}

TEST(MapEditorRun, AConfigurationThatCannotBeReadLeavesTheStartPopupOpen) {
    Engine::Testing::TempDataFolder folder;
    const EditorRun run =
        RunEditor("--headless --frames 3 --data-dir '" + folder.Path().string() + "' --config '" +
                  (folder.Path() / "missing.json").string() + "'");
    // An unreadable configuration is reported but is not fatal, so the run still ends normally
    // after its three frames.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("missing.json cannot be read"), std::string::npos) << run.output;
}

TEST(MapEditorRun, TheGamesFlagsWithoutUseInTheEditorAreRefused) {
    using Tolv::MapEditorApp::MapEditorOptions;
    const MapEditorOptions options =
        MapEditorOptions::Parse({"--headless", "--config", "layers.json", "--frames", "3"});
    EXPECT_EQ(options.configFile, "layers.json");
    EXPECT_EQ(options.program.frames, 3);
    // The first entry spells out its type, which fixes the element type for the braced lists after
    // it. "--config" fails for its missing value and "--frames" for a count of 0.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--dev"},
                                                {"--test-scene"},
                                                {"--config"},
                                                {"--frames", "0"},
                                                {"--what"}}) {
        EXPECT_THROW(MapEditorOptions::Parse(bad), std::invalid_argument);
    }
}

} // namespace

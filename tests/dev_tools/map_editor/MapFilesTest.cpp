// Map files and tile sheets are outside data: what reads back, and what is refused before it can
// reach the grid or a path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dev_tools/map_editor/files/ME_LoadUtils.h"
#include "dev_tools/map_editor/model/LayerConfigData.h"
#include "dev_tools/map_editor/rules/ME_SaveUtils.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Tolv::MapEditor;

// Three routes for outside data are tried: named maps written to and read from the data folder,
// record text parsed straight from a string, and tile sheets with the configuration that lists
// them. A refusal is an ordinary result on these routes, given as false, an empty optional, a null
// pointer or an empty list, so callers have to test what they get. A bad record is refused whole,
// while a bad sheet entry is dropped and its neighbours stay.
TEST(MapFiles, ARecordWritesAndReadsBack) {
    Engine::Testing::TempDataFolder folder;
    SaveData save{"MapEditor/LayerConfig",
                  "town.map.json",
                  {2, 2},
                  {LayerSaveData{"Ground", {"a", "b"}, {0, -1, 1, 0}},
                   LayerSaveData{"Top", {}, {-1, -1, -1, -1}}}};
    ASSERT_TRUE(ME_LoadUtils::WriteGrid("town", save));
    // The map name becomes the file name with ".map.json" added, so callers pass the bare name.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "town.map.json"));
    const std::optional<SaveData> loaded = ME_LoadUtils::LoadGrid("town");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->gridSize, save.gridSize);
    ASSERT_EQ(loaded->grid.size(), 2u);
    EXPECT_EQ(loaded->grid[0].tileList, save.grid[0].tileList);
    EXPECT_EQ(loaded->grid[0].tileMap, save.grid[0].tileMap);
    // Top has no ids at all; its record is still valid because -1 refers to no entry.
    EXPECT_EQ(loaded->grid[1].layerName, "Top");
    EXPECT_EQ(loaded->configFilePath, "MapEditor/LayerConfig");
}

TEST(MapFiles, NamesThatCouldLeaveTheDataFolderAreRefused) {
    Engine::Testing::TempDataFolder folder;
    // Separators, dots, spaces and a length of 65 are each enough for a refusal. Even "town.map",
    // which stays inside the folder, is turned down, so the rule is a narrow set of characters
    // rather than a search for "..".
    for (const std::string& name :
         std::vector<std::string>{"", "..", "../town", "a/b", "a\\b", "/tmp/x", "town.map", "x y",
                                  std::string(65, 'a')}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ME_LoadUtils::IsValidMapName(name));
        EXPECT_FALSE(ME_LoadUtils::WriteGrid(name, SaveData{}));
        EXPECT_FALSE(ME_LoadUtils::LoadGrid(name).has_value());
    }
    // The refused writes must not have created anything, not even an empty file.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_TRUE(ME_LoadUtils::IsValidMapName("Town_2-b"));
    // A valid name without a file gives the same empty result as a bad name.
    EXPECT_FALSE(ME_LoadUtils::LoadGrid("missing").has_value());
}

TEST(MapFiles, BadRecordsAreRefusedWithAReason) {
    // With one id in the list, 0 and -1 are the only indices allowed, and the 2 by 1 grids below
    // need exactly two entries. Each map case breaks one of these rules.
    const std::string layer = R"("layerName": "Ground", "tileList": ["a"])";
    // Numbers have to be checked before they are narrowed to 16 bits: 40000 would wrap to -25536.
    // 1e9 is a whole value but is written as a floating-point number, and it is refused.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not json", "not JSON"},
        {"[1, 2]", "not an object"},
        {R"({"gridSize": {"x": -1, "y": 2}, "grid": []})", "negative side"},
        {R"({"gridSize": {"x": 257, "y": 2}, "grid": []})", "side beyond 256"},
        {R"({"gridSize": {"x": 1e9, "y": 2}, "grid": []})", "side not a whole number"},
        {R"({"gridSize": {"x": 2, "y": 1}})", "no layers"},
        {R"({"gridSize": {"x": 2, "y": 1}, "grid": [{)" + layer + R"(, "tileMap": [0]}]})",
         "map too short"},
        {R"({"gridSize": {"x": 2, "y": 1}, "grid": [{)" + layer + R"(, "tileMap": [0, 0, 0]}]})",
         "map too long"},
        {R"({"gridSize": {"x": 2, "y": 1}, "grid": [{)" + layer + R"(, "tileMap": [0, 1]}]})",
         "index past the list"},
        {R"({"gridSize": {"x": 2, "y": 1}, "grid": [{)" + layer + R"(, "tileMap": [0, -2]}]})",
         "index below -1"},
        {R"({"gridSize": {"x": 2, "y": 1}, "grid": [{)" + layer + R"(, "tileMap": [0, 40000]}]})",
         "index beyond 16 bits"},
        {R"({"gridSize": {"x": 2, "y": 1}, "grid": [{)" + layer + R"(, "tileMap": [0, "a"]}]})",
         "index not a number"},
        {R"({"gridSize": {"x": 2, "y": 1}, "grid": [{"layerName": 3, "tileList": [], "tileMap": [-1, -1]}]})",
         "name not a text"},
    };
    for (const auto& [text, what] : cases) {
        SCOPED_TRACE(what);
        std::string error;
        EXPECT_FALSE(ME_SaveUtils::FromJson(text, error).has_value());
        // The second text of a pair only labels the trace; the test asks for some reason, not for
        // particular words.
        EXPECT_FALSE(error.empty());
    }
    std::string manyIds =
        R"({"gridSize": {"x": 0, "y": 0}, "grid": [{"layerName": "L", "tileMap": [], "tileList": [)";
    // The grid is 0 by 0 and the map empty, so the length of the list is the one thing wrong:
    // 32768 ids, one over the limit. Repeated ids count too.
    for (int i = 0; i < 32768; ++i) {
        manyIds += std::string(i == 0 ? "" : ",") + "\"t\"";
    }
    std::string error;
    EXPECT_FALSE(ME_SaveUtils::FromJson(manyIds + "]}]}", error).has_value());
    // The message has to name the limit, so that the developer can see how far to cut the list.
    EXPECT_NE(error.find("32767"), std::string::npos) << error;
}

TEST(TileSheets, EntriesKeepTheirOrderFootprintAndTemplateAndTheFilterDropsOnlyTaggedOnes) {
    SheetTileSet sheet;
    sheet.jsonAsset = "test sheet";
    sheet.filter = "ground";
    const TileConfigList tiles = sheet.ReadSheet(R"({
      "house": {"Prefab": {"path": "Tiles/House"}, "GridElementSize": {"size": {"x": 2, "y": 3}}},
      "grass": {"Tag": {"list": ["ground"]}},
      "lava": {"Tag": {"list": ["hazard"]}},
      "rock": {"Tag": {"list": []}},
      "unset": {"GridElementSize": {"size": {"x": 0, "y": 0}}},
      "flat": {"GridElementSize": {"size": {"x": 0, "y": 2}}},
      "negative": {"GridElementSize": {"size": {"x": -1, "y": 1}}},
      "huge": {"GridElementSize": {"size": {"x": 1, "y": 300}}},
      "broken": {"Prefab": {"path": 7}},
      "odd": 5})");
    std::vector<std::string> ids;
    for (const auto& tile : tiles) {
        ids.push_back(tile->id);
    }
    // house comes before grass as in the text, so keys must not be sorted while parsing. The
    // filter drops lava for its other tag but keeps entries with no tag or an empty list. A size
    // of 0 by 0 is accepted, while one zero side, a negative side or 300 drops the entry, as do a
    // path that is no text and a value that is no object.
    EXPECT_EQ(ids, (std::vector<std::string>{"house", "grass", "rock", "unset"}));
    EXPECT_EQ(tiles[0]->prefab, "Tiles/House");
    EXPECT_EQ(tiles[0]->size, (Engine::Vector2Int{2, 3}));
    // grass gives no size and falls back to a single cell.
    EXPECT_EQ(tiles[1]->size, (Engine::Vector2Int{1, 1}));
    // Text that is no object, or is cut off, gives an empty list rather than an exception.
    EXPECT_TRUE(sheet.ReadSheet("null").empty());
    EXPECT_TRUE(sheet.ReadSheet("{").empty());
}

TEST(TileSheets, TheShippedConfigurationReadsWithItsSheets) {
    const std::shared_ptr<GridConfigData> config = ME_LoadUtils::LoadConfig("");
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->layerList.size(), 2u);
    LayerConfigData& ground = *config->layerList[0];
    // The tile list is read after Initialize, and by then its tiles carry the name of their layer.
    ground.Initialize();
    std::vector<std::string> ids;
    for (const auto& tile : ground.GetTileConfigList()) {
        ids.push_back(tile->id);
        EXPECT_EQ(tile->layer, "Ground");
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"grass", "sand", "water"}));
    EXPECT_EQ(ME_LoadUtils::LoadConfig("/nonexistent/config.json"), nullptr);
}

TEST(TileSheets, AConfigurationFileOfTheDevelopersOwnIsReadOrRefused) {
    Engine::Testing::TempFolder folder("map-config");
    const std::filesystem::path good = folder.Path() / "layers.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadConfig opens it.
    std::ofstream(good)
        << R"({"layerList": [{"name": "Only", "tileSets": [{"tiles": [{"id": "x"}]}]}]})";
    const std::shared_ptr<GridConfigData> config = ME_LoadUtils::LoadConfig(good.string());
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->layerList.size(), 1u);
    EXPECT_EQ(config->layerList[0]->name, "Only");
    // In turn: broken JSON, no layerList, a layer without a name, tileSets that is not an array,
    // and a tile without an id. One bad part refuses the whole configuration.
    for (const char* text :
         {"{", R"({"layers": []})", R"({"layerList": [{"tileSets": []}]})",
          R"({"layerList": [{"name": "L", "tileSets": {}}]})",
          R"({"layerList": [{"name": "L", "tileSets": [{"tiles": [{"size": 1}]}]}]})"}) {
        SCOPED_TRACE(text);
        const std::filesystem::path bad = folder.Path() / "bad.json";
        // Opening the stream empties the file, so no text from the case before remains.
        std::ofstream(bad) << text;
        EXPECT_EQ(ME_LoadUtils::LoadConfig(bad.string()), nullptr);
    }
}

} // namespace

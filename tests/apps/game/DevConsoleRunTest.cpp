// The game program run headless as a developer and as a player, with the same scripted input:
// the consent tap, then, once the Town is shown, Tab, a typed cheat and Return. Only the developer
// run (--dev) has the console, so only its saved player got the gold.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/records/Json.h"
#include "framework/persistence/SqliteConnection.h"
#include "tests/support/TempFolder.h"

namespace {

using Tolv::Framework::Services::Persistence::SqliteConnection;

// At --delta 0.05 the Town is shown well before frame 70.
constexpr const char* SCRIPT =
    R"({"frame": 3, "finger": 1, "phase": "down", "position": {"x": 540, "y": 1040}}
{"frame": 4, "finger": 1, "phase": "up", "position": {"x": 540, "y": 1040}}
{"frame": 70, "key": "Tab", "phase": "down"}
{"frame": 71, "key": "Tab", "phase": "up"}
{"frame": 73, "text": "add_currency gold 100"}
{"frame": 75, "key": "Return", "phase": "down"}
{"frame": 76, "key": "Return", "phase": "up"}
{"frame": 80, "quit": true}
)";

/// The gold of the saved player in the data folder's "meta_data" row, if there is one.
std::optional<double> SavedGold(const std::filesystem::path& data) {
    SqliteConnection db(data / "gameDB");
    auto select = db.Prepare(R"(SELECT "Key", "Data" FROM "DatabaseItem")");
    while (select.Step()) {
        if (select.ColumnText(0) != "meta_data") {
            continue;
        }
        const Engine::Json meta = Engine::ParseJson(select.ColumnText(1).value_or("{}"));
        for (const Engine::Json& currency : meta.at("currencies")) {
            if (currency.at("UniqueId").at("id") == "gold") {
                return currency.at("Currency").at("amount").get<double>();
            }
        }
    }
    return std::nullopt;
}

class DevConsoleRunTest : public ::testing::Test {
protected:
    /// Runs the program on the script in a fresh data folder; its exit status.
    int RunGame(const std::string& extraFlags, const std::filesystem::path& data) {
        const std::filesystem::path script = folder.Path() / "input.jsonl";
        std::ofstream(script) << SCRIPT;
        const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(TOLV_GAME_PROGRAM) +
                                    "' --headless --delta 0.05 " + extraFlags + " --input '" +
                                    script.string() + "' --data-dir '" + data.string() + "' > '" +
                                    (folder.Path() / "out.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    Engine::Testing::TempFolder folder{"tolv-dev-run"};
};

TEST_F(DevConsoleRunTest, OnlyADeveloperRunTakesTheConsolesCheat) {
    const std::filesystem::path developer = folder.Path() / "developer";
    ASSERT_EQ(RunGame("--dev", developer), 0);
    EXPECT_EQ(SavedGold(developer), 150.0) << "50 to start with and 100 from the console";

    const std::filesystem::path player = folder.Path() / "player";
    ASSERT_EQ(RunGame("", player), 0);
    EXPECT_EQ(SavedGold(player), 50.0) << "without --dev neither Tab nor the console exist";
}

} // namespace

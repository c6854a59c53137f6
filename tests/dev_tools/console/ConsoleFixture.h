/*
 * Puts the process-wide state that the console depends on into a known start before each test, and
 * clears it again afterwards. A test usually calls Started() to initialise the console and then
 * Run(), which executes one line and hands back what it logged. Settings are read from the
 * temporary resources root, so tests call WriteSettings() before initialising. The helpers go
 * through shared instances, so two of these tests can't run side by side in one process.
 */
#pragma once
// A fresh console for each test: its own data folder (history in the player preferences), a
// resources root of its own holding the console's templates and any settings the test writes,
// fresh shared contexts with gold (50) and the player level, a frame driver for the time scale,
// and an empty scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "dev_tools/console/GameConsole.h"
#include "dev_tools/console/TolvConsole.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/core/SettingsAssets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/support/TempFolder.h"

namespace ConsoleTest {

using namespace Tolv::Dev::Console;

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        Engine::Input::Instance().Reset();
        // Copied, not read in place, because the root set below also receives the settings a test
        // writes. By default copy_file fails if the target exists, so the folder has to start
        // without these files.
        for (const char* name : {"TolvConsole", "TolvConsoleTrigger", "TolvDebugPanel"}) {
            std::filesystem::copy_file(std::filesystem::path(TOLV_SOURCE_DIR) / "resources" /
                                           (std::string(name) + ".json"),
                                       resources.Path() / (std::string(name) + ".json"));
        }
        std::filesystem::create_directories(resources.Path() / "Settings");
        Engine::Resources::SetRoot(resources.Path());
        Engine::SceneTemplates::Clear();
        Engine::SettingsAssets::Clear();
        TolvConsoleSettings::ResetInstance();
        GameConsole::Stop();
        Engine::Ui::UiComponents::Register();
        GameConsole::RegisterTypes();

        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        DataModel::MetaEntity* gold = meta().CreateEntity();
        gold->AddUniqueId("gold");
        gold->AddCurrency(50.0);
        DataModel::ConfigEntity* goldConfig = config().CreateEntity();
        goldConfig->AddUniqueId("gold");
        goldConfig->AddCurrencyConfig(50.0, "", "", "", "", "");
        // Known by its config entity alone: no meta entity holds an amount of gems.
        DataModel::ConfigEntity* gems = config().CreateEntity();
        gems->AddUniqueId("gems");
        gems->AddCurrencyConfig(0.0, "", "", "", "", "");
        meta().SetPlayerLevel(1);
        Engine::Time::SetTimeScale(1.0);
    }
    // Runs before the members are destroyed, so the resources root is released while its folder
    // still exists.
    void TearDown() override {
        GameConsole::Stop();
        Engine::SceneManager::Instance().Reset();
        Engine::Input::Instance().Reset();
        TolvConsoleSettings::ResetInstance();
        Engine::SettingsAssets::Clear();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
    }

    void WriteSettings(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the cached settings are dropped.
        std::ofstream(resources.Path() / "Settings" / "TolvConsoleSettings.json") << json;
        Engine::SettingsAssets::Clear();
        TolvConsoleSettings::ResetInstance();
    }

    static DataModel::MetaContext& meta() { return DataModel::Contexts::sharedInstance().meta(); }
    static DataModel::ConfigContext& config() {
        return DataModel::Contexts::sharedInstance().config();
    }
    // Scans for the id and returns -1 when no entity has it, which a test can tell apart from a
    // balance of 0.
    static double Gold() {
        for (DataModel::MetaEntity* entity : meta().GetEntities()) {
            if (entity->hasUniqueId() && entity->uniqueId().id == "gold") {
                return entity->currency().amount;
            }
        }
        return -1;
    }

    /// Initialises the console with the game's table and empties its log.
    TolvConsole& Started() {
        GameConsole::Start();
        // Start-up text such as the banner goes, so a test sees just its own lines.
        TolvConsole::Logger().Clear();
        return TolvConsole::Instance();
    }
    /// Runs a line and returns the lines it logged (the log is emptied first).
    static std::vector<std::string> Run(const std::string& line) {
        TolvConsole::Logger().Clear();
        TolvConsole::Instance().Execute(line);
        return Lines();
    }
    // Each line break ends a line, so the last one adds no empty entry: "a\n\n" gives "a" and "",
    // and an empty log gives nothing. Text after the final break is still returned, as substr cuts
    // the oversized length at the end.
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        const std::string& content = TolvConsole::Logger().Content();
        std::size_t start = 0;
        while (start < content.size()) {
            const std::size_t end = content.find('\n', start);
            lines.push_back(content.substr(start, end - start));
            start = end == std::string::npos ? content.size() : end + 1;
        }
        return lines;
    }

    Engine::FrameDriver driver;
    Engine::Testing::TempDataFolder data;
    Engine::Testing::TempFolder resources{"tolv-console-resources"};
};

} // namespace ConsoleTest

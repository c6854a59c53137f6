/*
 * Runs the game's own start-up, consent screen included, and checks what the tutorial service did
 * on the way and what it left behind. The fixture runs frames until start-up reports completion
 * and then fetches the registered service. The tests compare its answers with the scene, the
 * preferences and the record stored in the game's database file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/platform/DeviceClock.h"
#include "engine/records/Json.h"
#include "engine/scene/SceneTags.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/SqliteConnection.h"
#include "gameplay/services/GameplayServices.h"
#include "screens/tutorial/TutorialPanel.h"
#include "screens/tutorial/TutorialService.h"
#include "screens/ui_input/CustomStandaloneInputModule.h"
#include "tests/startup/init/StartupFixture.h"
#include "tests/support/TempFolder.h"

using StartupTest::StartupFixture;

namespace {

// Whatever a start is meant to find, be it a preference, other resources or a database row, has to
// be in place before StartToTown, which does the launch.
class TutorialStartupTest : public StartupFixture {
protected:
    /// Launches, accepts consent and runs until the Town has been entered.
    void StartToTown() {
        Launch();
        Frame();
        if (AcceptButton() != nullptr) {
            TapAccept();
        }
        // The limit of 600 frames turns a start that hangs into a failed assertion. That assertion
        // leaves this helper alone and the test goes on with its next line, so the tests still
        // check their pointers for null.
        for (int frame = 0; frame < 600 && !IsCompleted(); ++frame) {
            Frame();
        }
        ASSERT_TRUE(IsCompleted());
        Frames(3);
    }
    static bool IsCompleted() {
        Init* init = FindInit();
        return init != nullptr && init->IsCompleted();
    }
    static TutorialService* Tutorial() {
        // The cast gives null when no service is registered or when it is of another class.
        return dynamic_cast<TutorialService*>(GameplayServices::Tutorial());
    }
    /// The resources as shipped, with the tutorial asset of these tests in place of the shipped
    /// one.
    void UseTestFlows() {
        // The whole tree goes first, into a folder that is still empty, since this copy fails on a
        // file that already exists. The second copy replaces a single file and needs the Tutorial
        // folder made by the first. Calling this twice in one test would therefore throw.
        std::filesystem::copy(std::string(TOLV_SOURCE_DIR) + "/resources", resources.Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(std::string(TOLV_SOURCE_DIR) +
                                       "/tests/startup/init/resources/Tutorial/TutorialFlows.json",
                                   resources.Path() / "Tutorial" / "TutorialFlows.json",
                                   std::filesystem::copy_options::overwrite_existing);
        Engine::Resources::SetRoot(resources.Path());
    }
    std::optional<std::string> StoredRow(const std::string& key) const {
        // A separate connection reads the file, so the result is what was really stored and not
        // what the service holds in memory. No row for the key gives nullopt.
        Tolv::Framework::Services::Persistence::SqliteConnection db(dataFolder.Path() / "gameDB");
        auto query = db.Prepare(R"(SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?)");
        query.Bind(1, key);
        return query.Step() ? query.ColumnText(0) : std::nullopt;
    }

    Engine::Testing::TempFolder resources;
};

TEST_F(TutorialStartupTest, TheStartedGameRunsTheTutorialServiceAndTheTouchAwareInputModule) {
    StartToTown();
    TutorialService* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsEnabled());
    EXPECT_TRUE(GameServices::Locator().HasService<ITutorialManager>());
    // The shipped first session starts on the town and its first step is on screen.
    EXPECT_EQ(tutorial->CurrentStepId(), "swipe_1");
    const Engine::SceneObject* canvas = Engine::SceneTags::FindWithTag("TutorialCanvas");
    ASSERT_NE(canvas, nullptr);
    const auto* panel = canvas->GetComponent<TutorialPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->CurrentStepObject(), nullptr);
    EXPECT_EQ(panel->CurrentStepObject()->Name(), "SwipeStep");

    const Engine::Ui::EventSystem* events = Engine::Ui::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    const auto* module = events->GetSceneObject().GetComponent<CustomStandaloneInputModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->disableMultiTouch);

    // The developer command turns it off now and at later starts.
    TutorialService::DisableTutorial();
    // The command is static, yet the instance fetched before it reports the change.
    EXPECT_FALSE(tutorial->IsEnabled());
    EXPECT_EQ(Engine::PlayerPrefs::Shared().GetInt("tutorial_disabled"), 1);
}

TEST_F(TutorialStartupTest, TheStoredPreferenceStartsTheTutorialDisabled) {
    Engine::PlayerPrefs::Shared().SetInt("tutorial_disabled", 1);
    Engine::PlayerPrefs::Shared().Save();
    UseTestFlows();
    StartToTown();
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_FALSE(Tutorial()->IsEnabled());
    EXPECT_FALSE(Tutorial()->IsTutorialActive());
    // A start with the tutorial off leaves no record at all, not even an empty one.
    EXPECT_EQ(StoredRow("tutorial"), std::nullopt);
}

TEST_F(TutorialStartupTest, ATestFlowRunsFromTheTownAndItsProgressIsStoredAsTheTutorialRecord) {
    UseTestFlows();
    // Logging goes on before the start, because the search for a canvas message below could
    // otherwise pass just because nothing was logged. The switch is static and would outlast this
    // test, so it is turned off again.
    Tolv::Framework::Utils::Dbg::SetLoggable(true);
    Engine::LogCapture log;
    StartToTown();
    Tolv::Framework::Utils::Dbg::SetLoggable(false);
    TutorialService* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurrentStepId(), "swipe_1") << "the Town's GameStarted began the flow";
    const auto lines = log.Messages();
    EXPECT_EQ(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.find("TutorialCanvas") != std::string::npos;
                           }),
              lines.end())
        << "the UI scene holds the tutorial canvas";

    // This one event completes swipe_1 and, with it, the whole flow: no tutorial is active
    // afterwards, and the record lists both the step and first_session.
    GameplayServices::Tutorial()->SendEvent(ITutorialService::Events::TAPPED_SPAWN_BUTTON);
    EXPECT_FALSE(tutorial->IsTutorialActive());
    EXPECT_TRUE(tutorial->IsStepCompleted("swipe_1"));

    const std::optional<std::string> row = StoredRow("tutorial");
    ASSERT_TRUE(row.has_value());
    const Engine::Json record = Engine::ParseJson(*row);
    std::vector<std::string> members;
    for (const auto& [key, value] : record.items()) {
        members.push_back(key);
    }
    // The order counts too: sorted by name, data would come before date.
    EXPECT_EQ(members, (std::vector<std::string>{"appVersion", "date", "data"}));
    EXPECT_TRUE(record["date"].is_string());
    const Engine::Json& data = record["data"];
    EXPECT_EQ(data["completedFlows"], Engine::ParseJson(R"(["first_session"])"));
    EXPECT_EQ(data["completedSteps"], Engine::ParseJson(R"(["swipe_1"])"));
    EXPECT_EQ(data["checkpoint"], Engine::ParseJson(R"({"flowId": "first_session",
                                                        "stepId": "swipe_1"})"));
}

TEST_F(TutorialStartupTest, AStoredRecordThatCannotBeReadStartsEmptyProgressAndIsWrittenAfresh) {
    {
        // The inner block closes this connection before the game is launched on the same file.
        Tolv::Framework::Services::Persistence::SqliteConnection db(dataFolder.Path() / "gameDB");
        db.Execute(R"(CREATE TABLE "DatabaseItem" ("Key" varchar PRIMARY KEY NOT NULL,)"
                   R"( "Data" varchar, "Date" datetime))");
        // The text is valid JSON, but data is a number where a record has an object, so it is the
        // content that cannot be used, not the syntax.
        db.Execute(R"(INSERT INTO "DatabaseItem" VALUES ('tutorial', '{"data": 5}',)"
                   R"( '2026-03-01 10:00:00'))");
    }
    UseTestFlows();
    StartToTown();
    TutorialService* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->GetTutorialData().completedSteps.empty());
    EXPECT_EQ(tutorial->CurrentStepId(), "swipe_1");
    const std::optional<std::string> row = StoredRow("tutorial");
    ASSERT_TRUE(row.has_value());
    // No event has been sent yet, so beginning a step is enough to write the checkpoint over the
    // unusable row.
    EXPECT_EQ(Engine::ParseJson(*row)["data"]["checkpoint"]["stepId"], "swipe_1");
}

} // namespace

/*
 * Runs the whole AppServices registry through its start, from a returning player's immediate start
 * to a first start held back by the consent screen. Tests store core values as an earlier run
 * would, call Initialize, press buttons on the consent menu and step frames, then read results
 * from the registry or from the attribution SDK's file. That file outlives a restart, so events of
 * several runs can be compared in one list. The registry is static and has to be reset before it
 * can start again.
 */
#include "app/registry/AppServices.h"

#include <climits>
#include <string>
#include <vector>

#include "app/consent/GdprService.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/CallRecorder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "framework/persistence/CorePersistenceService.h"
#include "framework/persistence/DatabaseService.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Engine::Json;
using Engine::Platform::AttributionSdk;
using Engine::Platform::CallRecorder;
using Engine::Platform::DeviceClock;
namespace Persistence = Tolv::Framework::Services::Persistence;

class AppServicesTest : public AppTest::AppFixture {
protected:
    // Without this the static registry would carry its services over into the next test.
    ~AppServicesTest() override { AppServices::Reset(); }

    /// Stores values in the core map of "gameDB" as an earlier run would have saved them.
    static void StoreCoreValues(const Json& values) {
        // A database and core map of their own, gone when the function returns, so the values
        // reach the later Initialize only through what Save wrote.
        Persistence::DatabaseService database;
        Persistence::CorePersistenceService core(database);
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Each value is kept as its JSON text: true becomes the text true, and a string keeps
            // its quotes.
            core.SetText(it.key(), it.value().dump());
        }
        core.Save(true);
    }

    /// A returning player whose session was saved just now, so a start sends no "login".
    static void StoreReturningPlayer() {
        StoreCoreValues({{"is_accepted", true},
                         {"session_save", Engine::DateTimeToText(DeviceClock::Now())},
                         {"session_index", 3}});
    }

    /// Ends the run as the game does (the core map saved first when asked) and starts anew.
    void Restart(bool saveCoreMap) {
        // Without this save, whatever the core map gained since its last save is lost with the
        // run, as after a sudden end.
        if (saveCoreMap) {
            AppServices::CorePersistenceService().Save(true);
        }
        AppServices::Reset();
        AttributionSdk::Instance().Reset();
        AppServices::Initialize();
    }

    Tolv::Framework::Services::Gdpr::GdprMenu& Menu() {
        // The reference cast throws std::bad_cast if the registry holds another kind of consent
        // service, so a wrong type ends the test at once.
        auto& gdpr =
            dynamic_cast<Tolv::Framework::Services::Gdpr::GdprService&>(AppServices::Gdpr());
        return *gdpr.Menu();
    }
    void Press(const std::string& path) {
        auto* object = Menu().GetSceneObject().Find(path);
        // A fatal assertion leaves only Press, not the calling test, which then goes on with the
        // button unpressed.
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Engine::Ui::Button>()->Press();
    }

    /// The events the attribution SDK received, read back from its file.
    std::vector<Json> SentEvents() const {
        std::vector<Json> events;
        for (const Json& line :
             CallRecorder::ReadFile(dataFolder.Path() / "platform" / "attribution.jsonl")) {
            // The file also holds the SDK's other calls, which are passed over; the events keep
            // the order in which they were sent.
            if (line.value("call", "") == "send_event") {
                events.push_back(line);
            }
        }
        return events;
    }
    static std::vector<std::string> Names(const std::vector<Json>& events) {
        std::vector<std::string> names;
        for (const Json& e : events) {
            names.push_back(e["name"].get<std::string>());
        }
        return names;
    }
};

TEST(AppServicesGateTest, OpensByTheFourFlags) {
    struct Row {
        bool gdprInitialized, consentReceived, attInitialized, attAnswered, open;
    };
    // Once tracking is initialised, its answer alone decides, which is why the last row is open
    // even without consent. If it is not, an initialised GDPR service makes consent decide. With
    // neither initialised the gate is open.
    const Row rows[] = {
        {false, false, false, false, true}, {false, false, true, false, false},
        {false, false, true, true, true},   {true, true, false, false, true},
        {true, true, true, false, false},   {true, true, true, true, true},
        {true, false, false, false, false}, {true, false, true, false, false},
        {true, false, true, true, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(AppServices::IsGateOpen(r.gdprInitialized, r.consentReceived, r.attInitialized,
                                          r.attAnswered),
                  r.open)
            << r.gdprInitialized << r.consentReceived << r.attInitialized << r.attAnswered;
    }
}

TEST_F(AppServicesTest, AReturningPlayerGetsEveryServiceInsideInitialize) {
    StoreReturningPlayer();
    std::vector<std::pair<bool, bool>> raised; // value, IsInitialized at the time
    auto subscription = AppServices::OnInitialized.Subscribe(
        [&](bool value) { raised.emplace_back(value, AppServices::IsInitialized()); });

    AppServices::Initialize();

    EXPECT_EQ(AppServices::InitializedCount(), 14U);
    // Raised once with true, while IsInitialized still says false: the flag is set after the
    // subscribers have been told. A subscriber that asks the flag during the event gets the old
    // answer.
    EXPECT_EQ(raised, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(AppServices::IsInitialized());
    EXPECT_FALSE(Menu().IsShown());
    EXPECT_FALSE(AppServices::UserService().IsNewInstall());
}

TEST_F(AppServicesTest, AFirstStartWaitsForConsentBeforeTheTrackingService) {
    int raised = 0;
    auto subscription = AppServices::OnInitialized.Subscribe([&](bool) { ++raised; });

    AppServices::Initialize();
    // Six services exist before the gate; the other eight wait for consent, making 14.
    EXPECT_EQ(AppServices::InitializedCount(), 6U);
    EXPECT_TRUE(Menu().IsConsentShown());
    // Passing frames must not open the gate by themselves.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(AppServices::InitializedCount(), 6U);

    // A refusal changes nothing; the screen cannot be closed unanswered either.
    AppServices::Gdpr().SetConsent(false);
    Menu().OnCloseButton();
    Frame();
    EXPECT_EQ(AppServices::InitializedCount(), 6U);
    EXPECT_TRUE(Menu().IsConsentShown());

    Press("Dim/Consent/Accept");
    EXPECT_FALSE(Menu().IsShown());
    EXPECT_EQ(AppServices::InitializedCount(), 6U) << "the rest follow at the next step";
    // The press only records the consent. The waiting services are built in the next frame, so the
    // count moves here and not earlier.
    Frame();
    EXPECT_EQ(AppServices::InitializedCount(), 14U);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(AppServices::IsInitialized());
    EXPECT_TRUE(AppServices::UserService().IsNewInstall()) << "fixed for the whole run";
}

TEST_F(AppServicesTest, TheFirstStartAnalyticsStreamReachesTheAttributionFile) {
    // With 100 percent of players in the test and a single variant, there is just one possible
    // outcome, so the event values below can be fixed.
    WriteSettings("TolvABTestSettings",
                  {{"test_id", "onboarding"},
                   {"test_percentage", 100},
                   {"variants", Json::array({Json{{"key", "fast"}, {"percentage", 1}}})}});
    AppServices::Initialize();
    Press("Dim/Consent/Accept");
    Frame();

    const std::vector<Json> events = SentEvents();
    ASSERT_EQ(Names(events), (std::vector<std::string>{"install", "login", "ab_test_enter"}));
    const std::string userId = AppServices::UserService().GetUserId();
    // The install event goes out before a session exists, so it has no session values; the login
    // that follows opens session 1.
    EXPECT_EQ(events[0]["values"], (Json{{"build_no", "42"},
                                         {"user_id", userId},
                                         {"att_status", "AUTHORIZED"},
                                         {"event_index", "1"}}));
    EXPECT_EQ(events[1]["values"], (Json{{"build_no", "42"},
                                         {"user_id", userId},
                                         {"att_status", "AUTHORIZED"},
                                         {"event_index", "2"},
                                         {"session_index", "1"},
                                         {"session_time", "0.00"}}));
    // The event's own values come first, then the common ones. The index runs on from the login
    // without a gap.
    EXPECT_EQ(events[2]["values"], (Json{{"status", "test"},
                                         {"ab_test_id", "onboarding"},
                                         {"variant_key", "fast"},
                                         {"build_no", "42"},
                                         {"user_id", userId},
                                         {"att_status", "AUTHORIZED"},
                                         {"event_index", "3"},
                                         {"session_index", "1"},
                                         {"session_time", "0.00"}}));

    // From now on every event carries the test.
    AppServices::Analytics().TrackCustomEvent("later");
    // Taken as a copy, because the list returned by SentEvents is gone at the end of this
    // statement.
    const Json later = SentEvents().back()["values"];
    EXPECT_EQ(later["variant_key"], "fast");
    EXPECT_EQ(later["ab_test_id"], "onboarding");
}

TEST_F(AppServicesTest, TheEventIndexResumesFromTheLastSavedValueAndSaturates) {
    StoreReturningPlayer();
    AppServices::Initialize();
    AppServices::Analytics().TrackCustomEvent("first");
    AppServices::Analytics().TrackCustomEvent("second");
    // The two events used indices 1 and 2, and this restart saves the 2, so "third" gets 3.
    Restart(true);
    AppServices::Analytics().TrackCustomEvent("third");
    // Nothing is saved this time, so the stored index is still 2 and "third again" also gets 3.
    // Indices can therefore repeat after a run that ended without a save.
    Restart(false);
    AppServices::Analytics().TrackCustomEvent("third again");
    auto indices = [&] {
        std::vector<std::string> found;
        for (const Json& e : SentEvents()) {
            found.push_back(e["values"]["event_index"].get<std::string>());
        }
        return found;
    };
    EXPECT_EQ(indices(), (std::vector<std::string>{"1", "2", "3", "3"}));

    AppServices::Reset();
    // Starts at the largest int: one more increment would overflow, so the index has to stay where
    // it is for both events.
    StoreCoreValues({{"event_index", INT_MAX}});
    AppServices::Initialize();
    AppServices::Analytics().TrackCustomEvent("late");
    AppServices::Analytics().TrackCustomEvent("later");
    const std::vector<Json> events = SentEvents();
    // The file still holds the four events of the earlier runs, so only the last two are compared.
    ASSERT_GE(events.size(), 2U);
    EXPECT_EQ(events[events.size() - 2]["values"]["event_index"], "2147483647");
    EXPECT_EQ(events.back()["values"]["event_index"], "2147483647");
}

TEST_F(AppServicesTest, ASessionIsKeptAtExactly1200SecondsAwayAndRenewedAfterMore) {
    StoreReturningPlayer();
    AppServices::Initialize();
    ASSERT_EQ(AppServices::Analytics().GetSessionIndex(), 3);

    driver.SetPaused(true);
    // The limit itself still belongs to the old session: 1200 seconds away keeps session 3 and
    // sends nothing.
    DeviceClock::Advance(std::chrono::seconds(1200));
    driver.SetPaused(false);
    EXPECT_TRUE(SentEvents().empty());
    EXPECT_EQ(AppServices::Analytics().GetSessionIndex(), 3);

    Frame();
    driver.SetPaused(true);
    // One second over the limit ends session 3. The resume opens session 4 with its time back at
    // 0.00 and sends the login.
    DeviceClock::Advance(std::chrono::seconds(1201));
    driver.SetPaused(false);
    const std::vector<Json> events = SentEvents();
    ASSERT_EQ(Names(events), std::vector<std::string>{"login"});
    EXPECT_EQ(events[0]["values"]["session_index"], "4");
    EXPECT_EQ(events[0]["values"]["session_time"], "0.00");
}

TEST_F(AppServicesTest, DeleteOnTheFirstStartConsentScreenErasesEverythingAndQuits) {
    Engine::PlayerPrefs::Shared().SetString("volume", "loud");
    ASSERT_TRUE(Engine::PlayerPrefs::Shared().Save());
    // Gives the database a core record to erase; without one the last check would hold even if
    // nothing were deleted.
    StoreCoreValues({{"install_date", "2025-01-01T00:00:00Z"}});
    AppServices::Initialize();

    Press("Dim/Consent/Delete");

    EXPECT_TRUE(driver.QuitRequested());
    EXPECT_TRUE(AppServices::IsDataDeleted());
    // Read through a new PlayerPrefs on the same file, so the check covers the disk and not just
    // the shared instance's memory.
    EXPECT_FALSE(Engine::PlayerPrefs(dataFolder.Path() / "PlayerPrefs.json").HasKey("volume"));
    Persistence::DatabaseService reopened;
    EXPECT_FALSE(reopened.Has("core_persistence"));
}

} // namespace

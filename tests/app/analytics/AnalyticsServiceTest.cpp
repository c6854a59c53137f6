/*
 * Builds the analytics service with recording adapters and checks what reaches them. OnInit
 * already sends the opening events, so each test sets up its user, settings and log capture before
 * calling Make. After that, an event starts with the caller's parameters, gains the registered
 * payload, is counted, and goes to the adapters. The last test covers the two text forms of a
 * value by themselves.
 */
#include "app/analytics/AnalyticsService.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/persistence/CorePersistenceService.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/FakeServices.h"

namespace {

using namespace Tolv::Framework::Services::Analytics;
using AppTest::RecordingAdapter;

class AnalyticsServiceTest : public AppTest::AppFixture {
protected:
    AnalyticsServiceTest() { WriteSettings("TolvAnalyticsSettings", {{"appsflyer_id", ""}}); }

    // The service takes ownership of the adapters, and recorders keeps plain pointers to them in
    // the same order. Call it once per test: a second call replaces the service and leaves the
    // earlier pointers dangling.
    AnalyticsService& Make(int adapterCount = 1) {
        std::vector<std::unique_ptr<IAnalyticsAdapter>> adapters;
        for (int i = 0; i < adapterCount; ++i) {
            auto adapter = std::make_unique<RecordingAdapter>();
            recorders.push_back(adapter.get());
            adapters.push_back(std::move(adapter));
        }
        service =
            std::make_unique<AnalyticsService>(core, user, att, mainLoop, std::move(adapters));
        service->OnInit();
        return *service;
    }
    // Keeps the map's own order, so tests can check where a parameter stands as well as that it is
    // there.
    static std::vector<std::string> Keys(const AnalyticsEventData& data) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : data) {
            keys.push_back(key);
        }
        return keys;
    }
    // The marker sets a missing key apart from an absent text, which ToText turns into an empty
    // string.
    static std::string Text(const AnalyticsEventData& data, const std::string& key) {
        const AnalyticsValue* value = data.Find(key);
        return value == nullptr ? "<missing>" : ToText(*value);
    }

    AppTest::MemoryPersistence store;
    Tolv::Framework::Services::Persistence::CorePersistenceService core{store};
    AppTest::FakeUser user;
    AppTest::FakeAtt att;
    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
    std::vector<RecordingAdapter*> recorders;
    // Declared last so that it is destroyed first, before the persistence, user and main loop it
    // was built with.
    std::unique_ptr<AnalyticsService> service;
};

TEST_F(AnalyticsServiceTest, InstallThenLoginOpenTheFirstStartAndCarryThePayload) {
    Make(2);
    for (RecordingAdapter* adapter : recorders) {
        EXPECT_EQ(adapter->initialized, 1);
        ASSERT_EQ(adapter->events.size(), 2U) << "every adapter gets every event";
    }
    const auto& events = recorders[0]->events;
    EXPECT_EQ(events[0].name, "install");
    // The install event has no session entries; those appear from the login event on.
    EXPECT_EQ(Keys(events[0].data),
              (std::vector<std::string>{"build_no", "user_id", "att_status", "event_index"}));
    EXPECT_EQ(events[1].name, "login");
    EXPECT_EQ(Text(events[1].data, "session_index"), "1");
    EXPECT_EQ(Text(events[1].data, "session_time"), "0");
    // Install took index 1, so login is 2.
    EXPECT_EQ(Text(events[1].data, "event_index"), "2");
    EXPECT_EQ(service->GetSessionIndex(), 1);
}

TEST_F(AnalyticsServiceTest, AnEventsOwnParametersWinAndTheFirstPayloadRegistrationStays) {
    Make();
    int level = 4;
    // Captures level by reference, so the change to 5 below is seen. The result can tell the cases
    // apart: 4 would mean an early read, 99 that the second registration had won.
    service->AddToPayload("p_level", [&] { return AnalyticsValue(level); });
    service->AddToPayload("p_level", [] { return AnalyticsValue(99); });
    level = 5;

    // The payload also has a user_id, but the caller's value and its place at the front are kept;
    // missing entries are added behind the caller's own.
    AnalyticsEventData data{{"user_id", TextValue("mine")}, {"amount", 12}};
    service->TrackCustomEvent("econ_earn", data);

    EXPECT_EQ(Text(data, "user_id"), "mine") << "the caller's map is completed in place";
    EXPECT_EQ(Text(data, "p_level"), "5") << "providers are read when the event is sent";
    EXPECT_EQ(Keys(data).front(), "user_id");
    EXPECT_EQ(Keys(data)[1], "amount");
    EXPECT_EQ(recorders[0]->events.back().name, "econ_earn");
}

TEST_F(AnalyticsServiceTest, WithoutAdaptersEventsAreStillCountedAndMmpEventsAreNot) {
    Make(0);
    // Read after Make, since the opening events have already moved the counter.
    const std::int32_t before = service->EventIndex();
    service->TrackCustomEvent("a");
    service->TrackMMPEvent("purchase");
    // Two calls but one step: the custom event counts and the MMP event does not. The same number
    // is stored under "event_index".
    EXPECT_EQ(service->EventIndex(), before + 1);
    EXPECT_EQ(core.Get<std::int32_t>("event_index", 0), before + 1);
}

TEST_F(AnalyticsServiceTest, AMissingSettingsAssetIsAnErrorAndEventsStillFlow) {
    // The fixture has already written the asset, so it is taken away here, before Make runs
    // OnInit.
    std::filesystem::remove(resources.Path() / "Settings" / "TolvAnalyticsSettings.json");
    ForgetSettings();
    Engine::LogCapture log;
    Make();
    EXPECT_TRUE(
        log.Contains("Could not find Tolv Analytics Settings at Resources/TolvAnalyticsSettings"));
    EXPECT_EQ(service->GetSettings(), nullptr);
    EXPECT_EQ(recorders[0]->events.size(), 2U);
}

TEST_F(AnalyticsServiceTest, EventLinesDescribeNameAndParametersInColour) {
    Tolv::Framework::Utils::Dbg::SetLoggable(true);
    Engine::LogCapture log;
    user.newInstall = false;
    Make(0);
    service->TrackCustomEvent("shop_open", AnalyticsEventData{{"source", TextValue("menu")}});
    // The switch is static and outlives the test, so it is put back before the checks.
    Tolv::Framework::Utils::Dbg::SetLoggable(false);
    EXPECT_TRUE(log.Contains("00BFFF"));
    // Matches only the start of the parameter list: the caller's source comes first, then the
    // payload from build_no on.
    EXPECT_TRUE(log.Contains("Send Custom => [Name : shop_open] ,[Parameters: {source : menu}, "
                             "{build_no : 42}"));
}

TEST(AnalyticsValueTest, TextForms) {
    struct Case {
        AnalyticsValue value;
        const char* plain;
        const char* fixedTwo;
    };
    // Integers read the same in both forms, 9000000000 included, which is beyond 32 bits. Floating
    // values drop trailing zeros in the plain form and get two rounded decimals in the other, so
    // 12.345 becomes "12.35".
    const Case cases[] = {
        {AnalyticsValue(std::int32_t{7}), "7", "7"},
        {AnalyticsValue(std::int64_t{9000000000}), "9000000000", "9000000000"},
        {AnalyticsValue(2.5F), "2.5", "2.50"},
        {AnalyticsValue(1500.0), "1500", "1500.00"},
        {AnalyticsValue(12.345), "12.345", "12.35"},
        {TextValue("gold"), "gold", "gold"},
        {TextValue(std::nullopt), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToText(c.value), c.plain);
        EXPECT_EQ(ToFixedTwoText(c.value), c.fixedTwo);
    }
}

} // namespace

/*
 * Runs each analytics adapter against the platform SDK objects and checks what those objects were
 * told. Calls are read back from the SDKs' recorders or from the file written in the data folder,
 * so the checks see the values after the adapter has converted them. The SDK objects are reached
 * through Instance, while settings, persistence, main loop and tracking consent come from the
 * fixture.
 */
#include <gtest/gtest.h>

#include "app/adapters/AppsflyerAnalyticsAdapter.h"
#include "app/adapters/FacebookSDKAdapter.h"
#include "app/adapters/GameAnalyticsAdapter.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/GameAnalyticsSdk.h"
#include "engine/platform/SocialSdk.h"
#include "engine/scene/SceneObject.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/persistence/CorePersistenceService.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/FakeServices.h"

namespace {

using namespace Tolv::Framework::Services::Analytics;
using Engine::Json;
using Engine::Platform::AttributionSdk;
using Engine::Platform::GameAnalyticsSdk;
using Engine::Platform::SocialSdk;

class AdaptersTest : public AppTest::AppFixture {
protected:
    // Declared before core, which is built from it; members are constructed in this order.
    AppTest::MemoryPersistence store;
    Tolv::Framework::Services::Persistence::CorePersistenceService core{store};
    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
    AppTest::FakeAtt att;
};

TEST_F(AdaptersTest, TheAttributionSdkGetsTextsWithTwoDecimalsForFloatsAndNoKey) {
    WriteSettings("TolvAnalyticsSettings", {{"appsflyer_id", "secret-dev-key"}});
    AppsflyerAnalyticsAdapter adapter(mainLoop);
    adapter.Initialize();
    // One value of each form: a double, a float, an integer too large for 32 bits, an absent text
    // and a present one. 1500.0 is sent as "1500.00", the integer gets no decimals, and the absent
    // text is sent as an empty string instead of being dropped.
    adapter.TrackCustomEvent("purchase", AnalyticsEventData{{"price", 1500.0},
                                                            {"ratio", 2.5F},
                                                            {"count", std::int64_t{9000000000}},
                                                            {"ab_test_id", TextValue(std::nullopt)},
                                                            {"currency", TextValue("gold")}});
    adapter.TrackMMPEvent("af_level");

    const auto lines = Engine::Platform::CallRecorder::ReadFile(dataFolder.Path() / "platform" /
                                                                "attribution.jsonl");
    // One line per call, in order: initialize, start, then the two events.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0]["call"], "initialize");
    EXPECT_EQ(lines[0]["dev_key_set"], true);
    // Searches the whole line as text, so the key would be found under any field name; only the
    // fact that it was set may be recorded.
    EXPECT_EQ(lines[0].dump().find("secret-dev-key"), std::string::npos);
    EXPECT_EQ(lines[1]["call"], "start");
    EXPECT_EQ(lines[2]["values"], (Json{{"price", "1500.00"},
                                        {"ratio", "2.50"},
                                        {"count", "9000000000"},
                                        {"ab_test_id", ""},
                                        {"currency", "gold"}}));
    EXPECT_EQ(lines[3]["name"], "af_level");
    // An event without parameters still carries an object, not null.
    EXPECT_EQ(lines[3]["values"], Json::object());

    // Conversion callbacks only reach the SDK's own log.
    AttributionSdk::Instance().DeliverConversionData("organic");
    const auto logs = AttributionSdk::Instance().Recorder().Calls("log");
    ASSERT_EQ(logs.size(), 1U);
    EXPECT_EQ(logs[0]["label"], "onConversionDataSuccess");
}

TEST_F(AdaptersTest, TheGameAnalyticsBuildNamesTheVariantOnceItIsStored) {
    // Platforms and builds run in parallel. The adapter fills the second build, Android's, and
    // leaves the iOS "9" alone.
    GameAnalyticsSdk::Instance().GetSettings() = {{"iOS", "Android"}, {"9", "9"}};
    GameAnalyticsAdapter adapter(core);
    adapter.Initialize();
    EXPECT_EQ(GameAnalyticsSdk::Instance().GetSettings().builds,
              (std::vector<std::string>{"9", "1.4.0"}));

    core.Set("ab_test_variant_key", std::string("fast"));
    // Initialising again builds the name afresh from the version and the stored variant, joined by
    // an underscore, rather than adding to the earlier build.
    adapter.Initialize();
    EXPECT_EQ(GameAnalyticsSdk::Instance().GetSettings().builds,
              (std::vector<std::string>{"9", "1.4.0_fast"}));
}

TEST_F(AdaptersTest, TheSocialSdkIsActivatedWithTrackingAtStartAndOnEveryReturn) {
    FacebookSDKAdapter adapter(mainLoop, att);
    adapter.Initialize();
    EXPECT_TRUE(SocialSdk::Instance().AdvertiserTrackingEnabled());
    // Pausing and resuming once is one return: one activation from the start plus one here makes
    // two, while the SDK is initialised a single time.
    driver.SetPaused(true);
    driver.SetPaused(false);
    EXPECT_EQ(SocialSdk::Instance().Recorder().Calls("initialize").size(), 1U);
    EXPECT_EQ(SocialSdk::Instance().Recorder().Calls("activate_app").size(), 2U);
}

} // namespace

/*
 * Checks where ABTestService puts a user (a variant, the holdout or no test) and what it then
 * reports to analytics. All tests but one go through NewInstall, which plays a first start and
 * leaves the recorded events and payload in `analytics` for the checks that follow. The test of an
 * existing install builds its service by hand because it needs a store filled beforehand.
 */
#include "app/ab_test/ABTestService.h"

#include <map>
#include <string>

#include "engine/core/LogCapture.h"
#include "framework/persistence/CorePersistenceService.h"
#include "framework/random_helpers/RandomUtils.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/FakeServices.h"

namespace {

using namespace Tolv::Framework::Services::Analytics;
using namespace Tolv::Framework::Services::Analytics::ABTest;
using Tolv::Framework::Services::Persistence::CorePersistenceService;

class ABTestServiceTest : public AppTest::AppFixture {
protected:
    // A fixture is built for each test, so every test starts from the same seed and its draws do
    // not depend on the tests run before it.
    ABTestServiceTest() { Tolv::Framework::Utils::RandomUtils::ChangeSeed(1234); }

    /// One start of a fresh install under the settings; the variant it got ("" for a holdout).
    std::string NewInstall(const Engine::Json& settings) {
        // The store is local, so no assignment carries over between calls, while the recorder is a
        // member replaced each time and shows the latest install only. The service is gone on
        // return, which is why callers check payload keys and do not call the providers.
        AppTest::MemoryPersistence store;
        CorePersistenceService core(store);
        analytics = AppTest::RecordingAnalytics();
        WriteSettingsOnce(settings);
        ABTestService service(core, user, analytics);
        service.OnInit();
        return service.GetVariantKey();
    }
    void WriteSettingsOnce(const Engine::Json& settings) {
        // Spares the file write and settings reload when nothing changed, which counts in loops of
        // 4000 installs.
        if (settings != written) {
            WriteSettings("TolvABTestSettings", settings);
            written = settings;
        }
    }
    static Engine::Json Test(float percentage, Engine::Json variants) {
        return {
            {"test_id", "t1"}, {"test_percentage", percentage}, {"variants", std::move(variants)}};
    }
    // The variant's "percentage" acts as a weight against the sum of all weights: 1 and 3 give
    // shares of 1/4 and 3/4.
    static Engine::Json Variant(const char* key, float weight) {
        return {{"key", key}, {"percentage", weight}};
    }

    AppTest::FakeUser user;
    AppTest::RecordingAnalytics analytics;
    Engine::Json written;
};

TEST_F(ABTestServiceTest, VariantsAreDrawnByWeightAndAFullPercentageTakesEveryone) {
    const Engine::Json oneToThree =
        Test(100, Engine::Json::array({Variant("a", 1), Variant("b", 3)}));
    std::map<std::string, int> counts;
    const int users = 4000;
    for (int i = 0; i < users; ++i) {
        ++counts[NewInstall(oneToThree)];
    }
    EXPECT_EQ(counts[""], 0) << "100 % leaves no holdout";
    // The standard deviation of the share is sqrt(0.75 * 0.25 / 4000), about 0.007, so the
    // tolerance of 0.03 leaves more than four deviations.
    EXPECT_NEAR(static_cast<double>(counts["b"]) / users, 0.75, 0.03);

    const Engine::Json half = Test(50, Engine::Json::array({Variant("a", 1)}));
    int inTest = 0;
    for (int i = 0; i < users; ++i) {
        inTest += NewInstall(half).empty() ? 0 : 1;
    }
    EXPECT_NEAR(static_cast<double>(inTest) / users, 0.5, 0.03);
}

TEST_F(ABTestServiceTest, TheEnterEventAndThePayloadFollowTheAssignment) {
    ASSERT_EQ(NewInstall(Test(100, Engine::Json::array({Variant("fast", 1)}))), "fast");
    ASSERT_EQ(analytics.events.size(), 1U);
    // Refers into the recorder, whose contents the next NewInstall replaces, so it must not be
    // used after that call.
    const auto& entered = analytics.events[0];
    EXPECT_EQ(entered.name, "ab_test_enter");
    EXPECT_EQ(ToText(*entered.data.Find("status")), "test");
    EXPECT_EQ(ToText(*entered.data.Find("variant_key")), "fast");
    ASSERT_EQ(analytics.payload.size(), 2U);
    EXPECT_EQ(analytics.payload[0].first, "variant_key");
    EXPECT_EQ(analytics.payload[1].first, "ab_test_id");

    ASSERT_EQ(NewInstall(Test(0, Engine::Json::array({Variant("fast", 1)}))), "");
    const auto& holdout = analytics.events.at(0);
    EXPECT_EQ(ToText(*holdout.data.Find("status")), "holdout");
    // The holdout's event carries the test id key with an absent value, but has no variant key at
    // all, hence the different checks.
    ASSERT_NE(holdout.data.Find("ab_test_id"), nullptr);
    EXPECT_TRUE(IsAbsent(*holdout.data.Find("ab_test_id")));
    EXPECT_FALSE(holdout.data.Contains("variant_key"));
    EXPECT_TRUE(analytics.payload.empty()) << "a holdout's events carry no test";
}

TEST_F(ABTestServiceTest, ATestWithoutVariantsPutsTheUserInTheHoldoutWithALine) {
    Engine::LogCapture log;
    // At 100 % the draw alone would leave nobody out, so the holdout here comes from the empty
    // variant list.
    EXPECT_EQ(NewInstall(Test(100, Engine::Json::array())), "");
    EXPECT_TRUE(log.Contains("has no variants"));
    ASSERT_EQ(analytics.events.size(), 1U);
    EXPECT_EQ(ToText(*analytics.events[0].data.Find("status")), "holdout");
}

TEST_F(ABTestServiceTest, NoTestIdMeansNoTestNoEventAndNoPayload) {
    EXPECT_EQ(NewInstall({{"test_id", ""}, {"test_percentage", 100}}), "");
    // The returned key is the same as for a holdout; the missing event is what tells the two
    // apart.
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(analytics.payload.empty());
}

TEST_F(ABTestServiceTest, AnExistingInstallReadsItsStoredTestWithoutANewEvent) {
    AppTest::MemoryPersistence store;
    CorePersistenceService core(store);
    core.Set("ab_test_test_id", std::string("t1"));
    // "slow" is not among the configured variants, so getting it back proves that it came from the
    // store and not from a new draw.
    core.Set("ab_test_variant_key", std::string("slow"));
    user.newInstall = false;
    WriteSettings("TolvABTestSettings", Test(100, Engine::Json::array({Variant("fast", 1)})));
    ABTestService service(core, user, analytics);
    service.OnInit();
    EXPECT_TRUE(service.IsInAbTest());
    EXPECT_EQ(service.GetVariantKey(), "slow");
    EXPECT_TRUE(analytics.events.empty());
    ASSERT_EQ(analytics.payload.size(), 2U);
    EXPECT_EQ(ToText(analytics.payload[0].second()), "slow");
}

TEST_F(ABTestServiceTest, AForcedCohortPinsTheUserWhenItsVariantExists) {
    // At 0 % an ordinary draw puts everyone in the holdout, so receiving "b" shows that the forced
    // cohort overrides the percentage.
    Engine::Json settings = Test(0, Engine::Json::array({Variant("a", 1), Variant("b", 1)}));
    settings["force_cohort"] = true;
    settings["force_cohort_variant_key"] = "b";
    EXPECT_EQ(NewInstall(settings), "b");
    settings["force_cohort_variant_key"] = "missing";
    EXPECT_EQ(NewInstall(settings), "");
}

} // namespace

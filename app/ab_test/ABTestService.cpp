/*
 * Assigns a new install to an A/B test variant or the holdout and restores that choice on later
 * launches. OnInit drives it: a new install with a usable configuration is drawn, while a
 * returning user's stored values are read back. A forced cohort can then replace either result.
 * The payload comes last because AddEventPayload checks membership at that moment. Store changes
 * the members and the persisted values together, so both describe the same assignment.
 */
#include "app/ab_test/ABTestService.h"

#include <vector>

#include "app/analytics/IAnalyticsService.h"
#include "app/user/IUserService.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/ICorePersistenceService.h"
#include "framework/random_helpers/RandomUtils.h"

namespace Tolv::Framework::Services::Analytics::ABTest {

using Utils::Dbg;

ABTestService::ABTestService(Persistence::ICorePersistenceService& persistence,
                             User::IUserService& user, IAnalyticsService& analytics)
    : corePersistence(persistence)
    , userService(user)
    , analyticsService(analytics) {
}

bool ABTestService::IsInAbTest() const {
    return !GetTestId().empty() && !GetVariantKey().empty();
}

void ABTestService::OnInit() {
    Dbg::Log("Initialization of AB Test Service");
    const ABTestSettings* settings = ABTestSettings::Instance();
    // A returning user skips the settings check, so a stored test still applies when the settings
    // asset is missing. A new install without a usable test leaves early, with no event and no
    // payload.
    if (!userService.IsNewInstall()) {
        CheckRegisteredABTest();
    } else if (CheckSettingsConfiguration(settings)) {
        RegisterForAbTest(*settings);
    } else {
        return;
    }
    // A forced cohort (a QA setting) pins the user before the payload is registered.
    if (settings != nullptr) {
        ForceCohortCheck(*settings);
    }
    AddEventPayload();
}

bool ABTestService::CheckSettingsConfiguration(const ABTestSettings* settings) {
    if (settings == nullptr) {
        Dbg::Log("AB Test settings file can not found");
        return false;
    }
    if (settings->testId.empty()) {
        Dbg::Log("AB Test id is not defined");
        return false;
    }
    return true;
}

void ABTestService::RegisterForAbTest(const ABTestSettings& settings) {
    Dbg::Log("New install detected ab test process starting");
    // With testPercentage at 30, a draw of 25 enters the test and a draw of 30.5 leaves the user
    // in the holdout, where nothing is stored.
    const float draw = Utils::RandomUtils::Float(0, 100);
    if (settings.variants.empty()) {
        // A test without variants has nothing to assign: the user stays in the holdout.
        Dbg::LogWarning("AB test " + settings.testId + " has no variants; user stays in holdout");
    } else if (settings.testPercentage >= draw) {
        std::vector<float> weights;
        weights.reserve(settings.variants.size());
        for (const VariantData& variant : settings.variants) {
            // Weights keep the order of the variants, so the index drawn below picks the matching
            // variant.
            weights.push_back(variant.percentage);
        }
        const int chosen = Utils::RandomUtils::WeightedRandom(weights);
        Store(settings.testId, settings.variants[static_cast<std::size_t>(chosen)].key);
        Dbg::Log("User registered in to ab test. Ab test id => " + GetTestId() +
                 "   variant key => " + GetVariantKey());
    } else {
        Dbg::Log("Selected no cohort, user will not be in ab test");
    }
    // Sent for the holdout too, and before any forced cohort is applied, so it reports the drawn
    // result.
    SendABTestEnterEvent();
}

void ABTestService::SendABTestEnterEvent() {
    AnalyticsEventData parameters;
    const bool holdout = GetVariantKey().empty();
    parameters.Set("status", TextValue(std::string(holdout ? "holdout" : "test")));
    // In the holdout the id is sent as a text parameter without a value, and the variant key is
    // left out altogether.
    parameters.Set("ab_test_id", TextValue(holdout ? std::nullopt : abTestId));
    if (!holdout) {
        parameters.Set("variant_key", TextValue(abTestVariantKey));
    }
    analyticsService.TrackCustomEvent(Constants::AB_TEST_ENTER_EVENT, parameters);
}

void ABTestService::CheckRegisteredABTest() {
    Dbg::Log("Is not new install, checking ab test data");
    abTestId = corePersistence.Get(Constants::AB_TEST_ID, "");
    abTestVariantKey = corePersistence.Get(Constants::AB_TEST_VARIANT_KEY, "");
    if (GetTestId().empty()) {
        Dbg::Log("User was not in ab test before");
    } else {
        Dbg::Log("Found ab test for this user. Ab test id => " + GetTestId() +
                 "   variant key => " + GetVariantKey());
    }
}

void ABTestService::AddEventPayload() {
    if (!IsInAbTest()) {
        return;
    }
    // Both callbacks read the members when called, so a later Store shows in the payload. They
    // capture this, so the service must outlive their use.
    analyticsService.AddToPayload("variant_key", [this] { return TextValue(GetVariantKey()); });
    analyticsService.AddToPayload("ab_test_id", [this] { return TextValue(GetTestId()); });
}

void ABTestService::ForceCohortCheck(const ABTestSettings& settings) {
    if (!settings.forceCohort) {
        return;
    }
    // The first variant with the forced key wins and is persisted, so later launches read it back.
    // Without a match the current assignment stays.
    for (const VariantData& variant : settings.variants) {
        if (variant.key == settings.forceCohortVariantKey) {
            Store(settings.testId, variant.key);
            Dbg::Log("Ab Test Force Cohort detected, Overriding Ab test id => " + GetTestId() +
                     "   variant key => " + GetVariantKey());
            return;
        }
    }
    Dbg::Log("Ab Test Force Cohort detected, But variant key => " + settings.forceCohortVariantKey +
             " is mot found. Test starts with Ab test id => " + GetTestId() + "   variant key => " +
             GetVariantKey());
}

void ABTestService::Store(const std::string& testId, const std::string& variantKey) {
    abTestId = testId;
    abTestVariantKey = variantKey;
    corePersistence.Set(Constants::AB_TEST_ID, testId);
    corePersistence.Set(Constants::AB_TEST_VARIANT_KEY, variantKey);
}

} // namespace Tolv::Framework::Services::Analytics::ABTest

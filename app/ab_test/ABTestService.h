#pragma once

#include <optional>
#include <string>

#include "app/ab_test/ABTestSettings.h"
#include "app/ab_test/IABTestService.h"

namespace Tolv::Framework::Services::Persistence {
class ICorePersistenceService;
}
namespace Tolv::Framework::Services::User {
class IUserService;
}

namespace Tolv::Framework::Services::Analytics {
class IAnalyticsService;
}

namespace Tolv::Framework::Services::Analytics::ABTest {

/// Places a new install into the configured test (by the test's percentage, then a variant by
/// weight) or into the holdout, keeps the choice in the core map, and adds the test id and the
/// variant key to every event while the user is in a test.
class ABTestService final : public IABTestService {
public:
    struct Constants {
        static constexpr const char* AB_TEST_ENTER_EVENT = "ab_test_enter";
        static constexpr const char* AB_TEST_ID = "ab_test_test_id";
        static constexpr const char* AB_TEST_VARIANT_KEY = "ab_test_variant_key";
    };

    ABTestService(Persistence::ICorePersistenceService& corePersistence,
                  User::IUserService& userService, IAnalyticsService& analyticsService);

    void OnInit() override;
    void OnDestroy() override {}

    std::string GetVariantKey() const override { return abTestVariantKey.value_or(""); }
    std::string GetTestId() const override { return abTestId.value_or(""); }
    bool IsInAbTest() const override;

    static bool CheckSettingsConfiguration(const ABTestSettings* settings);
    void RegisterForAbTest(const ABTestSettings& settings);
    void CheckRegisteredABTest();
    void AddEventPayload();
    void SendABTestEnterEvent();
    void ForceCohortCheck(const ABTestSettings& settings);

private:
    void Store(const std::string& testId, const std::string& variantKey);

    Persistence::ICorePersistenceService& corePersistence;
    User::IUserService& userService;
    IAnalyticsService& analyticsService;
    std::optional<std::string> abTestVariantKey;
    std::optional<std::string> abTestId;
};

} // namespace Tolv::Framework::Services::Analytics::ABTest

/*
 * Composes the build text from the app version and the stored A/B variant, and writes it into the
 * SDK's settings before the SDK is initialised.
 */
#include "app/adapters/GameAnalyticsAdapter.h"

#include "engine/core/Application.h"
#include "engine/platform/GameAnalyticsSdk.h"
#include "framework/persistence/ICorePersistenceService.h"

namespace Tolv::Framework::Services::Analytics {

using Engine::Platform::GameAnalyticsSdk;

GameAnalyticsAdapter::GameAnalyticsAdapter(Persistence::ICorePersistenceService& persistence)
    : corePersistence(persistence) {
}

void GameAnalyticsAdapter::Initialize() {
    std::string build = Engine::Application::GetInfo().version;
    // This key must match the one ABTestService stores under. Version "1.4.0" with variant "b"
    // gives "1.4.0_b".
    const std::string variant = corePersistence.Get("ab_test_variant_key", "");
    if (!variant.empty()) {
        build += "_" + variant;
    }
    SetBuildVersion(build);
    GameAnalyticsSdk::Instance().Initialize();
}

void GameAnalyticsAdapter::SetBuildVersion(const std::string& buildVersion) {
    auto& settings = GameAnalyticsSdk::Instance().GetSettings();
    for (std::size_t i = 0; i < settings.platforms.size(); ++i) {
        if (settings.platforms[i] == "Android") {
            // Builds are matched to platforms by index: with Android at index 1 and no builds yet,
            // the list grows to two and entry 1 is set. Without an Android entry nothing changes.
            if (settings.builds.size() <= i) {
                settings.builds.resize(i + 1);
            }
            settings.builds[i] = buildVersion;
            return;
        }
    }
}

} // namespace Tolv::Framework::Services::Analytics

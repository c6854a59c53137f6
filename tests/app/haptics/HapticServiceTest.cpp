/*
 * Checks when haptic calls get through to the platform SDK, by running a HapticService over an
 * in-memory core map and reading back what the SDK's recorder noted. Playing needs both device
 * support and the stored switch, while stopping a continuous haptic is passed on regardless. The
 * SDK is a shared instance, so its support flag and recorded calls are reset before a service is
 * built.
 */
#include "app/haptics/HapticService.h"

#include <gtest/gtest.h>

#include "engine/platform/HapticsSdk.h"
#include "engine/platform/PlatformStandIns.h"
#include "framework/persistence/CorePersistenceService.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Engine::Platform::HapticsSdk;
using Tolv::Framework::Services::Haptic::HapticService;
using Tolv::Framework::Services::Haptic::HapticType;

TEST(HapticServiceTest, PlaysOnlyWithSupportAndTheSwitchOn) {
    struct Case {
        bool supported;
        std::optional<bool> stored;
        bool plays;
    };
    // With nothing stored the switch counts as on, so support alone decides that row.
    const Case cases[] = {
        {true, std::nullopt, true}, {true, true, true},           {true, false, false},
        {false, true, false},       {false, std::nullopt, false},
    };
    Engine::Testing::TempDataFolder data;
    for (const Case& c : cases) {
        Engine::Platform::PlatformStandIns::ResetAll();
        HapticsSdk::Instance().SetSupported(c.supported);
        AppTest::MemoryPersistence store;
        Tolv::Framework::Services::Persistence::CorePersistenceService core(store);
        if (c.stored) {
            // Stored before OnInit, as a value left by an earlier run would be.
            core.Set("haptic_enabled", *c.stored);
        }
        HapticService service(core);
        service.OnInit();
        service.PlayHaptic(HapticType::HeavyImpact);
        service.PlayHaptic(0.5F, 0.2F);
        service.PlayContinuousHaptic(1, 1, 0.3F);
        service.StopContinuousHaptic();
        const auto& recorder = HapticsSdk::Instance().Recorder();
        // Two one-shot plays, one continuous play and one stop make 4 calls; when playing is
        // blocked only the stop is left.
        EXPECT_EQ(recorder.Calls().size(), c.plays ? 4U : 1U) << c.supported;
        EXPECT_EQ(recorder.Calls("stop_continuous").size(), 1U) << "stopping always reaches it";
        if (c.plays) {
            EXPECT_EQ(recorder.Calls("play_preset")[0]["type"], 6);
        }
    }
    Engine::Platform::PlatformStandIns::ResetAll();
}

TEST(HapticServiceTest, SwitchingOnAnUnsupportedDeviceIsStoredButStillPlaysNothing) {
    Engine::Testing::TempDataFolder data;
    Engine::Platform::PlatformStandIns::ResetAll();
    AppTest::MemoryPersistence store;
    Tolv::Framework::Services::Persistence::CorePersistenceService core(store);
    HapticService service(core);
    service.OnInit();
    service.EnableHaptic(true);
    service.PlayHaptic(HapticType::Success);
    // The player's choice is kept even though this device cannot act on it.
    EXPECT_TRUE(core.Get("haptic_enabled", false));
    EXPECT_TRUE(HapticsSdk::Instance().Recorder().Calls().empty());
}

} // namespace

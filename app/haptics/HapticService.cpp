/*
 * Play requests go to the platform's haptics package once the switch and the device's support have
 * both been checked. The switch is held in memory for those checks and in the core persistence for
 * the next start.
 */
#include "app/haptics/HapticService.h"

#include "engine/platform/HapticsSdk.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/ICorePersistenceService.h"

namespace Tolv::Framework::Services::Haptic {

using Engine::Platform::HapticsSdk;

HapticService::HapticService(Persistence::ICorePersistenceService& persistence)
    : corePersistence(persistence) {
}

void HapticService::OnInit() {
    Utils::Dbg::Log("Initialization of Haptic Service");
    // A missing key counts as on. Without support the switch reads as off here, while the stored
    // value is left alone.
    isHapticEnabled =
        IsHapticSupported() && corePersistence.Get(Constants::PERSISTENCY__HAPTIC_ENABLED, true);
}

bool HapticService::IsHapticSupported() const {
    return HapticsSdk::Instance().IsSupported();
}

// Enabling on a device without support (EnableHaptic stores the switch on any device) must not
// make the package play, so every play asks for support too.
void HapticService::PlayHaptic(HapticType type) {
    if (CanPlay()) {
        // The enum's number is passed as it is, so HapticType must keep the package's numbering.
        HapticsSdk::Instance().PlayPreset(static_cast<int>(type));
    }
}

void HapticService::PlayHaptic(float intensity, float sharpness) {
    if (CanPlay()) {
        HapticsSdk::Instance().PlayTransient(intensity, sharpness);
    }
}

void HapticService::PlayContinuousHaptic(float intensity, float sharpness, float duration) {
    if (CanPlay()) {
        HapticsSdk::Instance().PlayContinuous(intensity, sharpness, duration);
    }
}

void HapticService::StopContinuousHaptic() {
    // Not gated by CanPlay, so a pattern started before the switch went off can still be stopped.
    HapticsSdk::Instance().StopContinuous();
}

void HapticService::EnableHaptic(bool val) {
    isHapticEnabled = val;
    corePersistence.Set(Constants::PERSISTENCY__HAPTIC_ENABLED, val);
}

} // namespace Tolv::Framework::Services::Haptic

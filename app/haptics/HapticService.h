#pragma once

#include "app/haptics/IHapticService.h"

namespace Tolv::Framework::Services::Persistence {
class ICorePersistenceService;
}

namespace Tolv::Framework::Services::Haptic {

/// Haptics through the platform's haptics package, switched by "haptic_enabled" in the core map;
/// on a device without support nothing is ever played.
class HapticService final : public IHapticService {
public:
    struct Constants {
        static constexpr const char* PERSISTENCY__HAPTIC_ENABLED = "haptic_enabled";
    };

    explicit HapticService(Persistence::ICorePersistenceService& corePersistence);

    void OnInit() override;
    void OnDestroy() override {}

    void PlayHaptic(HapticType type) override;
    void PlayHaptic(float intensity, float sharpness) override;
    void PlayContinuousHaptic(float intensity, float sharpness, float duration) override;
    void StopContinuousHaptic() override;
    void EnableHaptic(bool val) override;
    bool IsHapticEnabled() const override { return isHapticEnabled; }
    bool IsHapticSupported() const override;

private:
    bool CanPlay() const { return isHapticEnabled && IsHapticSupported(); }

    bool isHapticEnabled = false;
    Persistence::ICorePersistenceService& corePersistence;
};

} // namespace Tolv::Framework::Services::Haptic

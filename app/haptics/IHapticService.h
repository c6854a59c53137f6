#pragma once

#include "app/haptics/HapticType.h"
#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Haptic {

/// Haptic patterns, played while the device supports them and the player has them on.
class IHapticService : public IService {
public:
    virtual void PlayHaptic(HapticType type) = 0;
    virtual void PlayHaptic(float intensity, float sharpness) = 0;
    virtual void PlayContinuousHaptic(float intensity, float sharpness, float duration) = 0;
    virtual void StopContinuousHaptic() = 0;
    virtual void EnableHaptic(bool val) = 0;
    virtual bool IsHapticEnabled() const = 0;
    virtual bool IsHapticSupported() const = 0;
};

} // namespace Tolv::Framework::Services::Haptic

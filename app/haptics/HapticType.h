#pragma once

namespace Tolv::Framework::Services::Haptic {

/// The haptics package's preset patterns, by its numbers.
enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

} // namespace Tolv::Framework::Services::Haptic

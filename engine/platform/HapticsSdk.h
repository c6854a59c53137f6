#pragma once
// Stand-in of the haptics package: a support answer (a desktop has no haptics unless told
// otherwise) and the patterns it is asked to play, recorded in "platform/haptics.jsonl".

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

class HapticsSdk {
public:
    static HapticsSdk& Instance();

    void SetSupported(bool value) { supported = value; }
    bool IsSupported() const { return supported; }

    /// A preset pattern by its number.
    void PlayPreset(int type);
    void PlayTransient(float intensity, float sharpness);
    void PlayContinuous(float intensity, float sharpness, float duration);
    void StopContinuous();

    CallRecorder& Recorder() { return recorder; }
    void Reset();

private:
    HapticsSdk() = default;

    CallRecorder recorder{"haptics"};
    bool supported = false;
};

} // namespace Engine::Platform

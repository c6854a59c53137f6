/*
 * Turns each haptic request into a record and plays nothing. The support flag does not hold
 * requests back here, so a caller that cares asks IsSupported first. Reset drops the kept records
 * and returns to unsupported.
 */
#include "engine/platform/HapticsSdk.h"

namespace Engine::Platform {

HapticsSdk& HapticsSdk::Instance() {
    static HapticsSdk sdk;
    return sdk;
}

void HapticsSdk::PlayPreset(int type) {
    recorder.Record("play_preset", Json{{"type", type}});
}

void HapticsSdk::PlayTransient(float intensity, float sharpness) {
    recorder.Record("play_transient", Json{{"intensity", intensity}, {"sharpness", sharpness}});
}

void HapticsSdk::PlayContinuous(float intensity, float sharpness, float duration) {
    recorder.Record(
        "play_continuous",
        Json{{"intensity", intensity}, {"sharpness", sharpness}, {"duration", duration}});
}

void HapticsSdk::StopContinuous() {
    recorder.Record("stop_continuous");
}

void HapticsSdk::Reset() {
    recorder.Clear();
    supported = false;
}

} // namespace Engine::Platform

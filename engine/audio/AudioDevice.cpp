#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/EngineLog.h"

namespace Engine {

AudioDevice& AudioDevice::Instance() {
    // Never destroyed: clips and sources kept in other statics let go of their sound-card objects
    // at exit in any order. The shell closes the output at shutdown.
    static AudioDevice* instance = new AudioDevice();
    return *instance;
}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::EnsureOpen() {
    if (context != nullptr) {
        return true;
    }
    if (failed) {
        return false;
    }
    ALCdevice* opened = alcOpenDevice(nullptr);
    ALCcontext* made = opened != nullptr ? alcCreateContext(opened, nullptr) : nullptr;
    if (made == nullptr || alcMakeContextCurrent(made) != ALC_TRUE) {
        if (made != nullptr) {
            alcDestroyContext(made);
        }
        if (opened != nullptr) {
            alcCloseDevice(opened);
        }
        failed = true;
        EngineLog::LogWarning("No sound output could be opened; the game runs without sound");
        return false;
    }
    device = opened;
    context = made;
    ++generation;
    alListenerf(AL_GAIN, masterGain);
    return true;
}

void AudioDevice::Close() {
    if (context == nullptr) {
        failed = false;
        return;
    }
    AudioSource::ReleaseAll();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
    context = nullptr;
    device = nullptr;
    failed = false;
}

void AudioDevice::SetMasterGain(float gain) {
    masterGain = gain > 0.0f ? gain : 0.0f;
    if (context != nullptr) {
        alListenerf(AL_GAIN, masterGain);
    }
}

} // namespace Engine

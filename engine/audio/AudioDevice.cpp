#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <unistd.h>

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/EngineLog.h"

namespace Engine {

namespace {

// Holds back what is written to the standard error stream while the output opens: without a
// sound card the sound library and the system's sound layers it tries each print their own
// errors there, where one warning line says it all. Kept text is written out after all when the
// output does open.
class HeldErrorStream {
public:
    HeldErrorStream() {
        std::fflush(stderr);
        held = std::tmpfile();
        saved = held != nullptr ? ::dup(STDERR_FILENO) : -1;
        if (saved >= 0 && ::dup2(::fileno(held), STDERR_FILENO) < 0) {
            ::close(saved);
            saved = -1;
        }
    }
    ~HeldErrorStream() {
        PutBack();
        if (held != nullptr) {
            std::fclose(held);
        }
    }
    HeldErrorStream(const HeldErrorStream&) = delete;
    HeldErrorStream& operator=(const HeldErrorStream&) = delete;

    /// Puts the stream back; what was held is dropped.
    void Drop() { PutBack(); }
    /// Puts the stream back and writes out what was held.
    void Release() {
        if (!PutBack()) {
            return;
        }
        std::rewind(held);
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, held)) > 0) {
            std::fwrite(buffer, 1, read, stderr);
        }
        std::fflush(stderr);
    }

private:
    // Whether the stream was held.
    bool PutBack() {
        if (saved < 0) {
            return false;
        }
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        saved = -1;
        return true;
    }

    std::FILE* held = nullptr;
    int saved = -1;
};

} // namespace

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
    HeldErrorStream quiet;
    ALCdevice* opened = alcOpenDevice(nullptr);
    ALCcontext* made = opened != nullptr ? alcCreateContext(opened, nullptr) : nullptr;
    const bool current = made != nullptr && alcMakeContextCurrent(made) == ALC_TRUE;
    if (current) {
        quiet.Release();
    } else {
        if (made != nullptr) {
            alcDestroyContext(made);
        }
        if (opened != nullptr) {
            alcCloseDevice(opened);
        }
        failed = true;
        quiet.Drop();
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

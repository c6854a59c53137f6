/*
 * Turns WAV bytes into a shared clip and, on demand, into an OpenAL buffer. Load asks the cache
 * first, then reads the file and hands it to FromWav, which walks the chunks and copies out the
 * sample bytes. BufferId uploads those bytes and remembers the device's generation with the id;
 * the samples stay in memory, so the upload can be repeated after the output was reopened.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <cstring>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"

namespace Engine {

namespace {

// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Goes from the highest byte down, as the value is little-endian: bytes 16, 1, 0, 0 give 272.
    // The cast keeps bytes above 127 from sign-extending. The caller makes sure that four bytes
    // are there.
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (const auto found = cache.find(resourcePath); found != cache.end()) {
        return found->second;
    }
    const auto bytes = Resources::LoadBytes(resourcePath, Constants::EXTENSION);
    std::shared_ptr<AudioClip> clip = bytes ? FromWav(*bytes, std::string(resourcePath)) : nullptr;
    if (!clip) {
        EngineLog::LogWarning("Audio clip \"" + std::string(resourcePath) + "\" " +
                              (bytes ? "is not a PCM WAV file" : "not found"));
        return nullptr;
    }
    // Failed loads return before this, so a path that failed is looked up again on the next call.
    cache.emplace(std::string(resourcePath), clip);
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string name) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Cannot wrap below zero: the loop condition keeps body within the bytes.
        const std::size_t available = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) {
                return nullptr;
            }
            const std::uint16_t format = ReadU16(bytes, body);
            clip->channels = ReadU16(bytes, body + 2);
            clip->sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            clip->bitsPerSample = ReadU16(bytes, body + 14);
            const bool pcm = format == FORMAT_PCM || format == FORMAT_EXTENSIBLE;
            if (!pcm || (clip->channels != 1 && clip->channels != 2) ||
                (clip->bitsPerSample != 8 && clip->bitsPerSample != 16) || clip->sampleRate <= 0) {
                return nullptr;
            }
            haveFormat = true;
        } else if (id == "data") {
            // Without the format the frame size is unknown, so the format chunk has to come first.
            if (!haveFormat) {
                return nullptr;
            }
            // A writer that was cut short leaves a size beyond the end: take what is there.
            const std::size_t length = size < available ? size : available;
            const std::size_t frame = static_cast<std::size_t>(clip->channels) *
                                      static_cast<std::size_t>(clip->bitsPerSample / 8);
            // Cuts a partial frame at the end: 16-bit stereo has frames of 4 bytes, so 10 bytes
            // become 8. The format checks keep frame above 0.
            const std::size_t whole = length - length % frame;
            if (whole == 0) {
                // Not one whole frame of sound: nothing to play.
                return nullptr;
            }
            clip->samples.resize(whole);
            std::memcpy(clip->samples.data(), bytes.data() + body, whole);
            return clip;
        }
        // Chunks are padded to an even size: after a body of 5 bytes comes one pad byte, so the
        // next header starts 14 bytes after this one.
        at = body + size + (size & 1);
    }
    return nullptr;
}

std::size_t AudioClip::FrameCount() const {
    const std::size_t frame =
        static_cast<std::size_t>(channels) * static_cast<std::size_t>(bitsPerSample / 8);
    return frame > 0 ? samples.size() / frame : 0;
}

float AudioClip::Length() const {
    // FromWav refuses a rate of 0 or less, so the division holds. 176400 bytes of 16-bit stereo at
    // 44100 Hz are 44100 frames, or 1 second.
    return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate);
}

unsigned AudioClip::BufferId() {
    AudioDevice& device = AudioDevice::Instance();
    if (!device.EnsureOpen()) {
        return 0;
    }
    // A buffer of an earlier generation went away with its output, so its id is not used again.
    if (buffer != 0 && bufferGeneration == device.Generation()) {
        return buffer;
    }
    ALuint made = 0;
    alGenBuffers(1, &made);
    const ALenum format = channels == 2
                              ? (bitsPerSample == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8)
                              : (bitsPerSample == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8);
    alBufferData(made, format, samples.data(), static_cast<ALsizei>(samples.size()), sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &made);
        return 0;
    }
    buffer = made;
    bufferGeneration = device.Generation();
    return buffer;
}

AudioClip::~AudioClip() {
    AudioDevice& device = AudioDevice::Instance();
    // After a reopening the same number may name another clip's buffer, so an id of an earlier
    // generation is left alone.
    if (buffer != 0 && device.IsOpen() && bufferGeneration == device.Generation()) {
        const ALuint id = buffer;
        alDeleteBuffers(1, &id);
    }
}

} // namespace Engine

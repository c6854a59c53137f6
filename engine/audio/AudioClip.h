#pragma once
// A sound in memory: 8- or 16-bit PCM samples, mono or stereo, read from a WAV file, and the
// sound-card buffer made from them when first played. Clips are loaded by resource path
// ("Sounds/UI/UI-Tap" is Sounds/UI/UI-Tap.wav under a resources root) and shared.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    class Constants {
    public:
        static constexpr std::string_view EXTENSION = ".wav";
    };

    /// The clip of a resource path, loaded once and kept; null (with one warning line) when
    /// there is no such file or it is not a WAV file this reader takes.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    /// Forgets the loaded clips (tests, a change of resources root).
    static void ClearCache();

    /// A clip from the bytes of a WAV file; null when they are not one (PCM, 8 or 16 bits, one or
    /// two channels).
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    int BitsPerSample() const { return bitsPerSample; }
    std::size_t FrameCount() const;
    /// The PCM bytes, frames of interleaved little-endian samples.
    const std::vector<std::uint8_t>& Samples() const { return samples; }
    /// Seconds at pitch 1.
    float Length() const;

    /// The sound-card buffer (made on first use and again after the output was reopened); 0
    /// without an output.
    unsigned BufferId();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip() = default;

    std::string name;
    int channels = 1;
    int sampleRate = 44100;
    int bitsPerSample = 16;
    std::vector<std::uint8_t> samples;
    unsigned buffer = 0;
    std::uint32_t bufferGeneration = 0;
};

} // namespace Engine

#pragma once
// The sound output: one OpenAL Soft device and context, opened on first use, and the master gain
// (the listener's gain, 0 mutes everything). Without an output the game runs silent: the failure
// is logged once, as one warning in place of the errors the sound library and the system's sound
// layers print while they look for a sound card, and every sound call does nothing. Which output OpenAL Soft uses is its own
// configuration (ALSOFT_CONF, ALSOFT_DRIVERS); tests pick its wave-file writer.

#include <cstdint>

namespace Engine {

class AudioDevice {
public:
    static AudioDevice& Instance();

    /// Opens the output when it is not open (and has not failed before); true when open.
    bool EnsureOpen();
    bool IsOpen() const { return context != nullptr; }
    /// Closes the output; every source and clip lets go of its sound-card objects first and makes
    /// them again when next used. A file written by the output is complete once this returns.
    void Close();
    /// Counts the openings, so objects made under an earlier one know theirs are gone.
    std::uint32_t Generation() const { return generation; }

    float MasterGain() const { return masterGain; }
    /// Values below 0 count as 0.
    void SetMasterGain(float gain);

private:
    AudioDevice() = default;
    ~AudioDevice();

    void* device = nullptr;  // ALCdevice
    void* context = nullptr; // ALCcontext
    std::uint32_t generation = 0;
    float masterGain = 1.0f;
    bool failed = false;
};

} // namespace Engine

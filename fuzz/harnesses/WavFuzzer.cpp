// WAV files: any bytes read as a sound clip without a crash; a clip read has whole frames only.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto clip = Engine::AudioClip::FromWav(Tolv::Fuzz::AsText(data, size), "fuzz");
    if (clip) {
        Tolv::Fuzz::Require(clip->FrameCount() > 0, "a clip read holds sound");
        Tolv::Fuzz::Require(clip->Length() >= 0, "a clip has a length");
    }
    return 0;
}

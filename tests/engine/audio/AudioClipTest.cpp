#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

void Put32(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}
void Put16(std::string& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

// A 16-bit stereo PCM file (4 bytes a frame) whose data chunk claims `claimed` bytes and holds
// `held` bytes.
std::string Wav(std::uint32_t claimed, std::size_t held) {
    std::string bytes = "RIFF";
    Put32(bytes, static_cast<std::uint32_t>(36 + held));
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, 2);
    Put32(bytes, 44100);
    Put32(bytes, 44100 * 4);
    Put16(bytes, 4);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, claimed);
    bytes.append(held, '\x01');
    return bytes;
}

TEST(AudioClip, ReadsWholeFramesAndRefusesAFileWithoutOne) {
    struct Case {
        std::uint32_t claimed;
        std::size_t held;
        std::size_t frames; // 0: refused
    };
    const Case cases[] = {
        {8, 8, 2},          {7, 7, 1}, // a partial frame at the end is left out
        {4000, 12, 3},                 // cut short: what is there
        {3, 3, 0},                     // shorter than one frame
        {0, 0, 0},                     // no sound at all
        {0xFFFFFFFF, 2, 0},            // a huge claim over a partial frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.claimed) + "/" + std::to_string(c.held));
        const auto clip = Engine::AudioClip::FromWav(Wav(c.claimed, c.held), "test");
        if (c.frames == 0) {
            EXPECT_EQ(clip, nullptr);
        } else {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->FrameCount(), c.frames);
        }
    }
}

} // namespace

#pragma once
// Shared fixture of the audio tests: OpenAL Soft writes its output to a WAV file of the test's
// own (its "wave" back-end, chosen by a configuration file written here), so no sound card is
// needed and a test can read back what really played.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TempFolder.h"

namespace AudioTest {

class AudioFixture : public ::testing::Test {
public:
    class Constants {
    public:
        static constexpr int RATE = 44100;
        /// Output is judged in blocks of 10 ms; a block sounds when a sample passes this level.
        static constexpr int BLOCK_FRAMES = 441;
        static constexpr int SOUNDING_LEVEL = 1000;
    };

protected:
    // One output file for the whole process: OpenAL Soft reads its configuration once.
    static Engine::Testing::TempFolder& Folder() {
        static Engine::Testing::TempFolder folder("tolv-audio");
        return folder;
    }
    static std::string OutputFile() { return (Folder().Path() / "output.wav").string(); }

    void SetUp() override {
        static const bool configured = [] {
            const std::filesystem::path conf = Folder().Path() / "alsoft.conf";
            std::ofstream out(conf);
            out << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                << "frequency = " << Constants::RATE
                << "\nperiod_size = 256\n\n[wave]\nfile = " << OutputFile() << "\n";
            out.close();
            ::setenv("ALSOFT_CONF", conf.c_str(), 1);
            ::setenv("ALSOFT_DRIVERS", "wave", 1);
            return true;
        }();
        (void)configured;
        Engine::SceneManager::Instance().Reset();
        Engine::AudioClip::ClearCache();
        Engine::Resources::SetRoot(resources.Path());
        Engine::AudioDevice::Instance().SetMasterGain(1);
    }
    void TearDown() override {
        Engine::SceneManager::Instance().Reset();
        Engine::AudioDevice::Instance().Close();
        Engine::AudioClip::ClearCache();
        Engine::Resources::SetRoot({});
    }

    /// Writes a sine tone as a WAV resource at `resourcePath`.
    void WriteTone(const std::string& resourcePath, double seconds, double frequency = 440) {
        const std::filesystem::path file = resources.Path() / (resourcePath + ".wav");
        std::filesystem::create_directories(file.parent_path());
        const auto frames = static_cast<std::uint32_t>(seconds * Constants::RATE);
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
            }
        };
        auto u16 = [&](std::uint16_t v) {
            out.put(static_cast<char>(v & 0xFF));
            out.put(static_cast<char>(v >> 8));
        };
        out << "RIFF";
        u32(36 + frames * 2);
        out << "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(Constants::RATE);
        u32(Constants::RATE * 2);
        u16(2);
        u16(16);
        out << "data";
        u32(frames * 2);
        for (std::uint32_t i = 0; i < frames; ++i) {
            const double v = 16000.0 * std::sin(2.0 * M_PI * frequency * i / Constants::RATE);
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
        }
    }

    /// Waits (in real time: the output plays in real time) until the source is quiet.
    static void WaitUntilQuiet(const Engine::AudioSource& source, double limitSeconds = 5) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<int>(limitSeconds * 1000));
        while (source.IsPlaying() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    static void Sleep(int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    /// Closes the output and counts the 10 ms blocks of it that sound; -1 when no file was written.
    static int SoundingBlocks() {
        Engine::AudioDevice::Instance().Close();
        std::ifstream in(OutputFile(), std::ios::binary);
        if (!in) {
            return -1;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const auto output = Engine::AudioClip::FromWav(bytes.str(), "output");
        if (!output || output->BitsPerSample() != 16) {
            return -1;
        }
        const auto& samples = output->Samples();
        const std::size_t channels = static_cast<std::size_t>(output->Channels());
        const std::size_t frames = output->FrameCount();
        int sounding = 0;
        for (std::size_t start = 0; start < frames; start += Constants::BLOCK_FRAMES) {
            int peak = 0;
            for (std::size_t f = start; f < frames && f < start + Constants::BLOCK_FRAMES; ++f) {
                for (std::size_t c = 0; c < channels; ++c) {
                    const std::size_t at = (f * channels + c) * 2;
                    const auto value =
                        static_cast<std::int16_t>(samples[at] | (samples[at + 1] << 8));
                    peak = std::max(peak, std::abs(static_cast<int>(value)));
                }
            }
            if (peak > Constants::SOUNDING_LEVEL) {
                ++sounding;
            }
        }
        return sounding;
    }

    Engine::AudioSource& MakeSource() {
        return Engine::SceneObject::Create("Audio Player")->AddComponent<Engine::AudioSource>();
    }

    Engine::Testing::TempFolder resources{"tolv-audio-resources"};
    Engine::FrameDriver driver;
};

} // namespace AudioTest

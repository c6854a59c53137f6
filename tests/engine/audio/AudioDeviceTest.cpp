#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/EngineLog.h"
#include "tests/support/TempFolder.h"

namespace {

// In a process of its own (the sound library reads its configuration once), with outputs that
// cannot open: an ALSA device and an OSS device that do not exist. The log's lines reach the
// error stream as the game program prints them.
void OpenWithoutASoundCard(const std::filesystem::path& folder) {
    const std::filesystem::path conf = folder / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = alsa,oss\n\n[alsa]\ndevice = tolv-no-such-card\n"
                        << "\n[oss]\ndevice = " << (folder / "no-such-dsp").string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "alsa,oss", 1);
    Engine::Subscription printer =
        Engine::EngineLog::SubscribeThreaded([](const Engine::LogEntry& entry) {
            std::cerr << "[" << Engine::ToString(entry.level) << "] " << entry.message << '\n';
        });
    const bool opened = Engine::AudioDevice::Instance().EnsureOpen();
    Engine::AudioDevice::Instance().EnsureOpen();
    std::exit(opened ? 1 : 0);
}

TEST(AudioDeviceTest, WithoutASoundCardOneWarningLineStandsForTheLibrariesErrors) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine::Testing::TempFolder folder("tolv-no-sound");
    EXPECT_EXIT(OpenWithoutASoundCard(folder.Path()), ::testing::ExitedWithCode(0),
                ::testing::Eq(std::string("[Warning] No sound output could be opened; the game "
                                          "runs without sound\n")));
}

} // namespace

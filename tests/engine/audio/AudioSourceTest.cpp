/*
 * Plays clips through real sources and judges them by what the sound output wrote. A test writes a
 * tone into the fixture's temporary resources, plays it, waits in real time and then counts the 10
 * ms blocks that sound. Counting closes the device, so it ends a measurement, and the next play
 * starts a fresh one. The expected counts are ranges, because playback is not aligned with the
 * blocks.
 */
#include "tests/engine/audio/AudioTestSupport.h"

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"

namespace {

using AudioTest::AudioFixture;
using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, OneShotWritesSoundingSamplesForItsLength) {
    WriteTone("Sounds/Test/Tone", 0.2);
    const auto clip = Engine::AudioClip::Load("Sounds/Test/Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.2f, 1e-4f);
    Engine::AudioSource& source = MakeSource();
    source.PlayOneShot(clip);
    EXPECT_TRUE(source.IsPlaying());
    WaitUntilQuiet(source);
    EXPECT_FALSE(source.IsPlaying());
    const int blocks = SoundingBlocks();
    // 0.2 s is 20 blocks of 10 ms; the range leaves room for a tone that starts or ends inside a
    // block.
    EXPECT_GE(blocks, 19);
    EXPECT_LE(blocks, 22);
}

TEST_F(AudioSourceTest, PausedSourceWritesNothingAndGoesOnWhenResumed) {
    WriteTone("Sounds/Test/Tone", 0.2);
    Engine::AudioSource& source = MakeSource();
    source.SetClip(Engine::AudioClip::Load("Sounds/Test/Tone"));
    source.SetLoop(true);
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Long enough to tell: a looping source that was not paused would fill about 30 blocks in this
    // time.
    Sleep(300);
    // At most the one mixing step that may fall between Play and Pause.
    EXPECT_LE(SoundingBlocks(), 1);

    // Looping has to go off first, or the source would not fall quiet and the wait below would run
    // to its 5 s limit.
    source.SetLoop(false);
    source.Play();
    source.Pause();
    Sleep(100);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    // A paused source reports that it is not playing, so this wait is of use only after UnPause.
    WaitUntilQuiet(source);
    const int blocks = SoundingBlocks();
    EXPECT_GE(blocks, 19);
    EXPECT_LE(blocks, 22);
}

TEST_F(AudioSourceTest, PitchTwoHalvesTheClipsLength) {
    WriteTone("Sounds/Test/Long", 0.4, 330);
    const auto clip = Engine::AudioClip::Load("Sounds/Test/Long");
    Engine::AudioSource& source = MakeSource();
    source.SetClip(clip);
    source.Play();
    WaitUntilQuiet(source);
    const int normal = SoundingBlocks();

    source.SetPitch(2);
    source.Play();
    WaitUntilQuiet(source);
    const int doubled = SoundingBlocks();
    EXPECT_GE(normal, 39);
    // 0.4 s gives about 40 blocks at normal pitch, so about 20 are expected at pitch 2. The first
    // run's blocks must not be in this count, which relies on the reopened output starting over.
    EXPECT_NEAR(doubled, normal / 2.0, 2.0);
}

TEST_F(AudioSourceTest, MissingClipLogsOneLineAndPlaysNothing) {
    Engine::LogCapture log;
    const auto clip = Engine::AudioClip::Load("Sounds/Test/Missing");
    EXPECT_EQ(clip, nullptr);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Audio clip \"Sounds/Test/Missing\" not found"}));

    Engine::AudioSource& source = MakeSource();
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    EXPECT_FALSE(source.IsPlaying());
    // Nothing was played, so the device is opened by hand to have this test's own, silent output
    // to count.
    ASSERT_TRUE(Engine::AudioDevice::Instance().EnsureOpen());
    Sleep(50);
    EXPECT_EQ(SoundingBlocks(), 0);
    // Still the one line from Load: setting and playing a null clip adds nothing to the log.
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(AudioSourceTest, WaysOfSilencingASource) {
    WriteTone("Sounds/Test/Tone", 0.1);
    struct Case {
        std::string name;
        void (*prepare)(Engine::AudioSource&);
        bool sounds;
    };
    const std::vector<Case> cases = {
        {"plain", [](Engine::AudioSource&) {}, true},
        {"muted", [](Engine::AudioSource& s) { s.SetMute(true); }, false},
        {"volume 0", [](Engine::AudioSource& s) { s.SetVolume(0); }, false},
        {"master gain 0",
         [](Engine::AudioSource&) { Engine::AudioDevice::Instance().SetMasterGain(0); }, false},
    };
    for (const Case& c : cases) {
        // The master gain belongs to the shared device, so it is put back for each case; mute and
        // volume go with the new source.
        Engine::AudioDevice::Instance().SetMasterGain(1);
        Engine::AudioSource& source = MakeSource();
        c.prepare(source);
        source.PlayOneShot(Engine::AudioClip::Load("Sounds/Test/Tone"));
        WaitUntilQuiet(source);
        const int blocks = SoundingBlocks();
        EXPECT_EQ(blocks > 5, c.sounds) << c.name << ": " << blocks << " sounding blocks";
        EXPECT_LE(blocks, 12) << c.name;
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSourceAndStopEndsThemAll) {
    WriteTone("Sounds/Test/Tone", 0.3);
    const auto clip = Engine::AudioClip::Load("Sounds/Test/Tone");
    Engine::AudioSource& source = MakeSource();
    source.PlayOneShot(clip);
    Sleep(100);
    source.PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    WaitUntilQuiet(source);
    // The second starts 0.1 s after the first, so together they sound for about 0.4 s.
    const int blocks = SoundingBlocks();
    // About 40 blocks; clips queued one after the other would give about 60.
    EXPECT_GE(blocks, 36);
    EXPECT_LE(blocks, 44);

    source.PlayOneShot(clip);
    source.PlayOneShot(clip);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    Sleep(100);
    EXPECT_LE(SoundingBlocks(), 1);
}

TEST_F(AudioSourceTest, NamedGameSoundsAreGeneratedAtBuildTime) {
    // Drops the fixture's temporary root, where the game's own sounds do not exist.
    Engine::Resources::SetRoot({});
    for (const char* path :
         {"Sounds/Music/Home-Screen", "Sounds/Music/Gameplay", "Sounds/UI/UI-Tap",
          "Sounds/UI/UI-Tap-Boosters", "Sounds/UI/Pack-Purchased", "Sounds/UI/Coin-Purchased"}) {
        const auto clip = Engine::AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->Length(), 0.02f) << path;
        EXPECT_LT(clip->Length(), 10.0f) << path;
    }
    EXPECT_GT(Engine::AudioClip::Load("Sounds/Music/Gameplay")->Length(), 4.0f);
}

} // namespace

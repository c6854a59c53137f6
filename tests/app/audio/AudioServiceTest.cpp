/*
 * Plays short generated tones through the audio service and looks at its sources: how many there
 * are, their pitch, and whether they are muted or playing. The service starts with one effect
 * source and adds another when no existing one can take the sound. Enabling and disabling work by
 * muting, and the effects choice is also written to persistence. Timing matters, because a source
 * counts as busy only while its tone lasts.
 */
#include "app/audio/AudioService.h"

#include "engine/core/LogCapture.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/CorePersistenceService.h"
#include "tests/app/AppTestSupport.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using Tolv::Framework::Services::Audio::AudioService;

// Sounds play through the sound library's wave-file output, so whether a source plays is real.
class AudioServiceTest : public AudioTest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Half a second is long enough for a tone to be still playing when the next lines of a
        // test run.
        WriteTone("Sounds/Test/Tap", 0.5);
        WriteTone("Sounds/Test/Coin", 0.5, 660);
        service.OnInit();
        const Tolv::Framework::Services::Audio::IAudioService::AudioGroups groups{
            {"coins", {"Sounds/Test/Tap", "Sounds/Test/Coin"}}, {"empty", {}}};
        // "Missing" has no tone written for it, so its key is registered but never gets a clip.
        service.RegisterAudios({"Sounds/Test/Tap", "Sounds/Test/Coin", "Sounds/Test/Missing"},
                               &groups);
    }

    AppTest::MemoryPersistence store;
    Tolv::Framework::Services::Persistence::CorePersistenceService core{store};
    AudioService service{core};
};

TEST_F(AudioServiceTest, EffectsShareASourceByPitch) {
    ASSERT_EQ(service.EffectSources().size(), 1U);
    EXPECT_TRUE(service.PlayEffect("Sounds/Test/Tap", 1, 1));
    EXPECT_TRUE(service.PlayEffect("Sounds/Test/Coin", 1, 1));
    EXPECT_EQ(service.EffectSources().size(), 1U) << "same pitch: the playing source is shared";
    // The only source is still playing at pitch 1, and pitch belongs to the whole source, so
    // sharing it would bend the running sound. A second source is made instead.
    EXPECT_TRUE(service.PlayEffect("Sounds/Test/Tap", 1, 1.2F));
    ASSERT_EQ(service.EffectSources().size(), 2U);
    EXPECT_FLOAT_EQ(service.EffectSources()[1]->Pitch(), 1.2F);
    EXPECT_FLOAT_EQ(service.EffectSources()[0]->Pitch(), 1.0F);
    WaitUntilQuiet(*service.EffectSources()[0]);
    EXPECT_TRUE(service.PlayEffect("Sounds/Test/Tap", 1, 1.5F));
    EXPECT_EQ(service.EffectSources().size(), 2U) << "a quiet source is free for any pitch";
}

TEST_F(AudioServiceTest, SwitchingEffectsOffStopsPlaysAndOnAgainUnmutesEverySource) {
    // The loop gets a source of its own next to the initial one, which makes two.
    EXPECT_TRUE(service.PlayLoopEffect("Sounds/Test/Coin", 1, 1));
    EXPECT_TRUE(service.EnableEffects(false));
    // Pitch 2 matches no existing source, so this call would be the one to add a third if effects
    // were on.
    EXPECT_FALSE(service.PlayEffect("Sounds/Test/Tap", 1, 2));
    EXPECT_EQ(service.EffectSources().size(), 2U) << "no source is made while effects are off";
    for (auto* source : service.EffectSources()) {
        EXPECT_TRUE(source->Mute());
    }
    // The default passed is the opposite of the expected value, so the check passes only if the
    // setting was really stored; the same holds for the read at the end.
    EXPECT_FALSE(core.Get("is_effects_enabled", true));
    service.EnableEffects(true);
    for (auto* source : service.EffectSources()) {
        EXPECT_FALSE(source->Mute());
    }
    EXPECT_TRUE(core.Get("is_effects_enabled", false));
}

TEST_F(AudioServiceTest, ALoopKeepsItsSourceAndStoppingAnUnplayedLoopMakesASilentOne) {
    service.PlayLoopEffect("Sounds/Test/Coin", 1, 1);
    // Starting the same loop again reuses its source: the count stays at two, not three.
    service.PlayLoopEffect("Sounds/Test/Coin", 1, 1);
    ASSERT_EQ(service.EffectSources().size(), 2U);
    EXPECT_TRUE(service.EffectSources()[1]->Loop());
    // Stopping a loop that never ran still succeeds, and it adds a source that stays silent.
    EXPECT_TRUE(service.StopLoopEffect("Sounds/Test/Tap", 1, 1));
    ASSERT_EQ(service.EffectSources().size(), 3U);
    EXPECT_FALSE(service.EffectSources()[2]->IsPlaying());
}

TEST_F(AudioServiceTest, MusicSwitchedOffPlaysMutedAndComesBackWithoutRestarting) {
    service.EnableMusic(false);
    // Music that is off is started muted instead of refused, so switching it on only has to lift
    // the mute.
    EXPECT_TRUE(service.PlayMusic("Sounds/Test/Tap", 0.5F));
    auto* music = service.MusicSource();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Mute());
    EXPECT_EQ(service.GetMusic(), "Sounds/Test/Tap");
    service.EnableMusic(true);
    EXPECT_FALSE(music->Mute());
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioServiceTest, UnknownKeysAndBadGroupPlaysReturnFalseWithALine) {
    Tolv::Framework::Utils::Dbg::SetLoggable(true);
    Engine::LogCapture log;
    struct Case {
        const char* what;
        bool played;
        const char* line;
    };
    // The plays run while this list is being built, so logging has to be on before it and may go
    // off straight after.
    const Case cases[] = {
        {"unloadable clip", service.PlayEffect("Sounds/Test/Missing", 1, 1),
         "Audio Clips does not contain a clip with the key : Sounds/Test/Missing"},
        {"unknown group", service.PlayRandomEffectFromGroup("none", 1, 1),
         "Audio Groups does not contain a group with the key : none"},
        {"empty group", service.PlayRandomEffectFromGroup("empty", 1, 1), "key : empty"},
        {"index past the end", service.PlayEffectFromGroup("coins", 2, 1, 1), "no clip 2"},
        {"negative index", service.PlayEffectFromGroup("coins", -1, 1, 1), "no clip -1"},
    };
    Tolv::Framework::Utils::Dbg::SetLoggable(false);
    for (const Case& c : cases) {
        EXPECT_FALSE(c.played) << c.what;
        EXPECT_TRUE(log.Contains(c.line)) << c.what;
    }
    // The group has two clips, so 1 is the last valid index and the 2 above is the first one past
    // the end.
    EXPECT_TRUE(service.PlayEffectFromGroup("coins", 1, 1, 1));
    EXPECT_TRUE(service.PlayRandomEffectFromGroup("coins", 1, 1));
}

} // namespace

/*
 * Checks how the effect handler spaces out and chooses sounds and haptic pulses. The handler is
 * built on recording versions of the audio and haptic interfaces, so the tests read the lists of
 * played keys and pulses to see what got through. The spacing rules count engine frames, which is
 * why tests move to a chosen frame before playing. The handler is initialised in the fixture's
 * constructor, where it also registers its sounds.
 */
#include "app/effects/EffectHandlerService.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/main_loop/MainLoopService.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Tolv::Framework::Services::Haptic::HapticType;

// Answers success to whatever is asked, so that a missing sound can only come from the handler's
// own decision.
class RecordingAudio final : public Tolv::Framework::Services::Audio::IAudioService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    void RegisterAudios(const std::vector<std::string>& list, const AudioGroups*) override {
        registered = list;
    }
    bool PlayMusic(const std::string&, float) override { return true; }
    bool StopMusic() override { return true; }
    bool PauseMusic() override { return true; }
    bool UnPauseMusic() override { return true; }
    bool EnableMusic(bool) override { return true; }
    bool IsMusicEnabled() const override { return true; }
    bool PlayEffect(const std::string& key, float, float) override {
        played.push_back(key);
        return true;
    }
    bool PlayRandomEffectFromGroup(const std::string&, float, float) override { return true; }
    // Shares one list with PlayEffect, so the tests do not depend on which of the two calls the
    // handler uses. Random group and loop plays are not recorded and would show up as missing.
    bool PlayEffectFromGroup(const std::string& key, int, float, float) override {
        played.push_back(key);
        return true;
    }
    bool PlayLoopEffect(const std::string&, float, float) override { return true; }
    bool StopLoopEffect(const std::string&, float, float) override { return true; }
    bool EnableEffects(bool) override { return true; }
    bool IsEffectsEnabled() const override { return true; }
    std::optional<std::string> GetMusic() const override { return std::nullopt; }

    std::vector<std::string> registered;
    std::vector<std::string> played;
};

// Only typed pulses are recorded. Haptics report as enabled and supported, so a dropped pulse is
// not explained by a setting.
class RecordingHaptic final : public Tolv::Framework::Services::Haptic::IHapticService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    void PlayHaptic(HapticType type) override { pulses.push_back(type); }
    void PlayHaptic(float, float) override {}
    void PlayContinuousHaptic(float, float, float) override {}
    void StopContinuousHaptic() override {}
    void EnableHaptic(bool) override {}
    bool IsHapticEnabled() const override { return true; }
    bool IsHapticSupported() const override { return true; }

    std::vector<HapticType> pulses;
};

class EffectHandlerServiceTest : public AppTest::AppFixture {
protected:
    EffectHandlerServiceTest() { effects.OnInit(); }
    // Returns at once when the frame has already been reached, so a target must lie ahead to have
    // an effect.
    void FramesUntil(std::int64_t frame) {
        while (Engine::Time::FrameCount() < frame) {
            Frame();
        }
    }

    RecordingAudio audio;
    RecordingHaptic haptic;
    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
    EffectHandlerService effects{audio, haptic, mainLoop};
};

TEST_F(EffectHandlerServiceTest, ARegisteredSoundIsSpacedBySixFramesAndOthersAreNot) {
    EXPECT_EQ(audio.registered, EffectHandlerService::RegisteredSounds());
    // The second play is given with 100 added: 105 means five frames after the first, where it is
    // dropped, and 106 means six frames, where it is heard.
    struct Case {
        std::int64_t second;
        std::size_t plays;
    };
    for (const Case c : {Case{105, 1}, Case{106, 2}}) {
        audio.played.clear();
        // Moving 100 frames ahead puts the plays of the previous case far outside the six-frame
        // gap.
        const std::int64_t start = Engine::Time::FrameCount() + 100;
        FramesUntil(start);
        effects.PlayAudio("Sounds/UI/UI-Tap");
        FramesUntil(start + (c.second - 100));
        effects.PlayAudio("Sounds/UI/UI-Tap");
        EXPECT_EQ(audio.played.size(), c.plays) << "second play " << c.second - 100 << " frames on";
    }
    // A sound that is not registered has no gap, so two plays one frame apart both count.
    audio.played.clear();
    effects.PlayAudio("Sounds/Other");
    Frame();
    effects.PlayAudio("Sounds/Other");
    EXPECT_EQ(audio.played.size(), 2U);
}

TEST_F(EffectHandlerServiceTest, HapticPulsesAreAtLeastTwoFramesApartWhateverTheName) {
    FramesUntil(10);
    // Heavy goes through and light on the same frame is dropped. One frame later the standard
    // effect adds no pulse, and after two frames light passes. The last two names add nothing.
    effects.PlayHaptic("haptic_heavy");
    effects.PlayHaptic("haptic_light");
    Frame();
    effects.PlayStandartEffect("Sounds/UI/UI-Tap");
    Frame();
    effects.PlayHaptic("haptic_light");
    effects.PlayHaptic("unknown");
    effects.PlayHaptic("");
    EXPECT_EQ(haptic.pulses,
              (std::vector<HapticType>{HapticType::HeavyImpact, HapticType::LightImpact}));
}

TEST_F(EffectHandlerServiceTest, PurchasesSoundLikeCoinsOnlyForGoldProducts) {
    FramesUntil(10);
    effects.PlayPurchaseEffects("gold_pack_2");
    // The ten frames in between exceed the haptic gap, so both pulses are expected and only the
    // sound differs between the products.
    FramesUntil(20);
    effects.PlayPurchaseEffects("starter_bundle");
    EXPECT_EQ(audio.played,
              (std::vector<std::string>{"Sounds/UI/Coin-Purchased", "Sounds/UI/Pack-Purchased"}));
    EXPECT_EQ(haptic.pulses,
              (std::vector<HapticType>{HapticType::MediumImpact, HapticType::MediumImpact}));
}

TEST_F(EffectHandlerServiceTest, DelayedEffectsWaitAndAreDroppedOnceTheServiceIsGone) {
    FramesUntil(10);
    effects.PlayAudioWithFrameDelay("Sounds/Other", 2);
    Frame();
    // One frame into a delay of two nothing may be heard. The next check comes after three frames,
    // so the exact frame of the play is left open.
    EXPECT_TRUE(audio.played.empty());
    Frame();
    Frame();
    EXPECT_EQ(audio.played.size(), 1U);
    {
        // This handler dies with a play still pending while the audio and main loop live on, so a
        // callback that outlived it would raise the count to 2.
        EffectHandlerService gone(audio, haptic, mainLoop);
        gone.OnInit();
        gone.PlayAudioWithDelay("Sounds/Other", 0.01F);
    }
    Frame();
    Frame();
    EXPECT_EQ(audio.played.size(), 1U);
}

} // namespace

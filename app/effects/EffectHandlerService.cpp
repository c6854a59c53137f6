/*
 * Plays sounds and haptic pulses by name and drops requests that come too soon after the last
 * accepted one. Pulses share a single frame stamp, while registered sounds and groups have their
 * own in audioFrameDict. OnInit fills the maps, registers the sounds and joins the main loop. The
 * delayed variants end in the same play methods, so the frame limits are applied when the delay is
 * over, not when the call is made.
 */
#include "app/effects/EffectHandlerService.h"

#include "engine/core/Time.h"

using Tolv::Framework::Services::Haptic::HapticType;

EffectHandlerService::EffectHandlerService(
    Tolv::Framework::Services::Audio::IAudioService& audio,
    Tolv::Framework::Services::Haptic::IHapticService& haptic,
    Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoop)
    : audioService(audio)
    , hapticService(haptic)
    , mainLoopService(mainLoop) {
}

EffectHandlerService::~EffectHandlerService() {
    // The main loop's listener points at this object and must be gone before it is. The
    // `listening` flag makes this harmless when OnDestroy has already run.
    OnDestroy();
}

const std::vector<std::string>& EffectHandlerService::RegisteredSounds() {
    // The spelling has to agree with the keys of hapticsDict and with the names callers play: a
    // name that differs is treated as unregistered and escapes the frame limit.
    static const std::vector<std::string> sounds{
        "Sounds/Music/Home-Screen",  "Sounds/Music/Gameplay",   "Sounds/UI/UI-Tap",
        "Sounds/UI/UI-Tap-Boosters", Constants::PACK_PURCHASED, Constants::COIN_PURCHASED};
    return sounds;
}

void EffectHandlerService::OnInit() {
    hapticsDict = {
        {"Sounds/UI/UI-Tap", HapticType::LightImpact},
        {"Sounds/UI/UI-Tap-Boosters", HapticType::MediumImpact},
        {Constants::PACK_PURCHASED, HapticType::MediumImpact},
        {Constants::COIN_PURCHASED, HapticType::MediumImpact},
        {"haptic_light", HapticType::LightImpact},
        {"haptic_medium", HapticType::MediumImpact},
        {"haptic_heavy", HapticType::HeavyImpact},
    };
    const Tolv::Framework::Services::Audio::IAudioService::AudioGroups groups;
    audioService.RegisterAudios(RegisteredSounds(), &groups);
    audioFrameDict.clear();
    for (const std::string& path : RegisteredSounds()) {
        // A stamp of 0 also holds sounds back at the very start: at frame count 5 the difference
        // is 5 and the sound is dropped, at 6 it plays.
        audioFrameDict[path] = 0;
    }
    for (const auto& [key, clips] : groups) {
        // Groups share the map with single sounds, so a group is limited as a whole, whichever
        // clip is picked.
        audioFrameDict[key] = 0;
    }
    mainLoopService.AddUpdateListener({this, &EffectHandlerService::OnUpdate});
    listening = true;
}

void EffectHandlerService::OnDestroy() {
    if (listening) {
        mainLoopService.RemoveUpdateListener({this, &EffectHandlerService::OnUpdate});
        listening = false;
    }
}

void EffectHandlerService::PlayHaptic(const std::string& name) {
    const auto found = hapticsDict.find(name);
    // A name without a pulse is passed over silently, which lets PlayStandartEffect serve sounds
    // that have none.
    if (name.empty() || found == hapticsDict.end()) {
        return;
    }
    const std::int64_t frame = Engine::Time::FrameCount();
    // After a pulse at frame 10, a request at frame 11 is dropped and one at 12 passes. A dropped
    // request leaves the stamp alone, so a steady stream still pulses on every second frame.
    if (static_cast<float>(frame - lastHapticframe) > Constants::MIN_HAPTIC_FRAME_DIFF) {
        hapticService.PlayHaptic(found->second);
        lastHapticframe = frame;
    }
}

// Tests and records in one step, so it must be called once per sound: a second call in the same
// frame would refuse. For a sound last played at frame 100, frame 105 is refused and 106 accepted.
bool EffectHandlerService::TakeAudioFrame(const std::string& name) {
    const auto found = audioFrameDict.find(name);
    if (found == audioFrameDict.end()) {
        return true;
    }
    const std::int64_t frame = Engine::Time::FrameCount();
    if (static_cast<float>(frame - found->second) <= Constants::MIN_AUDIO_FRAME_DIFF) {
        return false;
    }
    found->second = frame;
    return true;
}

void EffectHandlerService::PlayAudio(const std::string& name, float volume, float pitch) {
    if (TakeAudioFrame(name)) {
        audioService.PlayEffect(name, volume, pitch);
    }
}

void EffectHandlerService::PlayAudioFromGroup(const std::string& name, int index, float volume,
                                              float pitch) {
    // A name with no stamp is not a known group, so it is played as a single effect and `index` is
    // ignored.
    if (!audioFrameDict.contains(name)) {
        audioService.PlayEffect(name, volume, pitch);
        return;
    }
    if (!TakeAudioFrame(name)) {
        return;
    }
    // An index of -1 asks for a random clip; other values are passed on unchanged.
    if (index == -1) {
        audioService.PlayRandomEffectFromGroup(name, volume, pitch);
    } else {
        audioService.PlayEffectFromGroup(name, index, volume, pitch);
    }
}

void EffectHandlerService::PlayStandartEffect(const std::string& name, float volume, float pitch) {
    // The two limits work separately: a repeat three frames later gives a pulse (3 > 1) but no
    // registered sound (3 <= 5).
    PlayHaptic(name);
    PlayAudio(name, volume, pitch);
}

void EffectHandlerService::PlayEffectFromGroup(const std::string& name, int index, float volume,
                                               float pitch) {
    PlayAudioFromGroup(name, index, volume, pitch);
    PlayHaptic(name);
}

void EffectHandlerService::PlayPurchaseEffects(const std::string& productId) {
    // The search is case-sensitive and finds the word anywhere: "gold_100" gets the coin sound,
    // "Gold_100" the pack sound.
    const std::string name = productId.find("gold") != std::string::npos
                                 ? Constants::COIN_PURCHASED
                                 : Constants::PACK_PURCHASED;
    PlayHaptic(name);
    PlayAudio(name, 1, 1);
}

void EffectHandlerService::PlayHapticWithDelay(const std::string& name, float seconds) {
    // The name is copied into the call, since the caller's string may be gone when the delay ends.
    mainLoopService.DelayedCall(seconds, Guarded([this, name] { PlayHaptic(name); }));
}

void EffectHandlerService::PlayHapticWithFrameDelay(const std::string& name, float frames) {
    mainLoopService.DelayedCallByFrame(frames, Guarded([this, name] { PlayHaptic(name); }));
}

void EffectHandlerService::PlayAudioWithDelay(const std::string& name, float seconds, float volume,
                                              float pitch) {
    mainLoopService.DelayedCall(
        seconds, Guarded([this, name, volume, pitch] { PlayAudio(name, volume, pitch); }));
}

void EffectHandlerService::PlayAudioWithFrameDelay(const std::string& name, float frames,
                                                   float volume, float pitch) {
    mainLoopService.DelayedCallByFrame(
        frames, Guarded([this, name, volume, pitch] { PlayAudio(name, volume, pitch); }));
}

void EffectHandlerService::PlayAudioFromGroupWithDelay(const std::string& name, float seconds,
                                                       int index, float volume, float pitch) {
    // The choice is made when the call fires, so an index of -1 draws its random clip then.
    mainLoopService.DelayedCall(seconds, Guarded([this, name, index, volume, pitch] {
                                    PlayAudioFromGroup(name, index, volume, pitch);
                                }));
}

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/IAudioService.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Framework::Services::Persistence {
class ICorePersistenceService;
}

namespace Tolv::Framework::Services::Audio {

/// Plays music on one source and effects on a growing list of sources of the "Audio Player"
/// object (kept across scene loads): an effect takes the first source that is free or already
/// plays at the same pitch. Looping effects get a source of their own per clip key. The music
/// and effect switches are kept in the core map.
class AudioService final : public IAudioService {
public:
    struct Constants {
        static constexpr const char* PERSISTENCY__MUSIC_ENABLED = "is_music_enabled";
        static constexpr const char* PERSISTENCY__EFFECTS_ENABLED = "is_effects_enabled";
        static constexpr const char* AUDIO_PLAYER = "Audio Player";
    };

    explicit AudioService(Persistence::ICorePersistenceService& corePersistence);

    void OnInit() override;
    void OnDestroy() override {}

    void RegisterAudios(const std::vector<std::string>& audioList,
                        const AudioGroups* audioGroupDictionary) override;
    bool PlayMusic(const std::string& clipKey, float volume) override;
    bool StopMusic() override;
    bool PauseMusic() override;
    bool UnPauseMusic() override;
    bool EnableMusic(bool flag) override;
    bool IsMusicEnabled() const override { return isMusicEnabled; }
    bool PlayEffect(const std::string& clipKey, float volume, float pitch) override;
    bool PlayRandomEffectFromGroup(const std::string& groupKey, float volume, float pitch) override;
    bool PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume,
                             float pitch) override;
    bool PlayLoopEffect(const std::string& clipKey, float volume, float pitch) override;
    bool StopLoopEffect(const std::string& clipKey, float volume, float pitch) override;
    bool EnableEffects(bool flag) override;
    bool IsEffectsEnabled() const override { return isEffectsEnabled; }
    std::optional<std::string> GetMusic() const override;

    /// The effect sources in order, loop sources included (tests).
    std::vector<Engine::AudioSource*> EffectSources() const;
    Engine::AudioSource* MusicSource() const { return musicAudioSource.Get(); }

private:
    std::shared_ptr<Engine::AudioClip> FindClip(const std::string& clipKey) const;
    const std::vector<std::string>* FindGroup(const std::string& groupKey) const;
    /// The group while effects are on and it is known and not empty (else a line and nullptr).
    const std::vector<std::string>* PlayableGroup(const std::string& groupKey) const;
    bool WithMusic(void (Engine::AudioSource::*action)());
    Engine::AudioSource* AddEffectSource();
    Engine::AudioSource* LoopSource(const std::string& clipKey);

    std::map<std::string, std::shared_ptr<Engine::AudioClip>> audioClips;
    AudioGroups audioGroups;
    Engine::Handle<Engine::AudioSource> musicAudioSource;
    std::vector<Engine::Handle<Engine::AudioSource>> effectAudioSources;
    std::map<std::string, Engine::Handle<Engine::AudioSource>> loopableAudioSourceDict;
    Engine::Handle<Engine::SceneObject> audioPlayerObject;
    bool isMusicEnabled = true;
    bool isEffectsEnabled = true;
    Persistence::ICorePersistenceService& corePersistence;
};

} // namespace Tolv::Framework::Services::Audio

/*
 * Plays music through one source and effects through a pool that grows on demand, with all the
 * sources sitting on one scene object. OnInit must run before playback because it creates that
 * object, and RegisterAudios supplies the clips and groups that the play calls look up by key. Two
 * stored flags switch music and effects on or off. Sources are kept as handles and checked at each
 * use, since the engine object behind one may be gone.
 */
#include "app/audio/AudioService.h"

#include "engine/random/Random.h"
#include "framework/debug/Dbg.h"
#include "framework/debug/LogColor.h"
#include "framework/persistence/ICorePersistenceService.h"

namespace Tolv::Framework::Services::Audio {

using Utils::Dbg;
using Utils::LogColor;

AudioService::AudioService(Persistence::ICorePersistenceService& persistence)
    : corePersistence(persistence) {
}

void AudioService::OnInit() {
    Dbg::Log("Initialization of Audio Service");
    // The flags are read before the first effect source is made, because a new source takes its
    // mute state from them. Both count as on when nothing is stored.
    isMusicEnabled = corePersistence.Get(Constants::PERSISTENCY__MUSIC_ENABLED, true);
    isEffectsEnabled = corePersistence.Get(Constants::PERSISTENCY__EFFECTS_ENABLED, true);
    Engine::SceneObject* player = Engine::SceneObject::Create(Constants::AUDIO_PLAYER);
    player->KeepAcrossSceneLoads();
    audioPlayerObject = player;
    musicAudioSource = &player->AddComponent<Engine::AudioSource>();
    // Handles from an earlier initialization belong to the previous player object, so both
    // collections start afresh. Loaded clips are kept.
    effectAudioSources.clear();
    loopableAudioSourceDict.clear();
    AddEffectSource();
}

void AudioService::RegisterAudios(const std::vector<std::string>& audioList,
                                  const AudioGroups* audioGroupDictionary) {
    // Clips add up over several calls, and a path already loaded is skipped. One that fails to
    // load is left out, so playing it later logs a missing key and returns false.
    for (const std::string& path : audioList) {
        if (audioClips.contains(path)) {
            continue;
        }
        if (auto clip = Engine::AudioClip::Load(path)) {
            audioClips.emplace(path, std::move(clip));
        }
    }
    // Unlike the clips, the groups are replaced as a whole; passing null clears them.
    audioGroups = audioGroupDictionary != nullptr ? *audioGroupDictionary : AudioGroups{};
}

std::shared_ptr<Engine::AudioClip> AudioService::FindClip(const std::string& clipKey) const {
    const auto found = audioClips.find(clipKey);
    if (found == audioClips.end()) {
        Dbg::Log("Audio Clips does not contain a clip with the key : " + clipKey, LogColor::YELLOW);
        return nullptr;
    }
    return found->second;
}

// The result points into the registered groups and is valid until the next RegisterAudios call.
const std::vector<std::string>* AudioService::FindGroup(const std::string& groupKey) const {
    const auto found = audioGroups.find(groupKey);
    if (found == audioGroups.end()) {
        Dbg::Log("Audio Groups does not contain a group with the key : " + groupKey,
                 LogColor::YELLOW);
        return nullptr;
    }
    return &found->second;
}

// Gives null before OnInit or once the player object is gone. Every source made here joins the
// pool, including those for loops.
Engine::AudioSource* AudioService::AddEffectSource() {
    Engine::SceneObject* player = audioPlayerObject.Get();
    if (player == nullptr) {
        return nullptr;
    }
    Engine::AudioSource& source = player->AddComponent<Engine::AudioSource>();
    source.SetMute(!isEffectsEnabled);
    effectAudioSources.emplace_back(&source);
    return &source;
}

bool AudioService::PlayMusic(const std::string& clipKey, float volume) {
    auto clip = FindClip(clipKey);
    Engine::AudioSource* music = musicAudioSource.Get();
    if (!clip || music == nullptr) {
        return false;
    }
    music->SetClip(std::move(clip));
    music->SetVolume(volume);
    music->SetLoop(true);
    // Disabled music still plays, but muted, so switching it on later makes it heard without
    // another PlayMusic call.
    music->SetMute(!isMusicEnabled);
    music->Play();
    return true;
}

// Applies one parameterless action to the music source. The result is true even without a source,
// so callers cannot use it to tell whether anything happened.
bool AudioService::WithMusic(void (Engine::AudioSource::*action)()) {
    if (auto* music = musicAudioSource.Get()) {
        (music->*action)();
    }
    return true;
}

bool AudioService::StopMusic() {
    return WithMusic(&Engine::AudioSource::Stop);
}

bool AudioService::PauseMusic() {
    return WithMusic(&Engine::AudioSource::Pause);
}

bool AudioService::UnPauseMusic() {
    return WithMusic(&Engine::AudioSource::UnPause);
}

bool AudioService::EnableMusic(bool flag) {
    isMusicEnabled = flag;
    corePersistence.Set(Constants::PERSISTENCY__MUSIC_ENABLED, flag);
    if (auto* music = musicAudioSource.Get()) {
        music->SetMute(!flag);
    }
    return true;
}

// Gives no name when the source is gone or no clip has been set yet. Stopped or paused music still
// reports its clip.
std::optional<std::string> AudioService::GetMusic() const {
    const auto* music = musicAudioSource.Get();
    if (music == nullptr || !music->Clip()) {
        return std::nullopt;
    }
    return music->Clip()->Name();
}

bool AudioService::PlayEffect(const std::string& clipKey, float volume, float pitch) {
    // Effects are refused while disabled, not played muted, so a short sound does not emerge
    // halfway when they are switched on.
    if (!isEffectsEnabled) {
        return false;
    }
    auto clip = FindClip(clipKey);
    if (!clip) {
        return false;
    }
    // Pitch belongs to the whole source, so changing it would bend sounds already playing there.
    // The first source that is idle or has the same pitch is taken. With one source busy at pitch
    // 1.0, another effect at 1.0 overlaps on it, while one at 1.2 needs an idle source or a new
    // one.
    Engine::AudioSource* chosen = nullptr;
    for (const auto& handle : effectAudioSources) {
        Engine::AudioSource* source = handle.Get();
        if (source != nullptr && (!source->IsPlaying() || source->Pitch() == pitch)) {
            chosen = source;
            break;
        }
    }
    if (chosen == nullptr) {
        chosen = AddEffectSource();
    }
    if (chosen == nullptr) {
        return false;
    }
    chosen->SetPitch(pitch);
    chosen->PlayOneShot(clip, volume);
    return true;
}

// Null stands for three cases: effects are off, the group is unknown, or it is empty. Checking the
// flag first avoids log lines while effects are off, and callers may rely on at least one clip in
// the group they get.
const std::vector<std::string>* AudioService::PlayableGroup(const std::string& groupKey) const {
    if (!isEffectsEnabled) {
        return nullptr;
    }
    const auto* group = FindGroup(groupKey);
    if (group != nullptr && group->empty()) {
        Dbg::Log("Audio Groups has no clips in the group with the key : " + groupKey,
                 LogColor::YELLOW);
        return nullptr;
    }
    return group;
}

bool AudioService::PlayRandomEffectFromGroup(const std::string& groupKey, float volume,
                                             float pitch) {
    const auto* group = PlayableGroup(groupKey);
    if (group == nullptr) {
        return false;
    }
    // For three clips the call is Range(0, 3), and the index stays within the group only if the
    // upper bound itself is never drawn.
    const int index = Engine::Random::Range(0, static_cast<int>(group->size()));
    return PlayEffect((*group)[static_cast<std::size_t>(index)], volume, pitch);
}

bool AudioService::PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume,
                                       float pitch) {
    const auto* group = PlayableGroup(groupKey);
    if (group == nullptr) {
        return false;
    }
    // A group of three accepts 0 to 2. The sign is tested first, so the cast sees no negative
    // number.
    if (clipIndex < 0 || static_cast<std::size_t>(clipIndex) >= group->size()) {
        Dbg::Log("Audio Groups has no clip " + std::to_string(clipIndex) +
                     " in the group with the key : " + groupKey,
                 LogColor::YELLOW);
        return false;
    }
    return PlayEffect((*group)[static_cast<std::size_t>(clipIndex)], volume, pitch);
}

// Keeps one source per clip key, so playing the same loop again restarts it instead of layering a
// second copy. A handle whose source is gone is overwritten with a new one. Loop sources are in
// the effect pool too, so EnableEffects reaches them and PlayEffect may choose them.
Engine::AudioSource* AudioService::LoopSource(const std::string& clipKey) {
    if (auto found = loopableAudioSourceDict.find(clipKey);
        found != loopableAudioSourceDict.end()) {
        if (auto* source = found->second.Get()) {
            return source;
        }
    }
    Engine::AudioSource* source = AddEffectSource();
    if (source != nullptr) {
        loopableAudioSourceDict[clipKey] = source;
    }
    return source;
}

bool AudioService::PlayLoopEffect(const std::string& clipKey, float volume, float /*pitch*/) {
    if (!isEffectsEnabled) {
        return false;
    }
    auto clip = FindClip(clipKey);
    if (!clip) {
        return false;
    }
    Engine::AudioSource* source = LoopSource(clipKey);
    if (source == nullptr) {
        return false;
    }
    // The pitch argument is not applied; the source keeps the pitch it has.
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->SetLoop(true);
    source->SetMute(!isEffectsEnabled);
    source->Play();
    return true;
}

bool AudioService::StopLoopEffect(const std::string& clipKey, float /*volume*/, float /*pitch*/) {
    if (Engine::AudioSource* source = LoopSource(clipKey)) {
        source->Stop();
    }
    return true;
}

bool AudioService::EnableEffects(bool flag) {
    isEffectsEnabled = flag;
    corePersistence.Set(Constants::PERSISTENCY__EFFECTS_ENABLED, flag);
    // Sources are muted, not stopped: a running loop goes on silently and is heard again when
    // effects return. Sources added later take the flag in AddEffectSource.
    for (const auto& handle : effectAudioSources) {
        if (auto* source = handle.Get()) {
            source->SetMute(!flag);
        }
    }
    return true;
}

std::vector<Engine::AudioSource*> AudioService::EffectSources() const {
    std::vector<Engine::AudioSource*> sources;
    for (const auto& handle : effectAudioSources) {
        // Entries follow the order of the pool and may be null where a source is gone.
        sources.push_back(handle.Get());
    }
    return sources;
}

} // namespace Tolv::Framework::Services::Audio

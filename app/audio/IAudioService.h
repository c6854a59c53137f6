/*
 * Sets out the calls that register clips and then play, pause and switch music and effects, with
 * AudioService as an implementer. Music has a single source there, so only PlayMusic names a clip
 * and the other music calls act on whatever that source holds. Effects are named by clip key, or
 * by a group key that stands for a list.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Audio {

/// Music and sound effects by clip key (a resource path), behind the music and effect switches.
class IAudioService : public IService {
public:
    using AudioGroups = std::map<std::string, std::vector<std::string>>;

    virtual void RegisterAudios(const std::vector<std::string>& audioList,
                                const AudioGroups* audioGroupDictionary) = 0;
    virtual bool PlayMusic(const std::string& clipKey, float volume) = 0;
    virtual bool StopMusic() = 0;
    virtual bool PauseMusic() = 0;
    virtual bool UnPauseMusic() = 0;
    virtual bool EnableMusic(bool isMusicEnabled) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual bool PlayEffect(const std::string& clipKey, float volume, float pitch) = 0;
    virtual bool PlayRandomEffectFromGroup(const std::string& groupKey, float volume,
                                           float pitch) = 0;
    // A group's strings are kept in an ordered vector, so the order given at registration decides
    // what clipIndex means.
    virtual bool PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume,
                                     float pitch) = 0;
    virtual bool PlayLoopEffect(const std::string& clipKey, float volume, float pitch) = 0;
    // Looping sources are kept per clip key, so pass the key that started the loop.
    virtual bool StopLoopEffect(const std::string& clipKey, float volume, float pitch) = 0;
    virtual bool EnableEffects(bool isEffectsEnabled) = 0;
    virtual bool IsEffectsEnabled() const = 0;
    /// The name of the music's current clip, nothing without one.
    virtual std::optional<std::string> GetMusic() const = 0;
};

} // namespace Tolv::Framework::Services::Audio

/*
 * Plays a clip on one main voice and further sounds on overlapping one-shot voices, each voice
 * pairing an OpenAL source with the clip it plays. Play and PlayOneShot go through Ready, which
 * opens the output, discards voices of an earlier generation and makes a voice's source. Calls
 * that adjust, pause or stop check Current instead and do not open the output; the setters store
 * their value first, so a later Play picks it up. The lists oneShots and oneShotScales run in
 * parallel and must change together.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace Engine {

namespace {

std::vector<AudioSource*>& LiveSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

// An id of 0 counts as stopped, so callers may ask about the main voice before it has a source.
ALint State(unsigned id) {
    ALint state = AL_STOPPED;
    if (id != 0) {
        alGetSourcei(id, AL_SOURCE_STATE, &state);
    }
    return state;
}

} // namespace

AudioSource::AudioSource() {
    LiveSources().push_back(this);
}

// Copies the settings but not the voices: two objects holding the same source ids would both
// delete them.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other)
    , clip(other.clip)
    , volume(other.volume)
    , pitch(other.pitch)
    , loop(other.loop)
    , mute(other.mute) {
    LiveSources().push_back(this);
}

AudioSource::~AudioSource() {
    Release();
    std::erase(LiveSources(), this);
}

void AudioSource::ReleaseAll() {
    // Has to run while the output is still open; afterwards Release could just forget the ids.
    for (AudioSource* source : LiveSources()) {
        source->Release();
    }
}

bool AudioSource::Current() const {
    const AudioDevice& device = AudioDevice::Instance();
    return device.IsOpen() && generation == device.Generation();
}

void AudioSource::Release() {
    const bool current = Current();
    auto drop = [current](Voice& voice) {
        // Ids of an earlier output are forgotten without a call, as the numbers may now belong to
        // other sources.
        if (voice.id != 0 && current) {
            const ALuint id = voice.id;
            alSourceStop(id);
            alDeleteSources(1, &id);
        }
        voice.id = 0;
        // Let go after the source is deleted, because OpenAL refuses to delete a buffer that a
        // source still uses.
        voice.clip.reset();
    };
    drop(main);
    for (Voice& voice : oneShots) {
        drop(voice);
    }
    oneShots.clear();
    oneShotScales.clear();
    paused = false;
}

bool AudioSource::Ready(Voice& voice) {
    AudioDevice& device = AudioDevice::Instance();
    if (!device.EnsureOpen()) {
        return false;
    }
    if (generation != device.Generation()) {
        // Made under an earlier output: those objects are gone with it.
        main = {};
        oneShots.clear();
        oneShotScales.clear();
        generation = device.Generation();
    }
    if (voice.id == 0) {
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            return false;
        }
        voice.id = id;
    }
    return true;
}

void AudioSource::Configure(const Voice& voice, float gainScale) const {
    alSourcef(voice.id, AL_GAIN, Gain() * gainScale);
    alSourcef(voice.id, AL_PITCH, pitch);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    // Passing the unchanged flag makes SetMute send the gain to the voices again.
    SetMute(mute);
}

void AudioSource::SetPitch(float value) {
    pitch = value > Constants::MIN_PITCH ? value : Constants::MIN_PITCH;
    if (!Current()) {
        return;
    }
    if (main.id != 0) {
        alSourcef(main.id, AL_PITCH, pitch);
    }
    for (const Voice& voice : oneShots) {
        alSourcef(voice.id, AL_PITCH, pitch);
    }
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (main.id != 0 && Current()) {
        alSourcei(main.id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (!Current()) {
        return;
    }
    if (main.id != 0) {
        alSourcef(main.id, AL_GAIN, Gain());
    }
    for (std::size_t i = 0; i < oneShots.size(); ++i) {
        // Keeps each one-shot's own scale: a gain of 0.5 and a scale of 0.8 give 0.4.
        alSourcef(oneShots[i].id, AL_GAIN, Gain() * oneShotScales[i]);
    }
}

void AudioSource::Play() {
    if (!clip || !Ready(main)) {
        return;
    }
    const unsigned buffer = clip->BufferId();
    if (buffer == 0) {
        return;
    }
    // OpenAL does not accept another buffer on a source that is playing or paused.
    alSourceStop(main.id);
    alSourcei(main.id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(main.id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    Configure(main, 1.0f);
    // Replaced after the new buffer is set, since this may destroy the previous clip and with it a
    // buffer that must no longer be attached.
    main.clip = clip;
    alSourcePlay(main.id);
    paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    // The main voice is made ready even though the sound does not use it: this clears voices of an
    // earlier output before a slot is searched for.
    if (!oneShot || !Ready(main)) {
        return;
    }
    const unsigned buffer = oneShot->BufferId();
    if (buffer == 0) {
        return;
    }
    // A voice whose sound has ended is used again.
    std::size_t slot = oneShots.size();
    for (std::size_t i = 0; i < oneShots.size(); ++i) {
        const ALint state = State(oneShots[i].id);
        // A paused voice is not free, as its sound is still to be resumed.
        if (state == AL_STOPPED || state == AL_INITIAL) {
            slot = i;
            break;
        }
    }
    if (slot == oneShots.size()) {
        Voice voice;
        if (!Ready(voice)) {
            return;
        }
        oneShots.push_back(voice);
        oneShotScales.push_back(1.0f);
    }
    Voice& voice = oneShots[slot];
    const float scale = std::max(volumeScale, 0.0f);
    oneShotScales[slot] = scale;
    alSourceStop(voice.id);
    alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice.id, AL_LOOPING, AL_FALSE);
    Configure(voice, scale);
    voice.clip = oneShot;
    alSourcePlay(voice.id);
    // Started and then paused, because UnPause resumes just the voices that OpenAL reports as
    // paused.
    if (paused) {
        alSourcePause(voice.id);
    }
}

void AudioSource::Stop() {
    paused = false;
    if (!Current()) {
        return;
    }
    if (main.id != 0) {
        alSourceStop(main.id);
    }
    for (const Voice& voice : oneShots) {
        alSourceStop(voice.id);
    }
}

void AudioSource::Pause() {
    if (!Current()) {
        return;
    }
    paused = true;
    if (State(main.id) == AL_PLAYING) {
        alSourcePause(main.id);
    }
    for (const Voice& voice : oneShots) {
        if (State(voice.id) == AL_PLAYING) {
            alSourcePause(voice.id);
        }
    }
}

void AudioSource::UnPause() {
    if (!paused) {
        return;
    }
    paused = false;
    if (!Current()) {
        return;
    }
    if (State(main.id) == AL_PAUSED) {
        alSourcePlay(main.id);
    }
    for (const Voice& voice : oneShots) {
        // Voices that had already ended before the pause are in the stopped state and stay silent.
        if (State(voice.id) == AL_PAUSED) {
            alSourcePlay(voice.id);
        }
    }
}

bool AudioSource::IsPlaying() const {
    if (!Current()) {
        return false;
    }
    if (State(main.id) == AL_PLAYING) {
        return true;
    }
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [](const Voice& voice) { return State(voice.id) == AL_PLAYING; });
}

void AudioSource::OnDisabled() {
    // Stops the sounds but keeps the sources, ready for the next Play.
    Stop();
}

} // namespace Engine

#pragma once
// A component that plays sounds on its object: one clip at a time with volume, pitch, loop and
// mute, plus any number of overlapping one-shots (each on a voice of its own, the source's pitch
// and mute applied). Pause holds everything it plays, UnPause goes on from there, Stop ends it
// all. Without a sound output every call does nothing.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    class Constants {
    public:
        /// The output cannot play at pitch 0 or below; lower pitches are raised to this.
        static constexpr float MIN_PITCH = 0.01f;
    };

    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// Takes effect at the next Play.
    void SetClip(std::shared_ptr<AudioClip> value) { clip = std::move(value); }
    float Volume() const { return volume; }
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    bool Mute() const { return mute; }
    void SetMute(bool value);

    /// Plays the clip from its start (restarting it when it plays); nothing without a clip.
    void Play();
    /// Plays `oneShot` once at volume x `volumeScale` beside whatever plays already.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    /// The clip or a one-shot is playing (a paused source is not).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }

    /// Lets go of the sound-card objects of every source (the output is closing).
    static void ReleaseAll();

protected:
    void OnDisabled() override;

private:
    struct Voice {
        unsigned id = 0;
        std::shared_ptr<AudioClip> clip;
    };

    /// A voice's sound-card source, made when missing or made under an earlier output.
    bool Ready(Voice& voice);
    void Configure(const Voice& voice, float gainScale) const;
    void Release();
    /// The voices were made under the output that is open now.
    bool Current() const;
    float Gain() const { return mute ? 0.0f : volume; }

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool paused = false;
    Voice main;
    std::vector<Voice> oneShots;
    std::vector<float> oneShotScales;
    std::uint32_t generation = 0;
};

} // namespace Engine

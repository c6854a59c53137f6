#pragma once
// The component that plays named clips on its object: play by name, queue the next clip, stop,
// whether a clip plays, a clip's length. A playing clip advances every frame on scaled game time
// (or unscaled time), writes its curves to the bound properties and calls its events' methods on
// the components of the animated object (ComponentMethods), each once when its time is passed.
// A clip that does not loop stops at its end, holding its last pose, and the queued clip starts.
//
// In a template: {"type": "AnimationPlayer", "fields": {"clips": [<AnimationClip>, ...],
//                  "defaultClip": "Idle", "playAutomatically": true, "updateMode": "Scaled"}}

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/TimeMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {

class SceneObject;

class AnimationPlayer : public Component {
public:
    /// Change through AddClip while a clip plays (the player points into this list).
    std::vector<AnimationClip> clips;
    /// Played when the component becomes live with `playAutomatically`, and by Play().
    std::string defaultClip;
    bool playAutomatically = false;
    TimeMode updateMode = TimeMode::Scaled;

    TOLV_FIELDS(AnimationPlayer, TOLV_FIELD(clips), TOLV_FIELD(defaultClip),
                TOLV_FIELD(playAutomatically), TOLV_FIELD(updateMode))

    static void RegisterType();

    /// Starts the named clip from its beginning (stopping the one playing, clearing the queue)
    /// and puts its first pose in place; an unknown name is logged and changes nothing (false).
    bool Play(std::string_view clipName);
    /// Plays the default clip (the first clip when none is named).
    bool Play();
    /// Plays the clip once the current one has ended; at once when nothing plays.
    void PlayQueued(std::string_view clipName);
    /// Stops where it is (the pose stays) and forgets the queue; no further events are called.
    void Stop();

    bool IsPlaying() const { return playing; }
    bool IsPlaying(std::string_view clipName) const;
    /// The clip playing (or last played), empty when none.
    const std::string& CurrentClipName() const { return currentName; }
    /// Seconds into the current clip's pass.
    float CurrentTime() const { return time; }

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view clipName) const;
    /// The default clip, else the first, else null.
    const AnimationClip* Clip() const;
    /// The clip's length in seconds, 0 for an unknown name.
    float ClipLength(std::string_view clipName) const;

    /// Moves the playing clip on by `seconds` (done every frame by the component itself).
    void Advance(float seconds);

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    struct Track {
        Handle<SceneObject> target;
        const CurveBinding* binding = nullptr;
        const AnimatedProperties::Setter* setter = nullptr;
    };

    void Bind(const AnimationClip& clip);
    void Sample(float at);
    /// Calls the events in (from, to] ((from, to] with `from` included when `inclusive`); false
    /// when an event stopped or replaced the clip or destroyed the object.
    bool FireEvents(float from, float to, bool inclusive);
    void Finish();

    std::string currentName;
    const AnimationClip* current = nullptr;
    std::vector<Track> tracks;
    std::deque<std::string> queue;
    float time = 0;
    bool playing = false;
    bool fromStart = false;
    unsigned serial = 0;
};

} // namespace Engine

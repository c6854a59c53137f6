/*
 * Moves one clip at a time along its timeline, calling the events it passes and then writing the
 * curves' values to the scene. Play looks up a clip, has Bind resolve its curves to objects and
 * setters, and samples the first pose; OnUpdate then feeds frame time to Advance. Both current and
 * the tracks point into clips, so adding to that list calls for binding again. Event methods may
 * call back into the player; Play and Stop raise serial so that FireEvents notices it.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// The number of passes one frame may run through a looping clip before the rest is dropped
// (a very short clip after a very long frame).
constexpr int MAX_PASSES_PER_ADVANCE = 64;

} // namespace

void AnimationPlayer::RegisterType() {
    ComponentRegistry::Instance().Register<AnimationPlayer>("AnimationPlayer");
}

namespace {
// The comma operator turns the void call into a bool initializer, so the type registers during
// static initialization.
const bool registered = (AnimationPlayer::RegisterType(), true);
} // namespace

const AnimationClip* AnimationPlayer::GetClip(std::string_view clipName) const {
    for (const AnimationClip& clip : clips) {
        if (clip.name == clipName) {
            return &clip;
        }
    }
    return nullptr;
}

const AnimationClip* AnimationPlayer::Clip() const {
    if (const AnimationClip* named = GetClip(defaultClip)) {
        return named;
    }
    return clips.empty() ? nullptr : &clips.front();
}

float AnimationPlayer::ClipLength(std::string_view clipName) const {
    const AnimationClip* clip = GetClip(clipName);
    return clip != nullptr ? clip->Length() : 0.0f;
}

bool AnimationPlayer::IsPlaying(std::string_view clipName) const {
    // currentName outlives the clip that ended, so the name alone would not tell.
    return playing && currentName == clipName;
}

void AnimationPlayer::AddClip(AnimationClip clip) {
    // The bound tracks point into the clip list, which may move.
    const std::string playingName = playing ? currentName : std::string();
    clips.push_back(std::move(clip));
    if (!playingName.empty()) {
        const float at = time;
        // The push may have moved the clips, so the playing one is found again by name and its
        // tracks are rebuilt; its time and the queue carry on.
        current = GetClip(playingName);
        Bind(*current);
        time = at;
    } else {
        current = nullptr;
        tracks.clear();
    }
}

bool AnimationPlayer::Play(std::string_view clipName) {
    const AnimationClip* clip = GetClip(clipName);
    if (clip == nullptr) {
        EngineLog::LogError("Animation player on \"" + GetSceneObject().Name() +
                            "\" has no clip \"" + std::string(clipName) + "\"");
        return false;
    }
    // Raised after the lookup has succeeded, so a wrong name leaves the playing clip alone. A
    // FireEvents further up the call stack sees the change and ends.
    ++serial;
    queue.clear();
    current = clip;
    currentName = clip->name;
    time = 0;
    playing = true;
    // Lets the next Advance include an event at time 0, which the open lower bound would otherwise
    // skip.
    fromStart = true;
    Bind(*clip);
    Sample(0);
    return true;
}

bool AnimationPlayer::Play() {
    const AnimationClip* clip = Clip();
    if (clip == nullptr) {
        EngineLog::LogError("Animation player on \"" + GetSceneObject().Name() + "\" has no clips");
        return false;
    }
    return Play(clip->name);
}

void AnimationPlayer::PlayQueued(std::string_view clipName) {
    if (!playing) {
        Play(clipName);
        return;
    }
    queue.emplace_back(clipName);
}

void AnimationPlayer::Stop() {
    ++serial;
    playing = false;
    queue.clear();
}

void AnimationPlayer::Bind(const AnimationClip& clip) {
    tracks.clear();
    for (const CurveBinding& binding : clip.curves) {
        SceneObject* target = GetSceneObject().Find(binding.path);
        const AnimatedProperties::Setter* setter =
            AnimatedProperties::Instance().Find(binding.property);
        // A binding that cannot be resolved is logged and left out; the clip's other curves still
        // play.
        if (target == nullptr || setter == nullptr) {
            EngineLog::LogError(
                "Animation clip \"" + clip.name + "\" on \"" + GetSceneObject().Name() + "\": " +
                (target == nullptr ? "no object \"" + binding.path + "\""
                                   : "unknown property \"" + binding.property + "\""));
            continue;
        }
        tracks.push_back({Handle<SceneObject>(target), &binding, setter});
    }
}

void AnimationPlayer::Sample(float at) {
    for (const Track& track : tracks) {
        // Checked on each sample, since a bound object may be destroyed while the clip plays.
        if (SceneObject* target = track.target.Get()) {
            (*track.setter)(*target, track.binding->curve.Evaluate(at));
        }
    }
}

bool AnimationPlayer::FireEvents(float from, float to, bool inclusive) {
    if (current == nullptr || current->events.empty()) {
        return true;
    }
    const unsigned startSerial = serial;
    const AnimationClip* clip = current;
    const Handle<SceneObject> self(&GetSceneObject());
    for (const AnimationEvent& event : clip->events) {
        // The lower bound is normally open: an event at 1.0 is called in the step from 0.9 to 1.0
        // and not again in the step from 1.0 to 1.1.
        const bool after = inclusive ? event.time >= from : event.time > from;
        if (!after || event.time > to) {
            continue;
        }
        const std::size_t calls = ComponentMethods::Instance().Invoke(
            GetSceneObject(), event.functionName,
            {event.stringParameter, event.floatParameter, event.intParameter});
        // The called method may have destroyed this object, so the local handle is tested before
        // any member is touched.
        if (!self || !IsAlive()) {
            return false;
        }
        if (calls == 0) {
            EngineLog::LogError("Animation event \"" + event.functionName + "\" of clip \"" +
                                clip->name + "\" has no receiver on \"" + GetSceneObject().Name() +
                                "\"");
        }
        if (serial != startSerial) {
            return false;
        }
    }
    return true;
}

void AnimationPlayer::Finish() {
    playing = false;
    if (!queue.empty()) {
        // Play clears the queue, so the name is copied, and the remaining entries are set aside
        // and put back once the clip has started.
        const std::string next = queue.front();
        queue.pop_front();
        std::deque<std::string> rest = std::move(queue);
        if (Play(next)) {
            queue = std::move(rest);
        }
    }
}

void AnimationPlayer::Advance(float seconds) {
    if (!playing || current == nullptr) {
        return;
    }
    const float length = current->Length();
    float from = time;
    float to = time + (seconds > 0.0f ? seconds : 0.0f);
    bool inclusive = fromStart;
    // Cleared before the events are called, since an event method that calls Play sets it again
    // for the new clip.
    fromStart = false;

    // A looping clip with something queued plays out its pass and then hands over.
    const bool loops = current->loop && queue.empty() && length > 0.0f;
    if (!loops) {
        const float end = to < length ? to : length;
        if (!FireEvents(from, end, inclusive)) {
            return;
        }
        if (to >= length) {
            time = length;
            // The last pose is written before Finish, which may start the next clip and write its
            // first pose on top. Time beyond the end is not carried over.
            Sample(length);
            Finish();
            return;
        }
        time = to;
        Sample(time);
        return;
    }
    int passes = 0;
    // With a length of 2, a time of 1.5 and a step of 3, to starts at 4.5: the events after 1.5 up
    // to 2 are called, then a whole pass from 0 to 2, and the rest leaves time at 0.5.
    while (to >= length && passes < MAX_PASSES_PER_ADVANCE) {
        if (!FireEvents(from, length, inclusive)) {
            return;
        }
        to -= length;
        from = 0;
        inclusive = true;
        ++passes;
    }
    if (to >= length) {
        to = 0;
    }
    if (!FireEvents(from, to, inclusive)) {
        return;
    }
    time = to;
    Sample(time);
}

void AnimationPlayer::OnEnabled() {
    // Testing Clip() first keeps a player without clips from logging Play's error.
    if (playAutomatically && !playing && Clip() != nullptr) {
        Play();
    }
}

void AnimationPlayer::OnUpdate() {
    const double delta =
        updateMode == TimeMode::Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Advance(static_cast<float>(delta));
}

} // namespace Engine

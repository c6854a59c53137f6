#pragma once
// A keyframed curve of one float over time: keys with in and out tangents joined by cubic
// Hermite segments, held flat by constant keys, and continued before the first key and after the
// last by clamping, looping or ping-pong. Read from JSON as
//   {"keys": [{"time": 0, "value": 0, "tangentMode": "Linear"}, ...],
//    "preWrapMode": "Clamp", "postWrapMode": "Loop"}
// where a key's tangents follow its mode (Smooth, Linear, Constant) unless the mode is Free, in
// which case "inTangent" and "outTangent" are used as written.

#include <string_view>
#include <vector>

#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"

namespace Engine {

enum class TangentMode {
    Smooth = 0,   ///< the slope between the neighbouring keys; flat at the first and last key
    Linear = 1,   ///< straight lines to the neighbouring keys
    Constant = 2, ///< the value holds until the next key
    Free = 3,     ///< the tangents as given
};
TOLV_ENUM_NAMES(TangentMode, {TangentMode::Smooth, "Smooth"}, {TangentMode::Linear, "Linear"},
                {TangentMode::Constant, "Constant"}, {TangentMode::Free, "Free"})

/// How a curve continues outside its keys.
enum class WrapMode {
    Clamp = 0,    ///< the value of the nearest end key
    Loop = 1,     ///< the keys repeat
    PingPong = 2, ///< the keys repeat, every other run backwards
};
TOLV_ENUM_NAMES(WrapMode, {WrapMode::Clamp, "Clamp"}, {WrapMode::Loop, "Loop"},
                {WrapMode::PingPong, "PingPong"})

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    TangentMode tangentMode = TangentMode::Smooth;

    TOLV_FIELDS(Keyframe, TOLV_FIELD(time), TOLV_FIELD(value), TOLV_FIELD(inTangent),
                TOLV_FIELD(outTangent), TOLV_FIELD(tangentMode))
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time and their tangents follow their modes.
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An S-shaped curve from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// One value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    /// The value at `time`; 0 without keys.
    float Evaluate(float time) const;

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    float FirstKeyTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    /// The time of the last key (0 without keys): how long a one-pass animation on it lasts.
    float LastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    /// Sorts the keys and sets the tangents that their modes imply.
    void OnAfterRead();

    TOLV_FIELDS(AnimationCurve, TOLV_FIELD(keys), TOLV_FIELD(preWrapMode), TOLV_FIELD(postWrapMode))

private:
    float Wrap(float time) const;

    std::vector<Keyframe> keys;
};

} // namespace Engine

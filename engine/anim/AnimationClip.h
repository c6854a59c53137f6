#pragma once
// A named clip of keyframed curves bound to properties of an object and the objects below it,
// with events that call a method by name at a time. Clips are records, written inside templates
// as a field of the animation player:
//   {"name": "Open", "length": 0.8, "loop": false,
//    "curves": [{"path": "Lid", "property": "localPosition.y",
//                "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}}],
//    "events": [{"time": 0.6, "functionName": "AnimateObjects"}]}
// "path" names an object below the animated one by child names ("" is the object itself);
// "property" is one of AnimatedProperties' names.

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/records/FieldTable.h"

namespace Engine {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;

    TOLV_FIELDS(AnimationEvent, TOLV_FIELD(time), TOLV_FIELD(functionName),
                TOLV_FIELD(stringParameter), TOLV_FIELD(floatParameter), TOLV_FIELD(intParameter))
};

struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;

    TOLV_FIELDS(CurveBinding, TOLV_FIELD(path), TOLV_FIELD(property), TOLV_FIELD(curve))
};

struct AnimationClip {
    std::string name;
    /// Seconds of one pass; 0 or less: up to the last key or event.
    float length = 0;
    bool loop = false;
    std::vector<CurveBinding> curves;
    /// Kept in time order.
    std::vector<AnimationEvent> events;

    /// The length of one pass in seconds.
    float Length() const;

    void OnAfterRead();

    TOLV_FIELDS(AnimationClip, TOLV_FIELD(name), TOLV_FIELD(length), TOLV_FIELD(loop),
                TOLV_FIELD(curves), TOLV_FIELD(events))
};

} // namespace Engine

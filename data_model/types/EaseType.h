#pragma once

// The ease types of the UI framework's easing curves. Move and camera-move components store one
// and pass it on; the numbers are stored in data, so they are fixed: Lerp is 0, then for each
// family k (0..9) In = 1 + 4k, Out = 2 + 4k, InOut = 3 + 4k, OutIn = 4 + 4k.

namespace DataModel {

enum class EaseType : int {
    Lerp = 0,
    QuadIn,
    QuadOut,
    QuadInOut,
    QuadOutIn,
    CubicIn,
    CubicOut,
    CubicInOut,
    CubicOutIn,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuartOutIn,
    QuintIn,
    QuintOut,
    QuintInOut,
    QuintOutIn,
    SineIn,
    SineOut,
    SineInOut,
    SineOutIn,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    ExpoOutIn,
    CircIn,
    CircOut,
    CircInOut,
    CircOutIn,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ElasticOutIn,
    BackIn,
    BackOut,
    BackInOut,
    BackOutIn,
    BounceIn,
    BounceOut,
    BounceInOut,
    BounceOutIn,
};

inline constexpr int EASE_TYPE_COUNT = 41;

} // namespace DataModel

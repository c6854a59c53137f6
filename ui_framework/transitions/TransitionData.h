#pragma once
// The timing of one eased transition: seconds of unscaled time, a delay, and the progress curve
// (an ease type or a keyframed curve).

#include "data_model/types/EaseType.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/records/FieldTable.h"

namespace Tolv::UISystem {

enum class TransitionType {
    Ease = 0,
    Curve = 1,
};

struct TransitionData {
    float duration = 0;
    float delay = 0;
    TransitionType transitionType = TransitionType::Ease;
    DataModel::EaseType easeType = DataModel::EaseType::Lerp;
    Engine::AnimationCurve curve;

    /// The progress at fraction p of the duration: through the curve, the ease, or 0 for a
    /// transition type outside the two.
    float Progress(float p) const;

    TOLV_FIELDS(TransitionData, TOLV_FIELD(duration), TOLV_FIELD(delay), TOLV_FIELD(transitionType),
                TOLV_FIELD(easeType), TOLV_FIELD(curve))
};

} // namespace Tolv::UISystem

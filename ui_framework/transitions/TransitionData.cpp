/*
 * Maps a time fraction to progress; p is handed on unclamped, and the ease runs from 0 to 1.
 */
#include "ui_framework/transitions/TransitionData.h"

#include "ui_framework/easing/Easing.h"

namespace Tolv::UISystem {

float TransitionData::Progress(float p) const {
    switch (transitionType) {
    case TransitionType::Curve:
        return curve.Evaluate(p);
    case TransitionType::Ease:
        return Easing::Ease(easeType, 0, 1, p);
    }
    return 0;
}

} // namespace Tolv::UISystem

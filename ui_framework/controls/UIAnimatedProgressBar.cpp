/*
 * Finds the segment of cumulative limits that holds a value, shows the position inside it on an
 * image or slider, and raises events. An Initialize overload has to supply the limits before a
 * value is set. SetValue either jumps through SetPosition or records start, target and distance,
 * after which OnUpdate moves currentValue each frame and calls SetPosition itself. SetPosition
 * also stores the segment's indices, which OnUpdate reads to pace the next frame.
 */
#include "ui_framework/controls/UIAnimatedProgressBar.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/debug/Dbg.h"
#include "ui_framework/easing/Easing.h"

namespace Tolv::UISystem {

using Framework::Utils::Dbg;

// Copies the setup and the limit source only; listeners, the shown value, the current indices and
// a running animation are left at their defaults.
UIAnimatedProgressBar::UIAnimatedProgressBar(const UIAnimatedProgressBar& other)
    : Component(other)
    , targetObject(other.targetObject)
    , speed(other.speed)
    , sourceType(other.sourceType)
    , cumulativeLimits(other.cumulativeLimits)
    , repeatLast(other.repeatLast)
    , getLimitFunc(other.getLimitFunc)
    , maxIndex(other.maxIndex)
    , imageReference(other.imageReference)
    , sliderReference(other.sliderReference)
    , sourceSet(other.sourceSet) {
}

void UIAnimatedProgressBar::OnCreated() {
    // A handle already set on the target wins over the scene reference.
    if (!targetObject.image) {
        targetObject.image = imageReference;
    }
    if (!targetObject.slider) {
        targetObject.slider = sliderReference;
    }
}

void UIAnimatedProgressBar::Initialize(std::vector<float> limits, bool repeat) {
    sourceType = SourceType::Array;
    cumulativeLimits = std::move(limits);
    repeatLast = repeat;
    sourceSet = true;
    if (repeatLast && !RepeatsLast()) {
        Dbg::LogWarning("A repeated last step needs two limits and a rising last step; the bar "
                        "stops at its last limit");
    }
    // Must follow the assignments above, because RepeatsLast() reads both fields. A repeating bar
    // has no last segment, hence the largest int.
    maxIndex =
        RepeatsLast() ? std::numeric_limits<int>::max() : static_cast<int>(cumulativeLimits.size());
}

// The function is also called with -1, the left limit of the first segment, and must answer for
// it.
void UIAnimatedProgressBar::Initialize(std::function<float(int)> limitOf, int count) {
    sourceType = SourceType::Func;
    getLimitFunc = std::move(limitOf);
    maxIndex = count;
    sourceSet = true;
}

bool UIAnimatedProgressBar::RepeatsLast() const {
    const std::size_t n = cumulativeLimits.size();
    return repeatLast && n >= 2 && cumulativeLimits[n - 1] - cumulativeLimits[n - 2] > 0;
}

float UIAnimatedProgressBar::Limit(int index) const {
    if (!sourceSet) {
        throw std::logic_error("Animated progressbar is not initialized");
    }
    switch (sourceType) {
    case SourceType::Func:
        return getLimitFunc ? getLimitFunc(index) : 0.0f;
    case SourceType::Array: {
        const int length = static_cast<int>(cumulativeLimits.size());
        if (index < 0) {
            return 0;
        }
        if (index < length) {
            return cumulativeLimits[static_cast<std::size_t>(index)];
        }
        if (!RepeatsLast()) {
            return std::numeric_limits<float>::max();
        }
        const float last = cumulativeLimits[static_cast<std::size_t>(length - 1)];
        const float step = last - cumulativeLimits[static_cast<std::size_t>(length - 2)];
        // With limits 100, 250, 450 the step is 200, so index 3 gives 450 + 200 * 1 = 650 and
        // index 4 gives 850.
        return last + step * static_cast<float>(index - length + 1);
    }
    }
    throw std::logic_error("Animated progressbar is not initialized");
}

// Looks for the first limit strictly above the value, so a value equal to a limit opens the next
// segment at position 0.
float UIAnimatedProgressBar::FindPosition(float value, int& leftLimit) const {
    int first = maxIndex;
    const int length = static_cast<int>(cumulativeLimits.size());
    if (sourceType == SourceType::Array && RepeatsLast() && value >= Limit(length - 1)) {
        // Past the array the limits rise by one step each: the index follows without a search.
        const float last = Limit(length - 1);
        const float step = last - Limit(length - 2);
        const double steps = std::floor((static_cast<double>(value) - last) / step) + 1.0;
        // For limits 100, 250, 450 and value 700, steps is floor(250 / 200) + 1 = 2 and first is
        // 4: the segment from 650 to 850, position 0.25. The cap is applied in double because
        // converting a number too large for int is undefined.
        first = static_cast<int>(std::min<double>(length - 1 + steps, maxIndex));
        // Rounding can put the estimate beside the right index; these two loops walk it back or
        // forward to the first limit above the value.
        while (first > length && Limit(first - 1) > value) {
            --first;
        }
        while (first < maxIndex && !(Limit(first) > value)) {
            ++first;
        }
    } else {
        for (int i = 0; i < maxIndex; ++i) {
            if (Limit(i) > value) {
                first = i;
                break;
            }
        }
    }
    // A value at or past the final limit stays in the last segment with a position of 1 or more:
    // limits 100 and 250 with value 300 give 200 / 150, about 1.33.
    const int j = std::min(first, maxIndex - 1);
    leftLimit = j - 1;
    const float width = Limit(j) - Limit(j - 1);
    // A segment of no width has no inside; its position is its start.
    return width != 0 ? (value - Limit(j - 1)) / width : 0.0f;
}

void UIAnimatedProgressBar::Show(float position) {
    using TargetType = UIAnimatedProgressBarTarget::TargetType;
    // The choice is stored, so it is made once; a slider is preferred when both are set.
    if (targetObject.targetType == TargetType::NotSet) {
        if (targetObject.slider) {
            targetObject.targetType = TargetType::Slider;
        } else if (targetObject.image) {
            targetObject.targetType = TargetType::Image;
        }
    }
    switch (targetObject.targetType) {
    case TargetType::Image:
        if (Engine::Ui::Image* image = targetObject.image.Get()) {
            // Positions can fall outside 0 to 1 for values beyond the limits; the image fill is
            // clamped here, while the slider gets the raw number.
            image->fillAmount = std::clamp(position, 0.0f, 1.0f);
        }
        return;
    case TargetType::Slider:
        if (Engine::Ui::Slider* slider = targetObject.slider.Get()) {
            slider->SetValue(position);
        }
        return;
    case TargetType::NotSet:
        Dbg::LogError("Target not set!");
        return;
    }
    throw std::out_of_range("Invalid target type!");
}

void UIAnimatedProgressBar::SetPosition(float value) {
    int left = 0;
    const float position = FindPosition(value, left);
    Show(position);
    // For limits 100, 250, 450 and value 300 this reports 50 of 200. Listeners here still see the
    // previous segment's indices; those of OnLimitsChanged see the new ones.
    OnValueChanged.Invoke(value - Limit(left), Limit(left + 1) - Limit(left));
    if (left != currentLeftIndex) {
        currentLeftIndex = left;
        currentRightIndex = left + 1;
        OnLimitsChanged.Invoke(left, left + 1);
    }
}

void UIAnimatedProgressBar::SetValue(float value, bool animated) {
    currentDuration = 0;
    if (!animated) {
        isAnimating = false;
        start = target = currentValue = value;
        SetPosition(value);
        return;
    }
    target = value;
    isAnimating = true;
    // Starting from the shown value lets a new target take over mid-animation without a jump. The
    // duration is a distance in value units, not seconds.
    start = currentValue;
    duration = std::fabs(value - currentValue);
}

void UIAnimatedProgressBar::OnUpdate() {
    if (!isAnimating) {
        return;
    }
    const float width = std::fabs(Limit(currentRightIndex) - Limit(currentLeftIndex));
    // Also a distance: at speed 1 in a segment 200 wide, a change of 50 takes a quarter of a
    // second. The pace changes with the width when another segment is entered.
    currentDuration += static_cast<float>(Engine::Time::DeltaTime()) * width * speed;
    const float p = duration > 0 ? currentDuration / duration : 1.0f;
    currentValue = Easing::Lerp(start, target, p);
    // A segment of no width (or no speed) would never advance: the set ends where it is going.
    if (p >= 1 || width == 0 || speed <= 0) {
        currentValue = target;
        // Cleared before SetPosition raises events, so an animation started by a listener is not
        // cancelled.
        isAnimating = false;
    }
    SetPosition(currentValue);
}

void UIAnimatedProgressBar::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIAnimatedProgressBar>("UIAnimatedProgressBar")
        .Field("speed", &UIAnimatedProgressBar::speed)
        .Field("cumulativeLimits", std::function<void(UIAnimatedProgressBar&, const Engine::Json&)>(
                                       [](UIAnimatedProgressBar& bar, const Engine::Json& v) {
                                           std::vector<float> limits;
                                           Engine::FromJson(v, limits);
                                           // Both this field and repeatLast go through Initialize
                                           // with the other's current value, so maxIndex comes out
                                           // right in either order.
                                           bar.Initialize(std::move(limits), bar.repeatLast);
                                       }))
        .Field("repeatLast", std::function<void(UIAnimatedProgressBar&, const Engine::Json&)>(
                                 [](UIAnimatedProgressBar& bar, const Engine::Json& v) {
                                     bool repeat = false;
                                     Engine::FromJson(v, repeat);
                                     bar.Initialize(bar.cumulativeLimits, repeat);
                                 }))
        .Field("targetType", std::function<void(UIAnimatedProgressBar&, const Engine::Json&)>(
                                 [](UIAnimatedProgressBar& bar, const Engine::Json& v) {
                                     Engine::FromJson(v, bar.targetObject.targetType);
                                 }))
        .Reference("image", &UIAnimatedProgressBar::imageReference)
        .Reference("slider", &UIAnimatedProgressBar::sliderReference);
}

} // namespace Tolv::UISystem

#pragma once
// A bar driven through segments given by cumulative limits (experience thresholds, say): an image
// fill or a slider shows the position inside the current segment, values animate at `speed`
// whole segments per second of scaled time, and entering another segment is announced.
// Segment j runs from limit j - 1 to limit j, limit -1 being 0 for limits from an array.

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Tolv::UISystem {

struct UIAnimatedProgressBarTarget {
    enum class TargetType {
        NotSet = 0,
        Image = 1,
        Slider = 2,
    };
    Engine::Handle<Engine::Ui::Image> image;
    Engine::Handle<Engine::Ui::Slider> slider;
    TargetType targetType = TargetType::NotSet;
};

class UIAnimatedProgressBar : public Engine::Component {
public:
    enum class SourceType {
        Array = 0,
        Func = 1,
    };

    UIAnimatedProgressBarTarget targetObject;
    float speed = 1;
    SourceType sourceType = SourceType::Array;
    std::vector<float> cumulativeLimits;
    bool repeatLast = false;
    std::function<float(int)> getLimitFunc;
    int maxIndex = 0;
    int currentLeftIndex = 0;
    int currentRightIndex = 1;

    /// (leftIndex, rightIndex) of the segment the shown value entered.
    Engine::Event<int, int> OnLimitsChanged;
    /// (value within its segment, the segment's length).
    Engine::Event<float, float> OnValueChanged;

    UIAnimatedProgressBar() = default;
    UIAnimatedProgressBar(const UIAnimatedProgressBar& other);

    /// Limits from an array; with `repeatLast` the last step repeats without end (it needs two
    /// limits and a rising last step, otherwise the bar stops at the last limit).
    void Initialize(std::vector<float> limits, bool repeat);
    void Initialize(std::function<float(int)> limitOf, int count);

    /// The limit of an index; a bar never initialised throws std::logic_error.
    float Limit(int index) const;
    /// The position of `value` inside its segment; `leftLimit` receives the segment's left index.
    float FindPosition(float value, int& leftLimit) const;
    void SetPosition(float value);
    void SetValue(float value, bool animated);

    bool IsAnimating() const { return isAnimating; }
    float CurrentValue() const { return currentValue; }

    static void RegisterType();

    /// The target's image and slider as scene data ("image", "slider").
    Engine::Handle<Engine::Ui::Image> imageReference;
    Engine::Handle<Engine::Ui::Slider> sliderReference;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    bool RepeatsLast() const;
    void Show(float position);

    bool isAnimating = false;
    float start = 0;
    float target = 0;
    float currentValue = 0;
    float currentDuration = 0;
    float duration = 0;
    bool sourceSet = false;
};

} // namespace Tolv::UISystem

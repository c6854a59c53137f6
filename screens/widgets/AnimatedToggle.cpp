/*
 * Keeps an on/off state and shows it through a background colour and a sliding knob. Clicks and
 * code both go through SetValue, which stores the state, recolours the background and either
 * places the knob or starts the MoveKnob routine; only the click path then raises the change
 * event. The running routine is kept in cr so that a new value can stop it before starting
 * another.
 */
#include "screens/widgets/AnimatedToggle.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"

// The button, the click subscription and the routine are left out: they belong to the source
// object, and the copy obtains its own in OnCreated and SetValue.
AnimatedToggle::AnimatedToggle(const AnimatedToggle& other)
    : Component(other)
    , backgroundImage(other.backgroundImage)
    , onColor(other.onColor)
    , offColor(other.offColor)
    , toggleImage(other.toggleImage)
    , animationSpeed(other.animationSpeed)
    , onChange(other.onChange)
    , onChangeTargets(other.onChangeTargets)
    , isOn(other.isOn) {
}

void AnimatedToggle::OnCreated() {
    // Listener calls and their targets are loaded as two separate fields, so they are joined here
    // before a click can raise the event.
    onChange.calls.BindTargets(onChangeTargets);
    button = GetComponent<Engine::Ui::Button>();
    if (Engine::Ui::Button* own = button.Get()) {
        clickSubscription = own->onClick.listeners.Subscribe([this] { OnClicked(); });
    }
}

void AnimatedToggle::OnDestroyed() {
    // The subscribed lambda holds a plain this pointer, so the subscription is dropped before the
    // object goes away.
    clickSubscription = Engine::Subscription();
}

// Off rests at the margin from the left; on leaves the same margin at the right. For a background
// 120 wide and a knob 50 wide that is 5 and 120 - 50 - 5 = 65. If either rectangle is missing, on
// falls back to the margin as well. The sums fit a knob whose anchored x measures its left edge
// from the background's left.
float AnimatedToggle::KnobTarget(bool on) const {
    if (!on) {
        return Constants::KNOB_MARGIN;
    }
    const Engine::Ui::Image* background = backgroundImage.Get();
    const Engine::SceneObject* knob = toggleImage.Get();
    const Engine::RectTransform* backgroundRect =
        background != nullptr ? background->GetSceneObject().GetRectTransform() : nullptr;
    const Engine::RectTransform* knobRect = knob != nullptr ? knob->GetRectTransform() : nullptr;
    if (backgroundRect == nullptr || knobRect == nullptr) {
        return Constants::KNOB_MARGIN;
    }
    return backgroundRect->GetRect().width - knobRect->GetRect().width - Constants::KNOB_MARGIN;
}

float AnimatedToggle::KnobX() const {
    const Engine::SceneObject* knob = toggleImage.Get();
    const Engine::RectTransform* rect = knob != nullptr ? knob->GetRectTransform() : nullptr;
    return rect != nullptr ? rect->anchoredPosition.x : 0.0f;
}

void AnimatedToggle::SetKnobX(float x) {
    Engine::SceneObject* knob = toggleImage.Get();
    if (Engine::RectTransform* rect = knob != nullptr ? knob->GetRectTransform() : nullptr) {
        rect->anchoredPosition.x = x;
    }
}

void AnimatedToggle::SetValue(bool value) {
    isOn = value;
    // Two routines running together would both write the knob's x and pull it towards different
    // ends.
    if (cr.IsRunning()) {
        StopRoutine(cr);
    }
    cr = {};
    if (Engine::Ui::Image* background = backgroundImage.Get()) {
        background->color = isOn ? onColor : offColor;
    }
    const float target = KnobTarget(isOn);
    // This covers both a switch that is not live and a speed that could never reach the target.
    if (!IsLive() || animationSpeed <= 0.0f) {
        SetKnobX(target);
        return;
    }
    cr = StartRoutine(MoveKnob(target));
}

// Starts from wherever the knob is now, so a flip in mid-slide turns round without a jump.
Engine::Routine AnimatedToggle::MoveKnob(float target) {
    float x = KnobX();
    const float dir = target - x >= 0.0f ? 1.0f : -1.0f;
    // Exact comparison works because the last step assigns target itself. At speed 500 and frames
    // of 0.016 s a step is 8; over a distance of 60, seven steps cover 56 and the eighth lands on
    // the target.
    while (x != target) {
        co_await Engine::NextFrame{};
        const float step = animationSpeed * static_cast<float>(Engine::Time::DeltaTime());
        const float left = std::abs(target - x);
        x = step >= left ? target : x + dir * step;
        SetKnobX(x);
    }
}

void AnimatedToggle::OnClicked() {
    // The state changes first, so a listener that asks IsOn gets the value it is passed.
    SetValue(!isOn);
    onChange.Invoke(isOn);
}

// The state itself has no field, so a switch built from data starts off until SetValue is called.
// Colours and listener calls need reader functions because their JSON is parsed by their own
// types.
void AnimatedToggle::RegisterType() {
    using Read = std::function<void(AnimatedToggle&, const Engine::Json&)>;
    Engine::ComponentRegistry::Instance()
        .Register<AnimatedToggle>("AnimatedToggle")
        .Reference("backgroundImage", &AnimatedToggle::backgroundImage)
        .Field("onColor", Read([](AnimatedToggle& t, const Engine::Json& v) {
                   t.onColor = Engine::Ui::Graphic::ReadColor(v);
               }))
        .Field("offColor", Read([](AnimatedToggle& t, const Engine::Json& v) {
                   t.offColor = Engine::Ui::Graphic::ReadColor(v);
               }))
        .Reference("toggleImage", &AnimatedToggle::toggleImage)
        .Field("animationSpeed", &AnimatedToggle::animationSpeed)
        .Field("onChange",
               Read([](AnimatedToggle& t, const Engine::Json& v) { t.onChange.calls.ReadJson(v); }))
        .Reference("onChangeTargets", &AnimatedToggle::onChangeTargets);
}

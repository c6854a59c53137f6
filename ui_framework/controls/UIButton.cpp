/*
 * Runs the scale animation of a pressed element and sends the release feedback. Pointer down and
 * up each stop the running routine and start ScaleTo through StartScale, so a single routine at a
 * time writes the target's scale. The release then asks UIButtonFeedback for the sound player and
 * event sender, which work even when there is no target to scale.
 */
#include "ui_framework/controls/UIButton.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui_framework/controls/UIButtonFeedback.h"
#include "ui_framework/easing/Easing.h"

namespace Tolv::UISystem {

void UIButton::OnCreated() {
    if (!target) {
        target = &GetSceneObject();
    }
}

// Restores full size, since a button disabled in mid-animation could otherwise come back squeezed.
void UIButton::OnEnabled() {
    if (Engine::Transform* transform = TargetTransform()) {
        transform->SetLocalScale({1, 1, 1});
    }
}

Engine::Transform* UIButton::TargetTransform() const {
    Engine::SceneObject* object = target.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void UIButton::OnPointerDown(Engine::Ui::PointerEventData&) {
    StopRoutine(animation);
    isDown = true;
    StartScale({1, 1, 1}, downScale, downTime, downEasing);
}

void UIButton::OnPointerUp(Engine::Ui::PointerEventData&) {
    StopRoutine(animation);
    if (!isDown) {
        return;
    }
    StartScale(downScale, {1, 1, 1}, upTime, upEasing);
    IButtonSoundPlayer& sound = UIButtonFeedback::Sound();
    if (sound.IsReady()) {
        sound.PlayStandartEffect(effectType, 1, 1);
    }
    IFtueEventSender& ftue = UIButtonFeedback::Ftue();
    if (sendFtueEvent && ftue.GetSessionIndex() == 1) {
        ftue.SendFTUEEvent(FtueEventName() + Constants::CLICKED_SUFFIX);
    }
}

std::string UIButton::FtueEventName() const {
    std::string name;
    if (const auto* button = GetComponent<Engine::Ui::Button>()) {
        name = button->onClick.GetPersistentMethodName(0);
    }
    // A first listener method OnBuy gives "OnBuy", reported as "OnBuy_clicked"; the generic
    // "select" would not tell buttons apart.
    if (name.empty() || name == Constants::SELECT_METHOD) {
        name = GetSceneObject().Name();
    }
    return name;
}

void UIButton::StartScale(Engine::Vector3 from, Engine::Vector3 to, float duration,
                          DataModel::EaseType ease) {
    if (!IsLive()) {
        return;
    }
    animation = StartRoutine(ScaleTo(from, to, duration, ease));
}

Engine::Routine UIButton::ScaleTo(Engine::Vector3 from, Engine::Vector3 to, float duration,
                                  DataModel::EaseType ease) {
    Engine::Transform* transform = TargetTransform();
    if (transform == nullptr) {
        co_return;
    }
    // Starts from the given scale, not the current one, so a quick release jumps to downScale
    // first.
    transform->SetLocalScale(from);
    float time = 0;
    // A duration of zero or less skips the loop, and with it the division, and goes straight to
    // the end scale.
    while (time < duration) {
        // An elastic ease can pass 1: from 0.9 to 1, e = 1.1 gives 1.01, a brief overshoot.
        const float e = Easing::Ease(ease, 0, 1, time / duration);
        transform->SetLocalScale(
            {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, 1.0f});
        time += static_cast<float>(Engine::Time::DeltaTime());
        co_await Engine::NextFrame{};
    }
    // The loop ends without drawing full progress, so the exact end is set here.
    transform->SetLocalScale(to);
    animation = {};
}

void UIButton::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIButton>("UIButton")
        .Reference("target", &UIButton::target)
        .Field("downScale", &UIButton::downScale)
        .Field("downTime", &UIButton::downTime)
        .Field("downEasing", &UIButton::downEasing)
        .Field("upTime", &UIButton::upTime)
        .Field("upEasing", &UIButton::upEasing)
        .Field("effectType", &UIButton::effectType)
        .Field("sendFtueEvent", &UIButton::sendFtueEvent);
}

} // namespace Tolv::UISystem

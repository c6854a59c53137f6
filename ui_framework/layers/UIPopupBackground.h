#pragma once
// The one background under the top-most popup that wants it: a full-screen button that catches
// clicks, running the pending action (closing that popup) at most once per show.

#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Tolv::UISystem {

class UIPopupBackground : public Engine::Component {
public:
    using Action = std::function<void()>;

    Engine::Handle<Engine::Ui::Button> button;

    UIPopupBackground() = default;
    // A copy takes the scene data only: its own click subscription is made when it is created.
    UIPopupBackground(const UIPopupBackground& other) : Component(other), button(other.button) {}

    /// Stores the click action (none: clicks do nothing) and activates the background.
    virtual void Show(Action onBackgroundClicked);
    /// Clears the action and deactivates the background.
    virtual void Hide();
    bool HasPendingAction() const { return static_cast<bool>(onBackgroundClicked); }
    /// What a click on the button does: takes the pending action, clears it, runs it.
    void Click();

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnDestroyed() override { clickSubscription.Reset(); }

    Action onBackgroundClicked;

private:
    Engine::Subscription clickSubscription;
};

/// A background that fades its canvas group in and out at `fadeSpeed` alpha per second of
/// unscaled time (a full fade takes 0.2 seconds at the default 5), deactivating once faded out.
class UIDarkPopupBackground : public UIPopupBackground {
public:
    float fadeSpeed = 5.0f;

    UIDarkPopupBackground() = default;
    UIDarkPopupBackground(const UIDarkPopupBackground& other)
        : UIPopupBackground(other)
        , fadeSpeed(other.fadeSpeed) {}

    void Show(Action action) override;
    void Hide() override;
    bool IsFading() const { return fade.IsRunning(); }

    static void RegisterType();

private:
    void StartFade(float target, std::function<void()> onComplete);
    Engine::Routine Fade(float target, std::function<void()> onComplete);

    Engine::RoutineHandle fade;
};

} // namespace Tolv::UISystem

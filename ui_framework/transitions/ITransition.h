#pragma once
// An appear or disappear animation of a frame, placed on the frame's object or below it. A
// transition reports its completion once, unless it is cancelled first: then it never reports.

#include <functional>

namespace Tolv::UISystem {

class ITransition {
public:
    using Completion = std::function<void()>;

    virtual ~ITransition() = default;
    /// True keeps the frame's controller from collecting it; the frame registers it itself.
    virtual bool ManualRegistration() const = 0;
    virtual void OnRegistered() = 0;
    virtual void AnimateAppear(Completion onComplete) = 0;
    virtual void AnimateDisappear(Completion onComplete) = 0;
    virtual void CancelTransition() = 0;
    virtual void OnUnregistered() = 0;
};

} // namespace Tolv::UISystem

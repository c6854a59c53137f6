#pragma once
// Plays all of a frame's transitions at once: the frame's controls take no input meanwhile, and
// the completion runs when the last transition has reported (at once when there is none). A new
// appear or disappear cancels what is left of the previous one, whose completion then never runs.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "ui_framework/transitions/ITransition.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Tolv::UISystem {

class TransitionController {
public:
    /// Takes the canvas group of `frameObject` and registers every transition on it and below it
    /// (inactive ones included, in hierarchy order) that does not ask for manual registration.
    explicit TransitionController(Engine::SceneObject& frameObject);

    void RegisterTransition(ITransition& transition);
    void UnregisterTransition(ITransition& transition);
    void AnimateAppear(ITransition::Completion onComplete);
    void AnimateDisappear(ITransition::Completion onComplete);
    void ClearActiveTransitions();

    const std::vector<ITransition*>& Transitions() const { return transitions; }
    const std::vector<ITransition*>& ActiveTransitions() const { return activeTransitions; }

private:
    void Animate(bool appear, ITransition::Completion onComplete);
    void SetInteractable(bool value);

    Engine::Handle<Engine::Ui::CanvasGroup> canvasGroup;
    std::vector<ITransition*> transitions;
    std::vector<ITransition*> activeTransitions;
    // The token of the run under way; completions of an earlier run hold another one.
    std::shared_ptr<int> current;
};

} // namespace Tolv::UISystem

/*
 * Runs a frame's transitions as one group. Animate cancels the previous run, copies the registered
 * transitions into the active list and starts them; each report removes its transition from that
 * list, and the report that empties it restores input and calls the completion. The token in
 * `current` ties reports to their run.
 */
#include "ui_framework/transitions/TransitionController.h"

#include <algorithm>
#include <memory>

#include "engine/scene/SceneObject.h"

namespace Tolv::UISystem {

TransitionController::TransitionController(Engine::SceneObject& frameObject)
    : canvasGroup(frameObject.GetComponent<Engine::Ui::CanvasGroup>()) {
    for (ITransition* transition : frameObject.GetComponentsBelow<ITransition>(true)) {
        if (!transition->ManualRegistration()) {
            RegisterTransition(*transition);
        }
    }
}

void TransitionController::RegisterTransition(ITransition& transition) {
    transitions.push_back(&transition);
    transition.OnRegistered();
}

void TransitionController::UnregisterTransition(ITransition& transition) {
    std::erase(transitions, &transition);
    std::erase(activeTransitions, &transition);
    transition.OnUnregistered();
}

void TransitionController::AnimateAppear(ITransition::Completion onComplete) {
    Animate(true, std::move(onComplete));
}

void TransitionController::AnimateDisappear(ITransition::Completion onComplete) {
    Animate(false, std::move(onComplete));
}

void TransitionController::ClearActiveTransitions() {
    // The list is moved out and the token dropped before any cancel call, so a transition that
    // reports while being cancelled changes nothing.
    const std::vector<ITransition*> cancelled = std::move(activeTransitions);
    activeTransitions.clear();
    current.reset();
    for (ITransition* transition : cancelled) {
        transition->CancelTransition();
    }
}

void TransitionController::SetInteractable(bool value) {
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = value;
    }
}

void TransitionController::Animate(bool appear, ITransition::Completion onComplete) {
    SetInteractable(false);
    ClearActiveTransitions();
    if (transitions.empty()) {
        SetInteractable(true);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // The whole list is active before the first start. With A and B, an A that reports at once
    // leaves B in the list, so the run does not end early.
    activeTransitions = transitions;
    // Each run gets its own token: a completion of a run that a later call replaced finds its
    // token stale and does nothing, even if a transition reported after being cancelled.
    auto run = std::make_shared<int>(0);
    current = run;
    auto shared = std::make_shared<ITransition::Completion>(std::move(onComplete));
    // Iterates over a copy, because a completion may register or unregister transitions.
    const std::vector<ITransition*> started = transitions;
    for (ITransition* transition : started) {
        auto finished = [this, transition, run, shared] {
            // Compares token addresses; the captured `run` keeps its token alive, so no later run
            // can get the same address.
            if (current != run) {
                return;
            }
            const auto found =
                std::find(activeTransitions.begin(), activeTransitions.end(), transition);
            // A second report from the same transition ends here.
            if (found == activeTransitions.end()) {
                return;
            }
            activeTransitions.erase(found);
            if (activeTransitions.empty()) {
                // Comes before the completion, which may start another run that turns input off
                // again.
                SetInteractable(true);
                if (*shared) {
                    (*shared)();
                }
            }
        };
        if (appear) {
            transition->AnimateAppear(finished);
        } else {
            transition->AnimateDisappear(finished);
        }
        if (current != run) {
            return; // a completion started another appear or disappear
        }
    }
}

} // namespace Tolv::UISystem

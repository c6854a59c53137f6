/*
 * Implements what each tutorial step component does when its step is entered and, where something
 * must be undone, when it is left. Enter applies the effect through a UI module, a service or the
 * component's own transform; Exit looks the module up again instead of keeping a pointer. A
 * missing module or service makes the step do nothing. Work that outlasts Enter, the fade and the
 * delayed move, reaches its objects through handles that are checked at each use.
 */
#include "screens/tutorial/TutorialSteps.h"

#include <algorithm>

#include "app/services/GameServices.h"
#include "engine/core/Time.h"
#include "engine/display/Display.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/services/GameplayServices.h"
#include "screens/modules/HighlightModule.h"
#include "screens/modules/InputBlockerUIModule.h"
#include "screens/tutorial/TutorialService.h"
#include "ui_framework/manager/UIManager.h"

using Tolv::UISystem::UIManager;

// The flag is set only once the module has been found and asked, which is what Exit relies on.
void BlockInput::Enter(const std::string& /*id*/) {
    if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) {
        blocker->SetInputBlocked(true);
        blocking = true;
    }
}

void BlockInput::Exit() {
    // Only a block this step asked for is released, so a step that could not block never frees
    // someone else's block.
    if (!blocking) {
        return;
    }
    // Cleared before the release, so a second Exit without a new Enter releases nothing.
    blocking = false;
    if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) {
        blocker->SetInputBlocked(false);
    }
}

// Completion is recorded on entering, not on leaving. The cast gives null when another
// implementation of the tutorial service is installed, and then nothing is recorded.
void CompleteTutorialFlow::Enter(const std::string& /*id*/) {
    if (auto* tutorial = dynamic_cast<TutorialService*>(&GameServices::Tutorial())) {
        tutorial->SetFlowCompleted(flowId);
    }
}

void FadeInTutorialStep::Enter(const std::string& /*id*/) {
    // Hidden and untouchable right away, because Fade may first wait out its delay and the group
    // would otherwise show in the meantime.
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
    }
    StartRoutine(Fade());
}

// The group is fetched from its handle again after each wait, as it may be gone by the time the
// routine resumes.
Engine::Routine FadeInTutorialStep::Fade() {
    if (delay > 0) {
        co_await Engine::WaitForSeconds{delay};
    }
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
    }
    float t = 0;
    // With a duration of 0.25 and frames of 0.1 s, alpha goes 0, 0.4, 0.8 and then the loop ends
    // at t = 0.3. A duration of 0 or less skips the loop, so the division never sees zero.
    while (t < duration) {
        if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
            group->alpha = t / duration;
        }
        co_await Engine::NextFrame{};
        t += static_cast<float>(Engine::Time::DeltaTime());
    }
    // The loop only writes values below 1, so the full alpha is set here, together with the
    // touches.
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = true;
        group->alpha = 1;
    }
}

void HighlightBoard::Enter(const std::string& /*id*/) {
    HighlightModule* module = UIManager::GetModule<HighlightModule>();
    if (module == nullptr) {
        return;
    }
    // The previous board highlight is removed before a new one is set, so the two do not add up.
    // With both lists empty the current highlight is left alone.
    if (!pieceIds.empty()) {
        module->RemoveBoardHighlight();
        module->HighlightPieces(pieceIds, useSortingOrders);
    } else if (!tilePositions.empty()) {
        module->RemoveBoardHighlight();
        module->HighlightTiles(tilePositions);
    }
}

void HighlightBoard::Exit() {
    if (HighlightModule* module = UIManager::GetModule<HighlightModule>()) {
        module->RemoveBoardHighlight();
    }
}

void HighlightUI::Enter(const std::string& /*id*/) {
    if (HighlightModule* module = UIManager::GetModule<HighlightModule>()) {
        for (const Data& element : objects) {
            module->AddHighlight(element.id, element.raycast, true);
        }
    }
}

// Removes by the same ids that Enter added, so the list must not change while the step is shown.
void HighlightUI::Exit() {
    if (HighlightModule* module = UIManager::GetModule<HighlightModule>()) {
        for (const Data& element : objects) {
            module->RemoveHighlight(element.id);
        }
    }
}

// Screens narrower than 9:16 get a larger scale, wider ones keep the base. For 1080x1920 the
// result is 0.125 * 6.32 = 0.79; for 1080x2400 the aspect is 0.45, the factor 1.25, and the result
// 0.9875.
Engine::Vector3 ResizeForWorld::ScaleFor(float screenWidth, float screenHeight) {
    constexpr float PORTRAIT_ASPECT = 0.5625f;
    constexpr float WORLD_SIZE = 6.32f;
    constexpr float UNIT = 0.125f;
    // A height of zero falls back to the reference aspect, which gives the base scale.
    const float aspect = screenHeight > 0 ? screenWidth / screenHeight : PORTRAIT_ASPECT;
    const float s = std::max(PORTRAIT_ASPECT / aspect * WORLD_SIZE, WORLD_SIZE);
    return {UNIT * s, UNIT * s, 0};
}

void ResizeForWorld::Enter(const std::string& /*id*/) {
    GetTransform().SetLocalScale(ScaleFor(static_cast<float>(Engine::Display::ScreenWidth()),
                                          static_cast<float>(Engine::Display::ScreenHeight())));
}

void SetWorldPosition::Enter(const std::string& /*id*/) {
    auto* mainLoop = GameplayServices::MainLoop();
    // Without a main loop there is nothing to delay the call, so the move happens at once,
    // whatever the delay.
    if (frameDelay <= 0 || mainLoop == nullptr) {
        GetTransform().SetPosition(worldPosition);
        return;
    }
    // The step may be gone by then: the call finds its object through a handle.
    const Engine::Handle<Engine::Component> self(this);
    // Copied by value so that the callback does not read the component's fields later.
    const Engine::Vector3 target = worldPosition;
    mainLoop->DelayedCallByFrame(static_cast<float>(frameDelay), [self, target]() {
        if (Engine::Component* step = self.Get()) {
            step->GetTransform().SetPosition(target);
        }
    });
}

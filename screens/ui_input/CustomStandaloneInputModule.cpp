/*
 * Decides which of the current touches are passed on to the standard module's processing.
 * ProcessTouchEvents first works out how many touches from the front of the list may act, then
 * walks the list and also lets through releases of pointers the module already tracks. The data
 * names registered at the end set both the inherited settings and this type's own switches.
 */
#include "screens/ui_input/CustomStandaloneInputModule.h"

#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

// A cancelled touch ends just as a lifted one does; ignoring it would leave its press held.
bool IsRelease(const Engine::Touch& touch) {
    return touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled;
}

} // namespace

bool CustomStandaloneInputModule::ProcessTouchEvents() {
    const auto touches = Engine::Input::Instance().Touches();
    if (touches.empty()) {
        return false;
    }
    // With allowMultiTouch off the limit is already one, and the check below cannot change it.
    std::size_t kept = allowMultiTouch ? touches.size() : 1;
    // One finger over the UI is enough to limit the whole frame. With three touches and only the
    // second over the UI, kept becomes 1: the first acts, the others pass only as releases of
    // known pointers.
    if (disableMultiTouch && touches.size() > 1) {
        // Each touch is asked by its own pointer (its finger id).
        for (const Engine::Touch& touch : touches) {
            if (IsPointerOverGameObject(touch.fingerId)) {
                kept = 1;
                break;
            }
        }
    }
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Engine::Touch& touch = touches[i];
        // Indirect touches are not processed, yet they keep their place in the list and count
        // towards its size.
        if (touch.type == Engine::TouchType::Indirect) {
            continue;
        }
        const bool heldPointerLetGo = IsRelease(touch) && GetPointerData(touch.fingerId) != nullptr;
        if (i < kept || heldPointerLetGo) {
            ProcessTouch(touch);
        }
    }
    // True means that touches were present, even if each one was skipped.
    return true;
}

void CustomStandaloneInputModule::RegisterType() {
    // The standard module's settings are named through this type, so the scene data can set them.
    Engine::ComponentRegistry::Instance()
        .Register<CustomStandaloneInputModule>("CustomStandaloneInputModule")
        .Field<std::string>("horizontalAxis", &CustomStandaloneInputModule::horizontalAxis)
        .Field<std::string>("verticalAxis", &CustomStandaloneInputModule::verticalAxis)
        .Field<std::string>("submitButton", &CustomStandaloneInputModule::submitButton)
        .Field<std::string>("cancelButton", &CustomStandaloneInputModule::cancelButton)
        .Field<float>("inputActionsPerSecond", &CustomStandaloneInputModule::inputActionsPerSecond)
        .Field<float>("repeatDelay", &CustomStandaloneInputModule::repeatDelay)
        .Field("forceModuleActive", &CustomStandaloneInputModule::forceModuleActive)
        .Field("allowActivationOnMobileDevice", &CustomStandaloneInputModule::forceModuleActive)
        .Field("disableMultiTouch", &CustomStandaloneInputModule::disableMultiTouch);
}

/*
 * Forwards listener and routine requests to a MainLoopController that the constructor puts on a
 * scene object of its own. Listener calls and KillCoroutine go through WithController, which looks
 * the controller up afresh each time and drops the request when it is gone. The delayed calls
 * build one of the controller's routines and start it through AttachCoroutine, so they rest on the
 * same check.
 */
#include "framework/main_loop/MainLoopService.h"

#include "framework/debug/Dbg.h"

#include "engine/scene/SceneObject.h"

namespace Tolv::Framework::Services::MainLoop {

MainLoopService::MainLoopService() {
    Utils::Dbg::Log("Initialization of Main Loop Service");
    Engine::SceneObject* object = Engine::SceneObject::Create("MainLoopService");
    // The handle, unlike the raw pointer it is set from, reads as null once the component is gone;
    // every later call relies on that.
    mainLoopController = &object->AddComponent<MainLoopController>();
    object->KeepAcrossSceneLoads();
}

void MainLoopService::AddPauseListener(StateAction pauseAction) {
    // Capturing by reference is enough because WithController runs the lambda before it returns;
    // with no controller the listener is simply dropped with the parameter.
    WithController([&](MainLoopController& c) { c.AddPauseListener(std::move(pauseAction)); });
}

void MainLoopService::RemovePauseListener(const StateAction& pauseAction) {
    WithController([&](MainLoopController& c) { c.RemovePauseListener(pauseAction); });
}

void MainLoopService::AddFocusListener(StateAction focusAction) {
    WithController([&](MainLoopController& c) { c.AddFocusListener(std::move(focusAction)); });
}

void MainLoopService::RemoveFocusListener(const StateAction& focusAction) {
    WithController([&](MainLoopController& c) { c.RemoveFocusListener(focusAction); });
}

void MainLoopService::AddUpdateListener(Action updateAction) {
    WithController([&](MainLoopController& c) { c.AddUpdateListener(std::move(updateAction)); });
}

void MainLoopService::RemoveUpdateListener(const Action& updateAction) {
    WithController([&](MainLoopController& c) { c.RemoveUpdateListener(updateAction); });
}

void MainLoopService::AddFixedUpdateListener(Action updateAction) {
    WithController(
        [&](MainLoopController& c) { c.AddFixedUpdateListener(std::move(updateAction)); });
}

void MainLoopService::RemoveFixedUpdateListener(const Action& updateAction) {
    WithController([&](MainLoopController& c) { c.RemoveFixedUpdateListener(updateAction); });
}

void MainLoopService::AddApplicationQuitListener(Action quitAction) {
    WithController(
        [&](MainLoopController& c) { c.AddApplicationQuitListener(std::move(quitAction)); });
}

void MainLoopService::RemoveApplicationQuitListener(const Action& quitAction) {
    WithController([&](MainLoopController& c) { c.RemoveApplicationQuitListener(quitAction); });
}

Engine::RoutineHandle MainLoopService::AttachCoroutine(Engine::Routine enumerator) {
    if (auto* c = Controller()) {
        return c->StartRoutine(std::move(enumerator));
    }
    // An empty handle is the caller's only sign that nothing was started.
    return {};
}

void MainLoopService::KillCoroutine(const Engine::RoutineHandle& handle) {
    WithController([&](MainLoopController& c) { c.StopRoutine(handle); });
}

void MainLoopService::DelayedCall(float val, std::function<void()> action) {
    // The handle is not passed on, so the caller has nothing to give KillCoroutine; a delay that
    // may need cancelling has to be started through AttachCoroutine.
    AttachCoroutine(MainLoopController::DelayedCallRoutine(val, std::move(action)));
}

void MainLoopService::DelayedCallByFrame(float val, std::function<void()> action) {
    AttachCoroutine(MainLoopController::DelayedCallByFrameRoutine(val, std::move(action)));
}

} // namespace Tolv::Framework::Services::MainLoop

#include "framework/main_loop/MainLoopService.h"

#include "framework/debug/Dbg.h"

#include "engine/scene/SceneObject.h"

namespace Tolv::Framework::Services::MainLoop {

MainLoopService::MainLoopService() {
    Utils::Dbg::Log("Initialization of Main Loop Service");
    Engine::SceneObject* object = Engine::SceneObject::Create("MainLoopService");
    mainLoopController = &object->AddComponent<MainLoopController>();
    object->KeepAcrossSceneLoads();
}

void MainLoopService::AddPauseListener(StateAction pauseAction) {
    if (auto* c = Controller()) {
        c->AddPauseListener(std::move(pauseAction));
    }
}

void MainLoopService::RemovePauseListener(const StateAction& pauseAction) {
    if (auto* c = Controller()) {
        c->RemovePauseListener(pauseAction);
    }
}

void MainLoopService::AddFocusListener(StateAction focusAction) {
    if (auto* c = Controller()) {
        c->AddFocusListener(std::move(focusAction));
    }
}

void MainLoopService::RemoveFocusListener(const StateAction& focusAction) {
    if (auto* c = Controller()) {
        c->RemoveFocusListener(focusAction);
    }
}

void MainLoopService::AddUpdateListener(Action updateAction) {
    if (auto* c = Controller()) {
        c->AddUpdateListener(std::move(updateAction));
    }
}

void MainLoopService::RemoveUpdateListener(const Action& updateAction) {
    if (auto* c = Controller()) {
        c->RemoveUpdateListener(updateAction);
    }
}

void MainLoopService::AddFixedUpdateListener(Action updateAction) {
    if (auto* c = Controller()) {
        c->AddFixedUpdateListener(std::move(updateAction));
    }
}

void MainLoopService::RemoveFixedUpdateListener(const Action& updateAction) {
    if (auto* c = Controller()) {
        c->RemoveFixedUpdateListener(updateAction);
    }
}

void MainLoopService::AddApplicationQuitListener(Action quitAction) {
    if (auto* c = Controller()) {
        c->AddApplicationQuitListener(std::move(quitAction));
    }
}

void MainLoopService::RemoveApplicationQuitListener(const Action& quitAction) {
    if (auto* c = Controller()) {
        c->RemoveApplicationQuitListener(quitAction);
    }
}

Engine::RoutineHandle MainLoopService::AttachCoroutine(Engine::Routine enumerator) {
    if (auto* c = Controller()) {
        return c->StartRoutine(std::move(enumerator));
    }
    return {};
}

void MainLoopService::KillCoroutine(const Engine::RoutineHandle& handle) {
    if (auto* c = Controller()) {
        c->StopRoutine(handle);
    }
}

void MainLoopService::DelayedCall(float val, std::function<void()> action) {
    AttachCoroutine(MainLoopController::DelayedCallRoutine(val, std::move(action)));
}

void MainLoopService::DelayedCallByFrame(float val, std::function<void()> action) {
    AttachCoroutine(MainLoopController::DelayedCallByFrameRoutine(val, std::move(action)));
}

} // namespace Tolv::Framework::Services::MainLoop

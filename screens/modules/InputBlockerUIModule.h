#pragma once
// Blocks every touch with a full-screen object while more blocks than unblocks were asked for.
// The count is not clamped: after two unblocks without blocks, three blocks are needed before
// touches are blocked again. The action queue's block and unblock actions and the tutorial's
// blocking steps go through it.

#include "app/action_queue/Actions.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "ui_framework/manager/UIModule.h"

class InputBlockerUIModule final : public Tolv::UISystem::UIModule, public IInputBlocker {
public:
    /// Set in the scene data: covers the screen and swallows touches while active.
    Engine::Handle<Engine::SceneObject> inputBlocker;

    InputBlockerUIModule() = default;
    InputBlockerUIModule(const InputBlockerUIModule& other)
        : UIModule(other)
        , IInputBlocker()
        , inputBlocker(other.inputBlocker) {}

    void Initialize() override {}
    void Destroy() override {}

    void SetInputBlocked(bool block) override;
    bool IsBlocked() const { return inputBlock > 0; }
    int BlockCount() const { return inputBlock; }

    static void RegisterType();

private:
    int inputBlock = 0;
};

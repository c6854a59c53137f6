#pragma once
// The actions of the queue whose parts exist: touch blocking, callbacks and waits.

#include <cstdint>
#include <functional>
#include <string>

#include "app/action_queue/AbstractAction.h"
#include "engine/math/Vector3.h"
#include "gameplay/services/ITimeService.h"

/// What blocks and unblocks touches: counted, so touches stay blocked while more blocks than
/// unblocks were asked for. The screens' input blocker implements it.
class IInputBlocker {
public:
    virtual ~IInputBlocker() = default;
    virtual void SetInputBlocked(bool blocked) = 0;
};

class BlockInputAction final : public AbstractAction {
public:
    explicit BlockInputAction(IInputBlocker& blocker) : inputBlocker(blocker) {}
    void Start() override {
        inputBlocker.SetInputBlocked(true);
        CompleteAction();
    }

private:
    IInputBlocker& inputBlocker;
};

class UnblockInputAction final : public AbstractAction {
public:
    explicit UnblockInputAction(IInputBlocker& blocker) : inputBlocker(blocker) {}
    void Start() override {
        inputBlocker.SetInputBlocked(false);
        CompleteAction();
    }

private:
    IInputBlocker& inputBlocker;
};

/// Completes when its function returns true, asked once per update.
class CallbackAction final : public AbstractAction {
public:
    explicit CallbackAction(std::function<bool()> update) : updateAction(std::move(update)) {}
    void Update() override {
        if (!updateAction || updateAction()) {
            CompleteAction();
        }
    }

private:
    std::function<bool()> updateAction;
};

/// Completes after that many scaled seconds of updates.
class WaitForSecondsAction final : public AbstractAction {
public:
    /// The time service is taken from gameplay's services at Create when none is given.
    explicit WaitForSecondsAction(float waitSeconds, ITimeService* time = nullptr)
        : seconds(waitSeconds)
        , timeService(time) {}
    void Create() override;
    void Update() override {
        seconds -= timeService != nullptr ? timeService->DeltaTime() : 0.0F;
        if (seconds <= 0) {
            CompleteAction();
        }
    }

private:
    float seconds;
    ITimeService* timeService;
};

class VFXService;

/// Plays a visual effect and completes when it has ended.
class PlayVFXAction final : public AbstractAction {
public:
    PlayVFXAction(VFXService& vfxService, std::string resourcePath, Engine::Vector3 at)
        : service(vfxService)
        , path(std::move(resourcePath))
        , position(at) {}
    void Start() override;
    void Update() override;

private:
    VFXService& service;
    std::string path;
    Engine::Vector3 position;
    std::int32_t id = -1;
};

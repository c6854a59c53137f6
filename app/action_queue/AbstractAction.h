#pragma once

#include "engine/core/Event.h"

/// A presentation step of an action queue: created when pushed, started when it reaches the head
/// of a running queue, updated once per frame while it runs, ended right after it completes.
class AbstractAction {
public:
    virtual ~AbstractAction() = default;

    virtual void Create() {}
    virtual void Start() {}
    virtual void End() {}
    virtual void Update() {}

    bool IsCompleted() const { return isCompleted; }
    /// Raised once, with the action, when it completes.
    Engine::Event<AbstractAction&> Completed;

protected:
    /// Marks the action completed and raises Completed. The queue may let go of the action while
    /// the event runs, so nothing of the action may be touched after this call.
    void CompleteAction() {
        isCompleted = true;
        Completed.Invoke(*this);
    }

private:
    bool isCompleted = false;
};

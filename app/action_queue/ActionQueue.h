#pragma once

#include <deque>
#include <memory>

#include "app/action_queue/AbstractAction.h"

enum class ActionQueueStatus { Running = 0, Paused = 1 };

/// Actions run one after another, first in first out. Pausing stops updates and keeps waiting
/// actions from starting; running again starts the next one at the next push or completion.
class ActionQueue {
public:
    void Push(std::shared_ptr<AbstractAction> action);
    void Update();

    ActionQueueStatus Status = ActionQueueStatus::Running;
    bool HasAction() const { return !actions.empty() || currentAction != nullptr; }
    const AbstractAction* CurrentAction() const { return currentAction.get(); }
    std::size_t WaitingCount() const { return actions.size(); }

private:
    void Enqueue();
    void OnActionCompleted(AbstractAction& sender);

    std::deque<std::shared_ptr<AbstractAction>> actions;
    std::shared_ptr<AbstractAction> currentAction;
};

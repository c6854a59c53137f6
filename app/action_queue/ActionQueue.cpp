/*
 * Runs queued actions one at a time: Push subscribes to completion and Enqueue starts the head
 * when nothing is current. Each completion ends that action and calls Enqueue again, so actions
 * that complete inside Start follow one another within a single call.
 */
#include "app/action_queue/ActionQueue.h"

void ActionQueue::Push(std::shared_ptr<AbstractAction> action) {
    if (!action) {
        return;
    }
    action->Completed.Add([this](AbstractAction& sender) { OnActionCompleted(sender); });
    actions.push_back(action);
    action->Create();
    Enqueue();
}

void ActionQueue::Enqueue() {
    if (currentAction != nullptr || actions.empty() || Status != ActionQueueStatus::Running) {
        return;
    }
    currentAction = actions.front();
    actions.pop_front();
    // Kept alive for the call: an action that completes inside Start is let go by the handler.
    const std::shared_ptr<AbstractAction> starting = currentAction;
    starting->Start();
}

void ActionQueue::OnActionCompleted(AbstractAction& sender) {
    if (currentAction.get() != &sender) {
        return;
    }
    // The move empties currentAction, which Enqueue needs to start the next action, while the
    // local pointer keeps this one alive through End.
    const std::shared_ptr<AbstractAction> finished = std::move(currentAction);
    finished->End();
    Enqueue();
}

void ActionQueue::Update() {
    if (Status != ActionQueueStatus::Running || currentAction == nullptr) {
        return;
    }
    const std::shared_ptr<AbstractAction> running = currentAction;
    running->Update();
}

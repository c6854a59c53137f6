/*
 * Updates the named queues in key order, as std::map iterates sorted.
 */
#include "app/action_queue/ActionQueueService.h"

void ActionQueueService::Update() {
    for (auto& [name, queue] : queues) {
        queue.Update();
    }
}

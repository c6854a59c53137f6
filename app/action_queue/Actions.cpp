#include "app/action_queue/Actions.h"

#include "gameplay/services/GameplayServices.h"

void WaitForSecondsAction::Create() {
    if (timeService == nullptr) {
        timeService = &GameplayServices::Time();
    }
}

/*
 * Fills in the wait's clock at Create if none was given, and polls a started effect by its id
 * until it ends.
 */
#include "app/action_queue/Actions.h"

#include "app/effects/VFXService.h"
#include "gameplay/services/GameplayServices.h"

void WaitForSecondsAction::Create() {
    if (timeService == nullptr) {
        timeService = &GameplayServices::Time();
    }
}

void PlayVFXAction::Start() {
    id = service.Play(path, position);
}

void PlayVFXAction::Update() {
    if (service.IsCompleted(id)) {
        CompleteAction();
    }
}

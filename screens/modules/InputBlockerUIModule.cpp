/*
 * Adds one per block and subtracts one per unblock, then activates the blocking object while the
 * sum is above zero.
 */
#include "screens/modules/InputBlockerUIModule.h"

#include "engine/scene/ComponentRegistry.h"

void InputBlockerUIModule::SetInputBlocked(bool block) {
    inputBlock += block ? 1 : -1;
    if (inputBlocker) {
        inputBlocker->SetActive(inputBlock > 0);
    }
}

void InputBlockerUIModule::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<InputBlockerUIModule>("InputBlockerUIModule")
        .Reference("inputBlocker", &InputBlockerUIModule::inputBlocker);
}

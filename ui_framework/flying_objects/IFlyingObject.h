#pragma once
// A kind of flying object: the component on a flight's template that moves it.

#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "ui_framework/flying_objects/FlyingObjectData.h"

namespace Tolv::UISystem {

class IFlyingObject {
public:
    virtual ~IFlyingObject() = default;
    /// The flight as a routine the caller starts and may wait for; `onReached` runs when the
    /// object arrives.
    virtual Engine::Routine StartFlying(std::shared_ptr<FlyingObjectData> data,
                                        std::function<void()> onReached) = 0;
};

} // namespace Tolv::UISystem

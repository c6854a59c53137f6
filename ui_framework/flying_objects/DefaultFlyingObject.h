#pragma once
// Flies in a straight line at `speed` canvas units per second of scaled time, through an ease,
// reading both points afresh at each step (so it follows a moving target).

#include "data_model/types/EaseType.h"
#include "ui_framework/flying_objects/FlyingObject.h"

namespace Tolv::UISystem {

class DefaultFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    float speed = 1000;
    DataModel::EaseType easeType = DataModel::EaseType::Lerp;

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<FlyingObjectData> data,
                        std::function<void()> onReached) override;
};

} // namespace Tolv::UISystem

#pragma once
// An icon that flies on a curve bowing below its start (by 700 canvas units, shifted sideways by
// a random amount), reading both points at every step so it follows a moving target; after it
// arrives the flight lasts until its particle systems have no live particles.

#include <vector>

#include "data_model/types/EaseType.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "ui_framework/flying_objects/FlyingObject.h"

class BezierFlyingObject : public Tolv::UISystem::FlyingObject<Tolv::UISystem::FlyingObjectData> {
public:
    Engine::Handle<Engine::Ui::Image> image;
    float speed = 800.0f;
    DataModel::EaseType easeType = DataModel::EaseType::QuartInOut;
    std::vector<Engine::Handle<Engine::ParticleSystem>> particleSystems;

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<Tolv::UISystem::FlyingObjectData> data,
                        std::function<void()> onReached) override;
};

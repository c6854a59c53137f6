#pragma once
// The icon of a collected board object: it swells to 2.5 times its size half-way and shrinks
// back as it lands, on a curve from where it was collected to the target (copied at the start),
// taking at most `maxDuration` seconds.

#include "data_model/types/EaseType.h"
#include "screens/flying_objects/BoardFlyingObjectData.h"
#include "screens/preview/ObjectPreview.h"
#include "ui_framework/flying_objects/FlyingObject.h"

class BoardFlyingObject : public Tolv::UISystem::FlyingObject<BoardFlyingObjectData> {
public:
    /// Shows the object: its configured sprite, or else a rendered picture of its template.
    Engine::Handle<ObjectPreview> objectPreview;
    float speed = 1500.0f;
    float maxDuration = 1.0f;
    DataModel::EaseType easeType = DataModel::EaseType::QuartInOut;

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<BoardFlyingObjectData> data,
                        std::function<void()> onReached) override;
};

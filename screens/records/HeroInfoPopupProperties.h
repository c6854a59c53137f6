#pragma once
// The record of the unit information popup: the owned unit (a Meta entity) it opens on and, for
// left and right navigation, the unit ids to page through (none: no navigation). Neither is
// scene data.

#include <memory>
#include <string>
#include <vector>

#include "data_model/generated/Meta/MetaEntity.h"
#include "engine/ecs/EntityHandle.h"
#include "ui_framework/frames/UIProperties.h"

struct HeroInfoPopupProperties : Tolv::UISystem::UIPopupProperties {
    TOLV_UI_PROPERTIES(HeroInfoPopupProperties, UIPopupProperties,
                       (Engine::Ecs::EntityHandle<DataModel::MetaEntity>, entity, ,
                        TOLV_UI_NOT_SCENE_DATA),
                       (std::shared_ptr<std::vector<std::string>>, list, , TOLV_UI_NOT_SCENE_DATA))
};

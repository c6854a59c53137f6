#pragma once
// The unit information popup ("hero_info_popup"): one owned unit, and with a list of unit ids
// in its record, left and right buttons that page through them, wrapping at both ends.

#include <string>

#include "data_model/generated/Meta/MetaEntity.h"
#include "engine/ecs/EntityHandle.h"
#include "screens/records/HeroInfoPopupProperties.h"
#include "ui_framework/binding/ViewModelProperties.h"
#include "ui_framework/frames/UIPopup.h"

class HeroInfoPopup final : public Tolv::UISystem::UIPopup<HeroInfoPopupProperties> {
public:
    HeroInfoPopup() = default;
    HeroInfoPopup(const HeroInfoPopup& other) : UIPopup(other) {}

    DataModel::MetaEntity* CurrentEntity() const { return currentEntity.Get(); }
    bool HasNavigation() const { return hasNavigation; }
    /// The unique id of the unit shown (empty for none), for the layout's unit card.
    std::string CurrentUnitId() const;

    void MoveLeft() { Move(-1); }
    void MoveRight() { Move(1); }
    /// Shows the unit `dir` places along the list from the current one, wrapping around. Nothing
    /// happens without a list or with an empty one, or when the id there has no Meta entity.
    void Move(int dir);

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(HeroInfoPopup, UIPopup, TOLV_VIEW_MODEL_PROPERTY(CurrentEntity),
                               TOLV_VIEW_MODEL_PROPERTY(HasNavigation),
                               TOLV_VIEW_MODEL_PROPERTY(CurrentUnitId))

protected:
    void OnPropertiesSet() override;

private:
    void SetCurrent(DataModel::MetaEntity* entity);

    Engine::Ecs::EntityHandle<DataModel::MetaEntity> currentEntity;
    bool hasNavigation = false;
};

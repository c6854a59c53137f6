#pragma once
// The level-up popup ("level_up_popup"), shown by each level-up: the new level, the unit kind it
// unlocks (its name and picture; nothing when the level's row unlocks none) and the board's unit
// limit before and after. The review prompt follows its closing (the review handler listens).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "ui_framework/binding/ViewModelProperties.h"
#include "ui_framework/frames/UIPopup.h"

class LevelUpPopup final : public Tolv::UISystem::UIPopup<> {
public:
    LevelUpPopup() = default;
    LevelUpPopup(const LevelUpPopup& other) : UIPopup(other) {}

    std::string UnitID() const { return unitId; }
    int PreviousCapacity() const { return previousCapacity; }
    int NewCapacity() const { return newCapacity; }
    std::int64_t Level() const { return level; }
    bool HasUnit() const { return !unitId.empty(); }
    std::string UnitName() const { return unitName; }
    std::shared_ptr<Engine::Sprite> UnitSprite() const { return unitSprite; }

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(LevelUpPopup, UIPopup, TOLV_VIEW_MODEL_PROPERTY(UnitID),
                               TOLV_VIEW_MODEL_PROPERTY(PreviousCapacity),
                               TOLV_VIEW_MODEL_PROPERTY(NewCapacity),
                               TOLV_VIEW_MODEL_PROPERTY(Level), TOLV_VIEW_MODEL_PROPERTY(HasUnit),
                               TOLV_VIEW_MODEL_PROPERTY(UnitName),
                               TOLV_VIEW_MODEL_PROPERTY(UnitSprite))

protected:
    void OnBeforeAppear() override;

private:
    std::string unitId;
    int previousCapacity = 0;
    int newCapacity = 0;
    std::int64_t level = 1;
    std::string unitName;
    std::shared_ptr<Engine::Sprite> unitSprite;
};

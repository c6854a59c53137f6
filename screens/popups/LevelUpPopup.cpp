/*
 * Collects what a level-up has to show, just before the popup appears. The level comes from the
 * player's state, the unit and the limits from the level table, and the unit's name and picture
 * from its own configuration.
 */
#include "screens/popups/LevelUpPopup.h"

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "screens/helpers/SpriteLoader.h"

using namespace DataModel;

void LevelUpPopup::OnBeforeAppear() {
    Contexts& contexts = Contexts::sharedInstance();
    level = PlayerLevelExtensions::GetCurrentLevel(contexts.meta());
    // Clears the values of the last show, which would otherwise remain when there is no level
    // table.
    unitId.clear();
    previousCapacity = 0;
    newCapacity = 0;
    if (PlayerLevelExtensions::HasLevelTable(contexts.config())) {
        // The two limits come from neighbouring rows: at level 5, the new one from row 5 and the
        // previous one from row 4.
        const PlayerLevelConfigData& current = PlayerLevelExtensions::GetCurrentLevelData(level);
        const PlayerLevelConfigData& previous =
            PlayerLevelExtensions::GetCurrentLevelData(level - 1);
        unitId = current.unitId;
        previousCapacity = previous.boardLimit;
        newCapacity = current.boardLimit;
    }
    OnPropertyChanged("UnitID");
    OnPropertyChanged("NewCapacity");
    OnPropertyChanged("PreviousCapacity");

    const ConfigEntity* unit = unitId.empty() ? nullptr : ConfigManager::GetConfig(unitId);
    // A unit without an info entry shows its id as the name and has no picture.
    unitName = unit != nullptr && unit->hasInfo() ? unit->info().name : unitId;
    unitSprite =
        unit != nullptr && unit->hasInfo() ? SpriteLoader::GetSprite(unit->info().image) : nullptr;
    OnPropertyChanged("Level");
    OnPropertyChanged("HasUnit");
    OnPropertyChanged("UnitName");
    OnPropertyChanged("UnitSprite");
}

void LevelUpPopup::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<LevelUpPopup>("LevelUpPopup");
    RegisterFrameFields(builder);
    Engine::ComponentMethods::Instance().Register<LevelUpPopup>("Close", &LevelUpPopup::Close);
}

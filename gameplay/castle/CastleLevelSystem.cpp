/*
 * Levels the castle in reaction to added CastleProgression, comparing its strikes with the health
 * from CastleExtensions.
 */
#include "gameplay/castle/CastleLevelSystem.h"

#include "gameplay/castle/CastleExtensions.h"

using namespace DataModel;

CastleLevelSystem::CastleLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta(), {MetaMatcher::CastleProgression().Added()}) {
}

bool CastleLevelSystem::Filter(MetaEntity& entity) {
    return entity.hasCastleProgression() && entity.hasCastleLevel();
}

void CastleLevelSystem::React(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* castle : entities) {
        const int level = castle->castleLevel().level;
        if (CastleExtensions::GetCastleHealth(level) < castle->castleProgression().damaged) {
            castle->ReplaceCastleLevel(level + 1);
            // Surplus strikes are not carried over: level 1 with 350 strikes becomes level 2 with
            // 0, not level 3.
            castle->ReplaceCastleProgression(0);
        }
    }
}

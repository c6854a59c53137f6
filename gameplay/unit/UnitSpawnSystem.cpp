/*
 * Turns elapsed time into new units on the board. Execute adds the frame time to the timer kept on
 * the spawner component, then pays one interval per spawn until the time or the room runs out.
 * GetRandomUnit picks each kind from the unlocked ones. The timer lives in the context, so other
 * code can add time to it between frames.
 */
#include "gameplay/unit/UnitSpawnSystem.h"

#include "data_model/generated/ContextsExtensions.h"
#include "framework/debug/Dbg.h"
#include "framework/random_helpers/RandomUtils.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/unit/UnitExtensions.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;

UnitSpawnSystem::UnitSpawnSystem(Contexts& contexts)
    : gameContext(contexts.game())
    , configContext(contexts.config())
    , metaContext(contexts.meta()) {
}

void UnitSpawnSystem::Initialize() {
    units = &gameContext.GetGroup(GameMatcher::Unit());
}

void UnitSpawnSystem::Execute() {
    UnitSpawnerComponent* spawner = gameContext.unitSpawner();
    if (spawner == nullptr || units == nullptr) {
        return;
    }
    // This runs each frame, so the missing table is logged only once per system.
    if (!PlayerLevelExtensions::HasLevelTable(configContext)) {
        if (!reportedNoTable) {
            reportedNoTable = true;
            Dbg::LogWarning("No player level table: no units are spawned");
        }
        return;
    }
    const int limit = PlayerLevelExtensions::GetCurrentLevelData(metaContext).boardLimit;
    if (static_cast<int>(units->Count()) >= limit) {
        gameContext.ReplaceUnitSpawner(0.0f);
        return;
    }
    float timer = spawner->timer + GameplayServices::Time().DeltaTime();
    gameContext.ReplaceUnitSpawner(timer);
    // With 12 s banked and ample room, two units appear and 2 s remain. With 100 s and room for
    // five, five appear and the 75 s left are dropped below.
    while (timer >= Constants::SPAWN_INTERVAL && static_cast<int>(units->Count()) < limit) {
        // The interval is paid even when no kind can be drawn; otherwise the loop would never end.
        timer -= Constants::SPAWN_INTERVAL;
        gameContext.ReplaceUnitSpawner(timer);
        if (const std::optional<std::string> kind = GetRandomUnit()) {
            GameEntity& unit = UnitExtensions::CreateUnit(
                gameContext, *kind, UnitExtensions::GetRandomUnitPosition(metaContext));
            unit.isNewUnit(true);
        }
        // This relies on the group counting the unit created just above.
        if (static_cast<int>(units->Count()) >= limit) {
            timer = 0.0f;
            gameContext.ReplaceUnitSpawner(timer);
        }
    }
}

std::optional<std::string> UnitSpawnSystem::GetRandomUnit() {
    weights.clear();
    unlocked.clear();
    PlayerLevelExtensions::GetUnlockedUnitIds(metaContext, unlocked);
    for (const std::string& id : unlocked) {
        // A kind unlocked more than once keeps a single weight, so repeats do not raise its
        // chance.
        if (weights.find(id) != weights.end()) {
            continue;
        }
        const ConfigEntity* entry = ContextsExtensions::GetEntityWithUniqueId(configContext, id);
        if (entry == nullptr || !entry->hasUnitConfig()) {
            Dbg::LogWarning("Unit " + id + " has no UnitConfig; it is left out of the spawn draw");
            continue;
        }
        // Weights are relative: 3 against 1 makes the first kind three times as likely.
        weights.emplace(id, entry->unitConfig().dropWeight);
    }
    std::optional<std::string> kind =
        Tolv::Framework::Utils::RandomUtils::GetWeightedRandom(weights);
    if (!kind) {
        Dbg::LogWarning("No unlocked unit kind can be spawned; the spawn is skipped");
    }
    return kind;
}

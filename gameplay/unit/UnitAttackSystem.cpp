/*
 * Carries a swiped unit from its place on the board to its strike in two passes per frame. The
 * first turns newly collected attackers into runners with a target, the second moves the runners
 * and hands those that get there to Arrive. The second pass reads its group after the first has
 * finished, so a unit can take its first step in the frame it starts. Both passes share one
 * snapshot vector, and Initialize has to run before either can work.
 */
#include "gameplay/unit/UnitAttackSystem.h"

#include "data_model/generated/ContextsExtensions.h"
#include "framework/debug/Dbg.h"
#include "framework/geometry/VectorExtensions.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/unit/UnitExtensions.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;
using Tolv::Framework::Utils::VectorExtensions;

UnitAttackSystem::UnitAttackSystem(Contexts& contexts)
    : gameContext(contexts.game())
    , configContext(contexts.config())
    , metaContext(contexts.meta()) {
}

void UnitAttackSystem::Initialize() {
    attackCollector = gameContext.CreateCollector(
        GameMatcher::AllOf({GameMatcher::Unit(), GameMatcher::Attack()}));
    attacking = &gameContext.GetGroup(GameMatcher::Attacking());
}

void UnitAttackSystem::Execute() {
    if (!attackCollector) {
        return;
    }
    if (attackCollector->Count() > 0) {
        attackCollector->GetCollectedEntities(snapshot);
        for (GameEntity* unit : snapshot) {
            // A collected unit may have changed since it was collected, so its state is tested
            // again before it is sent off.
            if (!unit->IsEnabled() || !unit->isUnit() || !unit->isAttack()) {
                continue;
            }
            // Without the Unit flag the unit no longer counts towards the spawner's board limit.
            unit->isUnit(false);
            const Engine::Vector2 target = UnitExtensions::GetRandomAttackPosition();
            unit->AddAttacking({target.x, target.y, 0.0f});
        }
        snapshot.clear();
        attackCollector->ClearCollectedEntities();
    }
    if (attacking->Count() == 0) {
        return;
    }
    // The distance covered this frame: a frame of 0.02 s gives 0.2 world units.
    const float step = GameplayServices::Time().DeltaTime() * Constants::RUN_SPEED;
    // The loop runs over a copy because Arrive removes Attacking, which changes the group.
    attacking->GetEntities(snapshot);
    for (GameEntity* unit : snapshot) {
        const Engine::Vector3 p = unit->position().value;
        const Engine::Vector3 t = unit->attacking().targetPosition;
        const Engine::Vector3 way = t - p;
        const float distance = way.Magnitude();
        // A zero direction avoids dividing by a vanishing distance and leaves the next point equal
        // to the current one.
        const Engine::Vector3 d =
            distance <= Constants::MIN_DISTANCE ? Engine::Vector3{} : way / distance;
        const Engine::Vector2 current{p.x, p.y};
        const Engine::Vector2 next{p.x + d.x * step, p.y + d.y * step};
        // Arrival is judged in x and y alone; z merely moves along with the step.
        if (VectorExtensions::IsReached(current, next, {t.x, t.y})) {
            Arrive(*unit);
        } else {
            unit->ReplacePosition({next.x, next.y, p.z + d.z * step});
        }
    }
    snapshot.clear();
}

void UnitAttackSystem::Arrive(GameEntity& unit) {
    const std::string kind = unit.hasConfigId() ? unit.configId().id : std::string();
    const ConfigEntity* entry = ContextsExtensions::GetEntityWithUniqueId(configContext, kind);
    const MetaEntity* owned = ContextsExtensions::GetEntityWithUniqueId(metaContext, kind);
    if (entry == nullptr || !entry->hasUnitConfig()) {
        Dbg::LogWarning("Unit " + kind + " has no UnitConfig; its strike drops nothing");
    } else if (owned == nullptr || !owned->hasUnitLevel()) {
        Dbg::LogWarning("Unit " + kind + " has no unit level; its strike drops nothing");
    } else {
        UnitExtensions::CreateCollectibleCurrency(
            gameContext, entry->unitConfig().producedCurrencyId, owned->unitLevel().level,
            UnitExtensions::GetRandomItemPosition(metaContext));
    }
    // The target is stored in Attacking, so it must be read before that component is removed.
    unit.ReplacePosition(unit.attacking().targetPosition);
    unit.RemoveAttacking();
    unit.isUnitReached(true);
    unit.isDestroyed(true);
    // Without a castle entity the strike is not counted; a castle without progression starts from
    // 0, so its first strike writes 1.
    if (MetaEntity* castle = metaContext.castleLevelEntity()) {
        const int damaged =
            castle->hasCastleProgression() ? castle->castleProgression().damaged : 0;
        castle->ReplaceCastleProgression(damaged + 1);
    }
}

void UnitAttackSystem::TearDown() {
    if (attackCollector) {
        attackCollector->Deactivate();
    }
}

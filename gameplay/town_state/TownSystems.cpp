/*
 * Assembles the town's systems into one feature. The order of the Emplace calls is the order of
 * the town's work within a frame, so moving a line changes which system sees another's results
 * first. The view types are registered by a namespace-scope initializer, apart from the
 * constructor.
 */
#include "gameplay/town_state/TownSystems.h"

#include "gameplay/board_view/BoardViews.h"
#include "gameplay/castle/CastleLevelSystem.h"
#include "gameplay/order/QuestSystems.h"
#include "gameplay/swipe/SwipeSystem.h"
#include "gameplay/town_state/TownGameStateSystems.h"
#include "gameplay/unit/UnitAttackSystem.h"
#include "gameplay/unit/UnitSpawnSystem.h"
#include "gameplay/unit_upgrade/UnitUpgradeSystem.h"

using namespace DataModel;

namespace {
// The town's templates name the board's views.
const bool viewsRegistered = (BoardViews::RegisterTypes(), true);
} // namespace

TownSystems::TownSystems(Contexts& contexts) : Feature("TownSystems") {
    Emplace<EnteringTownGameStateSystem>(contexts);
    Emplace<EnteredTownGameStateSystem>(contexts);
    Emplace<ExitingTownGameStateSystem>(contexts);
    Emplace<ExitedTownGameStateSystem>(contexts);
    // The spawner counts idle units before the attack system clears their Unit flags, so a place
    // freed by an attack is filled on a later frame.
    Emplace<UnitSpawnSystem>(contexts);
    Emplace<SwipeSystem>(contexts);
    Emplace<UnitAttackSystem>(contexts);
    Emplace<UnitUpgradeSystem>(contexts);
    Emplace<CastleLevelSystem>(contexts);
    Emplace<QuestSystems>(contexts);
}

#include "apps/game/ProgramStart.h"

#include "engine/platform/ExternalCommand.h"
#include "engine/platform/ShareSheet.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "framework/random_helpers/RandomUtils.h"

namespace Tolv::Game {

void ProgramStart::Prepare(const GameOptions& options) {
    if (!options.dataDir.empty()) {
        Engine::DataFolder::SetOverride(options.dataDir);
    }
    if (options.seed) {
        // Both random sources: the engine's (effects, spreads) and the game's own (orders, units).
        Engine::Random::InitState(static_cast<int>(*options.seed));
        Tolv::Framework::Utils::RandomUtils::ChangeSeed(static_cast<int>(*options.seed));
    }
    Engine::Platform::ExternalCommand::SetLaunchingEnabled(!options.headless);
    // Empty keeps the share sheet's default, "snapshots" under the data folder.
    Engine::Platform::ShareSheet::Instance().SetDestination(options.snapshotDir);
}

} // namespace Tolv::Game

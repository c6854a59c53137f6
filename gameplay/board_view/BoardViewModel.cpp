/*
 * Turns unit, spawner and player level events into bound properties, announcing each by name right
 * after it is stored. Initialize fills in the starting values and subscribes, the listener
 * callbacks keep them current, and Destroy ends the subscriptions.
 */
#include "gameplay/board_view/BoardViewModel.h"

#include <cmath>

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentRegistry.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

void BoardViewModel::Initialize(const std::any& /*argument*/) {
    Contexts& contexts = Contexts::sharedInstance();
    // The limit must be set before UpdateCurrentAmount runs below, because that compares the count
    // with it. Without a level table it is 0.
    unitLimit = PlayerLevelExtensions::HasLevelTable(contexts.config())
                    ? PlayerLevelExtensions::GetCurrentLevelData(contexts.meta()).boardLimit
                    : 0;
    OnPropertyChanged("UnitLimit");
    spawnTimerMax = Constants::SPAWN_TIMER_MAX;
    OnPropertyChanged("SpawnTimerMax");
    // The three board-wide listeners sit on an entity created just for this view model.
    GameEntity* subscriber = contexts.game().CreateEntity();
    subscriber->AddAnyUnitListener(static_cast<IAnyUnitListener*>(this));
    subscriber->AddAnyUnitRemovedListener(static_cast<IAnyUnitRemovedListener*>(this));
    subscriber->AddAnyUnitSpawnerListener(static_cast<IAnyUnitSpawnerListener*>(this));
    listener = subscriber;
    if (MetaEntity* level = contexts.meta().playerLevelEntity()) {
        level->AddPlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
        playerLevelEntity = level;
    }
    UpdateCurrentAmount();
}

// The player level entity is shared, so only this listener is taken off it. The subscriber entity
// belongs to this object and is destroyed whole, its listeners with it.
void BoardViewModel::Destroy() {
    if (MetaEntity* level = playerLevelEntity.Get();
        level != nullptr && level->hasPlayerLevelListener()) {
        level->RemovePlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
    }
    playerLevelEntity.Reset();
    if (GameEntity* subscriber = listener.Get()) {
        subscriber->Destroy();
    }
    listener.Reset();
}

// Counts the whole group afresh on each event instead of adding or subtracting one, so a missed or
// repeated event cannot make the number drift. With a limit of 5, a count of 3 sets spawning and a
// count of 5 clears it.
void BoardViewModel::UpdateCurrentAmount() {
    currentUnitAmount =
        static_cast<int>(Contexts::sharedInstance().game().GetGroup(GameMatcher::Unit()).Count());
    OnPropertyChanged("CurrentUnitAmount");
    spawning = currentUnitAmount != unitLimit;
    OnPropertyChanged("Spawning");
}

void BoardViewModel::OnAnyUnit(GameEntity& /*entity*/) {
    UpdateCurrentAmount();
}

void BoardViewModel::OnAnyUnitRemoved(GameEntity& /*entity*/) {
    UpdateCurrentAmount();
}

void BoardViewModel::OnAnyUnitSpawner(GameEntity& /*entity*/, float timer) {
    spawnTimer = timer;
    OnPropertyChanged("SpawnTimer");
    // The timer counts up, and the remainder is rounded up to whole seconds: at 1.2 of 5, 3.8 are
    // left and 4 is shown; 0 appears once the timer reaches 5.
    spawnTimerRemaining = static_cast<int>(std::ceil(spawnTimerMax - spawnTimer));
    OnPropertyChanged("SpawnTimerRemaining");
}

void BoardViewModel::OnPlayerLevel(MetaEntity& /*entity*/, std::int64_t level) {
    unitLimit = PlayerLevelExtensions::GetCurrentLevelData(level).boardLimit;
    OnPropertyChanged("UnitLimit");
}

// Does nothing while spawning is off. Otherwise the tutorial hears of the tap even if there is no
// spawner to advance.
void BoardViewModel::SpeedUpSpawn() {
    if (!spawning) {
        return;
    }
    GameContext& game = Contexts::sharedInstance().game();
    // The timer counts up towards its maximum, so adding to it shortens the wait.
    if (const UnitSpawnerComponent* spawner = game.unitSpawner()) {
        game.ReplaceUnitSpawner(spawner->timer + Constants::SPEED_UP_SECONDS);
    }
    if (ITutorialService* tutorial = GameplayServices::Tutorial()) {
        tutorial->SendEvent(ITutorialService::Events::TAPPED_SPAWN_BUTTON);
    }
}

void BoardViewModel::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<BoardViewModel>("BoardViewModel");
}

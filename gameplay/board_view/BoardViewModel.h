/*
 * Declares a view model whose getters serve values cached from entity events, so reading a
 * property never queries the contexts. Values hold their zero defaults until Initialize runs, and
 * Destroy must follow while the contexts still exist, because the entities hold plain pointers to
 * this object as their listener.
 */
#pragma once
// The board's counter and spawn countdown: the idle units out of the level row's limit, whether
// the spawner runs (the board is not full), its timer out of 5 s and the whole seconds left.
// SpeedUpSpawn (the spawn button) adds a second to a running spawner.

#include <any>
#include <cstdint>

#include "data_model/generated/listeners/IAnyUnitListener.h"
#include "data_model/generated/listeners/IAnyUnitRemovedListener.h"
#include "data_model/generated/listeners/IAnyUnitSpawnerListener.h"
#include "data_model/generated/listeners/IPlayerLevelListener.h"
#include "engine/ecs/EntityHandle.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"

class BoardViewModel final : public Tolv::UISystem::Binding::ViewModelBase,
                             public DataModel::IAnyUnitListener,
                             public DataModel::IAnyUnitRemovedListener,
                             public DataModel::IAnyUnitSpawnerListener,
                             public DataModel::IPlayerLevelListener {
public:
    class Constants {
    public:
        // Used only for the countdown shown.
        static constexpr double SPAWN_TIMER_MAX = 5.0;
        // Added to the spawner's timer on each accepted SpeedUpSpawn call.
        static constexpr float SPEED_UP_SECONDS = 1.0f;
    };

    int CurrentUnitAmount() const { return currentUnitAmount; }
    int UnitLimit() const { return unitLimit; }
    bool Spawning() const { return spawning; }
    double SpawnTimer() const { return spawnTimer; }
    double SpawnTimerMax() const { return spawnTimerMax; }
    int SpawnTimerRemaining() const { return spawnTimerRemaining; }

    void Initialize(const std::any& argument) override;
    void Destroy() override;
    void OnAnyUnit(DataModel::GameEntity& entity) override;
    void OnAnyUnitRemoved(DataModel::GameEntity& entity) override;
    void OnAnyUnitSpawner(DataModel::GameEntity& entity, float timer) override;
    void OnPlayerLevel(DataModel::MetaEntity& entity, std::int64_t level) override;

    void SpeedUpSpawn();

    // Each name listed here matches a getter above and the string passed to OnPropertyChanged, so
    // a rename has to change all three together.
    TOLV_VIEW_MODEL_PROPERTIES(BoardViewModel, ViewModelBase,
                               TOLV_VIEW_MODEL_PROPERTY(CurrentUnitAmount),
                               TOLV_VIEW_MODEL_PROPERTY(UnitLimit),
                               TOLV_VIEW_MODEL_PROPERTY(Spawning),
                               TOLV_VIEW_MODEL_PROPERTY(SpawnTimer),
                               TOLV_VIEW_MODEL_PROPERTY(SpawnTimerMax),
                               TOLV_VIEW_MODEL_PROPERTY(SpawnTimerRemaining))

    static void RegisterType();

private:
    // Refreshes the unit count and the spawning flag together, since the flag is derived from the
    // count and the limit.
    void UpdateCurrentAmount();

    int currentUnitAmount = 0;
    int unitLimit = 0;
    bool spawning = false;
    // Seconds run so far, copied from the spawner's last event; it rises rather than falls.
    double spawnTimer = 0.0;
    double spawnTimerMax = 0.0;
    // Derived from the two timers above and recomputed on each spawner event, so it stays 0 until
    // the first one.
    int spawnTimerRemaining = 0;
    // The entity created in Initialize to carry the board-wide listeners; this object destroys it.
    Engine::Ecs::EntityHandle<DataModel::GameEntity> listener;
    // Remembers which entity was subscribed to, so that Destroy takes the listener off that same
    // one; the entity itself is not owned.
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> playerLevelEntity;
};

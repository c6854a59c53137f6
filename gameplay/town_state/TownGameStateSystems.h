#pragma once
// The Town state's hooks on the game-state machine, for the entity that carries TownGameState:
//
//   entering  places the camera at (0, 0, -10) with zoom 9, creates the board, the unit spawner
//             and the finger trail, restores the saved board (orders, drops, units, and the time
//             away banked on the spawner) or starts a new one (the spawner at 100 s while the
//             tutorial step "swipe_1" is not completed, so the board fills at once, and four order
//             requests), and shows the panel set "PanelBases/Town"
//   entered   resumes the tutorial at its checkpoint and sends it "GameStarted"
//   exiting   hides every popup and shows the empty panel set
//   exited    destroys every order and flags the finger Destroyed
//
// The board, units, drops and spawner stay when the town is left.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/ReactiveSystem.h"
#include "gameplay/services/BoardSaveData.h"

class EnteringTownGameStateSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    class Constants {
    public:
        static constexpr Engine::Vector3 CAMERA_POSITION{0.0f, 0.0f, -10.0f};
        static constexpr float CAMERA_ZOOM = 9.0f;
        static constexpr const char* BOARD_PREFAB = "Prefabs/Board";
        static constexpr const char* FINGER_PREFAB = "Prefabs/FingerTrail";
        // The spawner's start for a new board, so that the board fills at once.
        static constexpr float NEW_BOARD_SPAWNER_TIMER = 100.0f;
        static constexpr const char* FIRST_SWIPE_STEP = "swipe_1";
    };

    explicit EnteringTownGameStateSystem(DataModel::Contexts& contexts);

    // Banks seconds on the spawner of the shared contexts, in place (no event); nothing while
    // there is no spawner.
    static void AddOfflineTime(float seconds);
    // Four order requests (CreateCurrencyQuest) in the Quest context.
    void GenerateQuestLine();

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    void RestoreBoard(const BoardSaveData& board);

    DataModel::GameContext& gameContext;
    DataModel::MetaContext& metaContext;
    DataModel::QuestContext& questContext;
    DataModel::ConfigContext& configContext;
};

class EnteredTownGameStateSystem final : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit EnteredTownGameStateSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;
};

class ExitingTownGameStateSystem final : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit ExitingTownGameStateSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;
};

class ExitedTownGameStateSystem final : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity>,
                                        public Engine::Ecs::IInitializeSystem {
public:
    explicit ExitedTownGameStateSystem(DataModel::Contexts& contexts);

    void Initialize() override;

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;

private:
    DataModel::GameContext& gameContext;
    DataModel::QuestContext& questContext;
    Engine::Ecs::Group<DataModel::QuestEntity>* quests = nullptr;
};

/*
 * Builds the Town board when its state is entered and takes parts of it down when it is left, with
 * one reactive system for each of the four phases. Entering creates the board, spawner and finger,
 * then either restores a save or sets up a new board, and shows the town panels last. Entered
 * starts the tutorial, exiting clears the screens, and exited removes the quests and the finger.
 * The systems act on contexts and services, not on the entities handed to React.
 */
#include "gameplay/town_state/TownGameStateSystems.h"

#include "framework/serialization/SavedEntityReader.h"
#include "gameplay/constants/Constants.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/town_state/BoardSaveKinds.h"
#include "gameplay/town_state/OfflineTime.h"
#include "gameplay/unit/UnitExtensions.h"

using namespace DataModel;

using Tolv::EntityUtilities::SavedEntityReader;

namespace {

// The trigger of a Town hook: the phase flag on the entity of the Town state.
std::vector<Engine::Ecs::TriggerOnEvent> TownPhase(const Engine::Ecs::Matcher& phase) {
    // Both components must be on the same entity, so the phases of other game states do not
    // trigger these systems.
    return {GameMatcher::AllOf({phase, GameMatcher::TownGameState()}).Added()};
}

} // namespace

EnteringTownGameStateSystem::EnteringTownGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), TownPhase(GameMatcher::OnEnteringGameState()))
    , gameContext(contexts.game())
    , metaContext(contexts.meta())
    , questContext(contexts.quest())
    , configContext(contexts.config()) {
}

bool EnteringTownGameStateSystem::Filter(GameEntity& /*entity*/) {
    // The trigger has already picked out the Town state's entity in the right phase, so there is
    // nothing more to test.
    return true;
}

void EnteringTownGameStateSystem::React(std::vector<GameEntity*>& /*entities*/) {
    if (GameEntity* camera = gameContext.cameraEntity()) {
        camera->ReplacePosition(Constants::CAMERA_POSITION);
        camera->ReplaceCameraZoom(Constants::CAMERA_ZOOM);
    }

    GameEntity* board = gameContext.CreateEntity();
    board->AddPrefab(Constants::BOARD_PREFAB);
    board->AddPosition({});

    // The spawner has to exist before the save is handled: a new board may replace its timer, and
    // a restore adds the offline time to it.
    gameContext.SetUnitSpawner(0.0f);

    GameEntity* finger = gameContext.CreateEntity();
    finger->AddPosition({});
    finger->AddPrefab(Constants::FINGER_PREFAB);
    // From here on SwipeSystem accepts touches, since it ignores them while there is no Finger;
    // false means that no drag is under way.
    finger->AddFinger(false);

    std::optional<BoardSaveData> saved;
    if (ISaveService* save = GameplayServices::Save()) {
        saved = save->LoadBoard();
    }
    if (saved) {
        RestoreBoard(*saved);
    } else {
        const ITutorialService* tutorial = GameplayServices::Tutorial();
        // A missing tutorial service counts as a first swipe not yet done, so the spawner still
        // gets its new-board timer. Once the step is completed, a board without a save keeps the
        // timer at 0.
        if (tutorial == nullptr || !tutorial->IsStepCompleted(Constants::FIRST_SWIPE_STEP)) {
            gameContext.ReplaceUnitSpawner(Constants::NEW_BOARD_SPAWNER_TIMER);
        }
        GenerateQuestLine();
    }

    if (IGameplayScreens* screens = GameplayServices::Screens()) {
        screens->ShowPanelSet(IGameplayScreens::Ids::TOWN_PANELS);
    }
}

// An order, drop or unit that cannot be read is left out with an error line; the rest of the
// board is restored (SavedEntityReader).
void EnteringTownGameStateSystem::RestoreBoard(const BoardSaveData& board) {
    SavedEntityReader::ReadList(questContext, board.orders, BoardSaveKinds::Orders(),
                                "board_data orders");
    for (GameEntity* drop :
         SavedEntityReader::ReadList(gameContext, board.collectibles,
                                     BoardSaveKinds::Collectibles(), "board_data collectibles")) {
        // The prefab is not among the saved kinds, so a restored drop needs it set here; the units
        // below get theirs the same way.
        drop->ReplacePrefab(UnitExtensions::Constants::CURRENCY_PREFAB);
    }
    for (GameEntity* unit : SavedEntityReader::ReadList(
             gameContext, board.units, BoardSaveKinds::Units(), "board_data units")) {
        unit->ReplacePrefab(UnitExtensions::Constants::UNIT_PREFAB);
    }
    const float offline = OfflineTime::Since(board.date, GameplayServices::Time().Now(), "board");
    // Since gives 0 for a save dated in the future, which leaves the spawner as it was set up.
    if (offline > 0.0f) {
        AddOfflineTime(offline);
    }
}

void EnteringTownGameStateSystem::AddOfflineTime(float seconds) {
    if (UnitSpawnerComponent* spawner = Contexts::sharedInstance().game().unitSpawner()) {
        // Changed in place, without a replace. A board saved 120 s ago moves a fresh spawner from
        // 0 to 120.
        spawner->timer += seconds;
    }
}

void EnteringTownGameStateSystem::GenerateQuestLine() {
    // Only raises the requests, one new quest entity for each. The leading :: reaches the global
    // Constants instead of the one visible inside the class.
    for (int i = 0; i < ::Constants::Level::QUEST_AMOUNT; ++i) {
        questContext.CreateEntity()->isCreateCurrencyQuest(true);
    }
}

EnteredTownGameStateSystem::EnteredTownGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), TownPhase(GameMatcher::OnEnteredGameState())) {
}

bool EnteredTownGameStateSystem::Filter(GameEntity& /*entity*/) {
    return true;
}

void EnteredTownGameStateSystem::React(std::vector<GameEntity*>& /*entities*/) {
    if (ITutorialService* tutorial = GameplayServices::Tutorial()) {
        // The checkpoint is loaded before the start event is sent, so the event meets the tutorial
        // with its progress in place.
        tutorial->LoadCheckpoint();
        tutorial->SendEvent(ITutorialService::Events::GAME_STARTED);
    }
}

ExitingTownGameStateSystem::ExitingTownGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), TownPhase(GameMatcher::OnExitingGameState())) {
}

bool ExitingTownGameStateSystem::Filter(GameEntity& /*entity*/) {
    return true;
}

void ExitingTownGameStateSystem::React(std::vector<GameEntity*>& /*entities*/) {
    if (IGameplayScreens* screens = GameplayServices::Screens()) {
        // Popups are hidden before the panels are swapped for the empty set.
        screens->HideAllPopups();
        screens->ShowPanelSet(IGameplayScreens::Ids::EMPTY_PANELS);
    }
}

ExitedTownGameStateSystem::ExitedTownGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), TownPhase(GameMatcher::OnExitedGameState()))
    , gameContext(contexts.game())
    , questContext(contexts.quest()) {
}

void ExitedTownGameStateSystem::Initialize() {
    // The group is kept for later exits; until this has run, React skips the quests.
    quests = &questContext.GetGroup(QuestMatcher::Quest());
}

bool ExitedTownGameStateSystem::Filter(GameEntity& /*entity*/) {
    return true;
}

void ExitedTownGameStateSystem::React(std::vector<GameEntity*>& /*entities*/) {
    if (quests != nullptr) {
        for (QuestEntity* quest : quests->GetEntities()) {
            // Quests are destroyed on the spot, whereas the finger below is only flagged
            // Destroyed.
            quest->Destroy();
        }
    }
    if (GameEntity* finger = gameContext.fingerEntity()) {
        finger->isDestroyed(true);
    }
}

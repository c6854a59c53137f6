/*
 * Gathers the player and the board from the entity contexts, hands them to the store, and applies
 * the time away when the app resumes. Main-loop callbacks drive it: frames, lost focus and pause
 * end in SaveAll, which sends the text records through Save, while resume reads the stored player
 * back for its date. CanWrite guards the writing path, and the launch flag also guards the resume
 * path.
 */
#include "app/save/SaveService.h"

#include <chrono>

#include "app/registry/AppServices.h"
#include "app/save/MetaSaveKinds.h"
#include "app/services/GameServices.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/Game/GameMatcher.h"
#include "data_model/generated/Meta/MetaMatcher.h"
#include "data_model/generated/Quest/QuestMatcher.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/storage/DamagedCopies.h"
#include "engine/storage/DataFolder.h"
#include "framework/debug/Dbg.h"
#include "framework/debug/LogColor.h"
#include "framework/persistence/DatabaseService.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "gameplay/town_state/BoardSaveKinds.h"
#include "gameplay/town_state/OfflineTime.h"
#include "gameplay/town_state/TownGameStateSystems.h"

using namespace DataModel;
using Tolv::EntityUtilities::EntitySerializationExtensions;
using Tolv::Framework::Utils::Dbg;
using Tolv::Framework::Utils::LogColor;

SaveService::SaveService(Tolv::Framework::Services::Persistence::IPersistenceService& persistence,
                         Tolv::Framework::Services::Persistence::ICorePersistenceService& core,
                         Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoop,
                         ITimeService& time)
    : persistenceService(persistence)
    , corePersistence(core)
    , mainLoopService(mainLoop)
    , timeService(time) {
}

SaveService::~SaveService() {
    // The main loop's listeners point at this object, so they must be gone before it is. The
    // listening flag makes this harmless when OnDestroy has already run or OnInit never did.
    OnDestroy();
}

void SaveService::OnInit() {
    mainLoopService.AddPauseListener({this, &SaveService::OnPause});
    mainLoopService.AddUpdateListener({this, &SaveService::PeriodicSave});
    mainLoopService.AddFocusListener({this, &SaveService::OnFocus});
    listening = true;
}

void SaveService::OnDestroy() {
    if (!listening) {
        return;
    }
    mainLoopService.RemovePauseListener({this, &SaveService::OnPause});
    mainLoopService.RemoveUpdateListener({this, &SaveService::PeriodicSave});
    mainLoopService.RemoveFocusListener({this, &SaveService::OnFocus});
    listening = false;
}

bool SaveService::IsDeleted() const {
    // Two flags are needed because the registry's delete action can run without passing through
    // this object, which then learns of it only from AppServices.
    return isDeleted || AppServices::IsDataDeleted();
}

void SaveService::Stamp(GameSaveData& record) const {
    record.appVersion = Engine::Application::GetInfo().version;
    // This date is the point AddOfflineTime later measures from, so each stored player record
    // moves the start of the time away forward.
    record.date = timeService.Now();
}

namespace {

// Fills a meta record from the contexts; `list` and `map` give a field its form of a group of
// entities or of one entity (which may be missing), so the written record and the component-map
// record are filled alike.
template <class Data, class List, class Map>
Data MetaRecord(Contexts& contexts, List&& list, Map&& map) {
    MetaContext& meta = contexts.meta();
    Data data;
    data.currencies = list(meta.GetGroup(MetaMatcher::Currency()), MetaSaveKinds::Currencies());
    data.offers = list(meta.GetGroup(MetaMatcher::TimedOffer()), MetaSaveKinds::Offers());
    // When one of these components is absent, its optional field stays empty, which differs from a
    // stored but empty value. The player level has no such form and stays 0.
    if (const auto* products = meta.purchasedProducts()) {
        data.purchasedProducts = products->products;
    }
    if (const auto* metrics = meta.playerMetrics()) {
        data.playerMetrics = metrics->data;
    }
    if (const auto* level = meta.playerLevel()) {
        data.playerLevel = level->currentLevel;
    }
    data.units = list(meta.GetGroup(MetaMatcher::UnitLevel()), MetaSaveKinds::Units());
    data.castle = map(meta.castleLevelEntity(), MetaSaveKinds::Castle());
    return data;
}

template <class Data, class List>
Data BoardRecord(Contexts& contexts, List&& list) {
    Data data;
    data.units = list(contexts.game().GetGroup(GameMatcher::Unit()), BoardSaveKinds::Units());
    data.orders = list(contexts.quest().GetGroup(QuestMatcher::Quest()), BoardSaveKinds::Orders());
    data.collectibles = list(contexts.game().GetGroup(GameMatcher::CollectibleCurrency()),
                             BoardSaveKinds::Collectibles());
    return data;
}

constexpr auto MAP_LIST = [](auto&& group, const auto& kinds) {
    return EntitySerializationExtensions::ToComponentMapList(group, kinds);
};
constexpr auto TEXT_LIST = [](auto&& group, const auto& kinds) {
    return Tolv::EntityUtilities::EntityListText{group, kinds};
};

} // namespace

MetaSaveData SaveService::BuildMeta(Contexts& contexts) {
    return MetaRecord<MetaSaveData>(contexts, MAP_LIST, [](MetaEntity* castle, const auto& kinds) {
        // ToComponentMap takes a reference, so a missing castle has to become an empty map before
        // the call.
        return castle == nullptr ? Tolv::EntityUtilities::ComponentMap{}
                                 : EntitySerializationExtensions::ToComponentMap(*castle, kinds);
    });
}

BoardSaveData SaveService::BuildBoard(Contexts& contexts) {
    return BoardRecord<BoardSaveData>(contexts, MAP_LIST);
}

MetaSaveText SaveService::MetaText(Contexts& contexts) {
    return MetaRecord<MetaSaveText>(contexts, TEXT_LIST, [](MetaEntity* castle, const auto& kinds) {
        return Tolv::EntityUtilities::EntityMapText{castle, kinds};
    });
}

BoardSaveText SaveService::BoardText(Contexts& contexts) {
    return BoardRecord<BoardSaveText>(contexts, TEXT_LIST);
}

void SaveService::SaveMeta(bool flush) {
    // A named local is needed, since Save takes the record by non-const reference and writes the
    // version and date into it.
    MetaSaveText data = MetaText(Contexts::sharedInstance());
    Save(Constants::META_DATA, data, flush);
}

void SaveService::SaveBoard(bool flush) {
    BoardSaveText data = BoardText(Contexts::sharedInstance());
    Save(Constants::BOARD_DATA, data, flush);
}

void SaveService::SaveAll() {
    // The count restarts even when writing is closed. Otherwise PeriodicSave would stay above its
    // limit and log and call this again on every frame until launch.
    passedTimeSinceLastSave = 0;
    if (!CanWrite()) {
        return;
    }
    corePersistence.Save(true);
    // The board goes in without a flush and the player follows with one, so the flush is asked for
    // after the board has been handed over.
    SaveBoard(false);
    SaveMeta(true);
    Dbg::Log("All data is saved ", LogColor::DEEP_PINK);
}

void SaveService::PeriodicSave() {
    passedTimeSinceLastSave += static_cast<float>(Engine::Time::DeltaTime());
    // The test is strict: exactly 600 does not save, while 599.99 plus a frame of 0.02 does.
    // SaveAll then sets the count to 0, so the excess is dropped and not carried over.
    if (passedTimeSinceLastSave > Constants::PERIODIC_SAVE_SECONDS) {
        Dbg::Log(Engine::FloatToText(passedTimeSinceLastSave) +
                     " seconds passed, executing periodic save",
                 LogColor::PINK);
        SaveAll();
    }
}

void SaveService::OnFocus(bool focus) {
    // Regaining focus does nothing here; time away is applied only on resume from a pause.
    if (!focus) {
        SaveAll();
    }
}

void SaveService::OnPause(bool paused) {
    if (paused) {
        SaveAll();
        return;
    }
    passedTimeSinceLastSave = 0;
    AddOfflineTime();
}

void SaveService::AddOfflineTime() {
    // Before launch the player is still being read, and start-up applies the time away itself.
    if (!isGameLaunched) {
        return;
    }
    // The whole record is loaded, but only its date is used; the live entities keep their values.
    // Without a readable record there is no starting point, so no time is added.
    const std::optional<MetaSaveData> meta = LoadMeta();
    if (!meta) {
        return;
    }
    const float t = OfflineTime::Since(meta->date, timeService.Now(), "player");
    if (t > 0) {
        // Player and board each get the same stretch, and neither is touched when it is zero or
        // negative.
        AddPlayerOfflineTime(t);
        EnteringTownGameStateSystem::AddOfflineTime(t);
    }
}

void SaveService::AddPlayerOfflineTime(float t) {
    if (t <= 0) {
        return;
    }
    MetaContext& meta = Contexts::sharedInstance().meta();
    // With t = 300, a recharge count of 40 becomes 340 and a remaining time of 120 becomes -180.
    // Nothing is clamped here, so readers of the timer must accept values below zero.
    for (MetaEntity* entity : meta.GetGroup(MetaMatcher::CurrencyRecharge()).GetEntities()) {
        entity->currencyRecharge().current += t;
    }
    for (MetaEntity* entity : meta.GetGroup(MetaMatcher::InfiniteCurrency()).GetEntities()) {
        entity->infiniteCurrency().remainingTime -= t;
    }
    Dbg::Log("Adding offline time: " + Engine::FloatToText(t));
}

std::filesystem::path SaveService::UnreadableCopyBase(const std::string& id) {
    return Engine::DataFolder::Path() /
           (std::string(
                Tolv::Framework::Services::Persistence::DatabaseService::Constants::DATABASE_NAME) +
            "." + id);
}

void SaveService::KeepUnreadable(const std::string& id, const std::string& text,
                                 const std::string& why) {
    // The player record is loaded again on each resume, so a repeat for the same id must not write
    // another copy. The id is entered before the write, which means a failed attempt is not
    // retried either.
    if (!keptAside.insert(id).second) {
        return;
    }
    std::string error;
    const auto copy = Engine::DamagedCopies::WriteAside(UnreadableCopyBase(id), text, error);
    // An empty path means the copy failed. After a successful copy the id stays savable, and the
    // next save replaces the unreadable text in the store.
    if (copy.empty()) {
        unsavable.insert(id);
        Dbg::LogError("The saved \"" + id + "\" cannot be read (" + why +
                      ") and its text cannot be kept aside (" + error +
                      "); it is left in the store and not saved over this session");
        return;
    }
    Dbg::LogError("The saved \"" + id + "\" cannot be read (" + why + "); its text is kept as " +
                  copy.string() + " and the game goes on without it");
}

void SaveService::DeleteAllAndQuit() {
    // Set before the rows go, so that a pause, lost focus or other save set off by quitting finds
    // CanWrite false and cannot put the records back.
    isDeleted = true;
    persistenceService.RemoveAll();
    AppServices::DeleteAllAndQuit();
}

void SaveService::ResetGame() {
    // The pointer cast gives null for any other ISaveService, and the command then does nothing.
    if (auto* save = dynamic_cast<SaveService*>(&GameServices::Save())) {
        save->DeleteAllAndQuit();
    }
}

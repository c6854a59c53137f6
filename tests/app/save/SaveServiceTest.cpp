/*
 * Tests how SaveService turns the entity contexts into the "board_data" and "meta_data" records,
 * when it writes them, and how time away is added on resume. The fixture gives each test fresh
 * contexts, a database in a temporary folder and a clock set by hand; the driver then supplies the
 * pause, focus and frame triggers. Writing and time away both stay off until
 * SetGameLaunched(true), so most tests call it first. Saved state is checked by reading the file,
 * by loading through a second service, or by comparing JSON texts.
 */
#include "app/save/SaveService.h"

#include <chrono>

#include "app/registry/AppServices.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/Time.h"
#include "engine/records/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/persistence/CorePersistenceService.h"
#include "framework/persistence/DatabaseService.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "gameplay/town_state/OfflineTime.h"
#include "tests/app/AppTestSupport.h"
#include "tests/framework/persistence/PersistenceTestSupport.h"

namespace {

using namespace DataModel;
using Tolv::EntityUtilities::EntitySerializationExtensions;
using Tolv::Framework::Services::Persistence::CorePersistenceService;
using Tolv::Framework::Services::Persistence::DatabaseService;
using Tolv::Framework::Services::Persistence::Testing::ReadKeys;

// Splits the two kinds of time: the date moves only when a test changes it, while frame time still
// comes from the engine and follows its time scale. A jump in the date therefore adds no frame
// time.
class FakeTime final : public ITimeService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    Engine::DateTime Now() const override { return now; }
    float DeltaTime() const override { return static_cast<float>(Engine::Time::DeltaTime()); }
    Engine::DateTime now = AppTest::FixedInstant();
};

class SaveServiceTest : public AppTest::AppFixture {
protected:
    SaveServiceTest() {
        // The contexts are shared by the whole process, so they are replaced before the service
        // starts; entities of an earlier test would otherwise end up in this test's saves.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        save.OnInit();
    }
    ~SaveServiceTest() override { AppServices::Reset(); }

    // Reads the keys from the folder on disk and not from the database member, so a record that
    // has not been flushed does not count as written.
    std::vector<std::string> Rows() const { return ReadKeys(dataFolder.Path() / "gameDB"); }
    static Contexts& contexts() { return Contexts::sharedInstance(); }

    /// A player and a board with one of everything that is saved.
    static void MakeProgress(Contexts& c) {
        // Several of these numbers are starting points for later checks: meat has a recharge of 1
        // and 500 seconds of infinite currency, and the castle a progression of 40.
        MetaEntity* gold = c.meta().CreateEntity();
        gold->AddUniqueId("gold");
        gold->AddCurrency(1500.5);
        MetaEntity* meat = c.meta().CreateEntity();
        meat->AddUniqueId("meat");
        meat->AddCurrency(3);
        meat->AddCurrencyRecharge(1.0F, 60.0F);
        meat->AddInfiniteCurrency(500.0);
        meat->isExtraRechargeLimit(true);
        MetaEntity* offer = c.meta().CreateEntity();
        offer->AddUniqueId("offer_1");
        offer->AddTimedOffer(90.0F);
        MetaEntity* unit = c.meta().CreateEntity();
        unit->AddUniqueId("unit_1");
        unit->AddUnitLevel(3);
        MetaEntity* castle = c.meta().CreateEntity();
        castle->AddCastleLevel(2);
        castle->AddCastleProgression(40);
        c.meta().SetPlayerLevel(4);
        PlayerMetricsData metrics;
        metrics.completedOrderAmount = 9;
        c.meta().SetPlayerMetrics(metrics);
        c.meta().SetPurchasedProducts(
            {{"gold_pack", {AppTest::FixedInstant(), AppTest::FixedInstant()}}});
        // The heroes stand at x = 0, 1 and 2 in order of creation, so a saved position tells which
        // hero it belongs to.
        for (int i = 0; i < 3; ++i) {
            GameEntity* hero = c.game().CreateEntity();
            hero->isUnit(true);
            hero->AddConfigId("unit_" + std::to_string(i + 1));
            hero->AddUniqueId("hero-" + std::to_string(i));
            hero->AddPosition({static_cast<float>(i), 1.5F, 0.0F});
        }
        GameEntity* drop = c.game().CreateEntity();
        drop->AddConfigId("gold");
        drop->AddUniqueId("drop-1");
        drop->AddCollectibleCurrency(4);
        drop->AddPosition({-1.0F, 2.0F, 0.0F});
        QuestEntity* order = c.quest().CreateEntity();
        order->AddQuest(Engine::OrderedMap<std::string, double>{{"meat", 2.0}});
        order->AddQuestInfo("order", "Feast",
                            Engine::OrderedMap<std::string, double>{{"gold", 10.0}});
        order->AddUniqueId("order-1");
        order->isOrder(true);
        order->AddQuestChain(1, 2);
    }

    // The order matters: the save service is built last because it takes the four members above
    // it, and it is destroyed before them.
    DatabaseService database;
    CorePersistenceService core{database};
    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
    FakeTime time;
    SaveService save{database, core, mainLoop, time};
};

TEST_F(SaveServiceTest, NothingIsWrittenDuringStartUpAndEverythingAtTheFirstTriggerAfter) {
    MakeProgress(contexts());
    // Pause, loss of focus and a direct SaveAll are each tried before launch. A save here could
    // replace good data with a state that is still being loaded.
    driver.SetPaused(true);
    driver.SetPaused(false);
    driver.SetFocused(false);
    save.SaveAll();
    EXPECT_TRUE(Rows().empty());

    save.SetGameLaunched(true);
    // Focus was already lost above, so it is given back first to make the next loss a new trigger.
    driver.SetFocused(true);
    driver.SetFocused(false);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"board_data", "core_persistence", "meta_data"}))
        << "the board, written without a flush, goes with the meta record's flush";
}

TEST_F(SaveServiceTest, TimeAwayIsAppliedOnceAtResumeAndNotDuringStartUp) {
    MakeProgress(contexts());
    contexts().game().SetUnitSpawner(0.0F);
    MetaEntity* meat = ContextsExtensions::GetEntityWithUniqueId(contexts().meta(), "meat");

    // Before launch the 120 seconds are ignored, so the recharge keeps its starting value of 1.
    driver.SetPaused(true);
    time.now += std::chrono::seconds(120);
    driver.SetPaused(false);
    EXPECT_FLOAT_EQ(meat->currencyRecharge().current, 1.0F) << "start-up applies it itself";

    save.SetGameLaunched(true);
    driver.SetPaused(true);
    time.now += std::chrono::seconds(120);
    // Frames that run during the pause must not add the time away as well.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    driver.SetPaused(false);
    // The 120 seconds go in exactly once: 1 + 120 = 121 for the recharge, 500 - 120 = 380 for the
    // infinite currency and 0 + 120 for the spawner. Counting the pause before launch too would
    // have given 241 and 260.
    EXPECT_FLOAT_EQ(meat->currencyRecharge().current, 121.0F);
    EXPECT_DOUBLE_EQ(meat->infiniteCurrency().remainingTime, 380.0);
    EXPECT_FLOAT_EQ(contexts().game().unitSpawner()->timer, 120.0F);
    EXPECT_FLOAT_EQ(save.PassedTimeSinceLastSave(), 0.0F);
}

// The device clock may move by centuries between a pause and its resume (a clock set by hand, a
// damaged save read back): the time away is worked out without overflow, capped, and a save
// dated after the resume adds nothing.
TEST_F(SaveServiceTest, TimeAwayAtResumeStaysFiniteForAnyPairOfDates) {
    MakeProgress(contexts());
    contexts().game().SetUnitSpawner(0.0F);
    MetaEntity* meat = ContextsExtensions::GetEntityWithUniqueId(contexts().meta(), "meat");
    save.SetGameLaunched(true);
    struct Case {
        const char* pausedAt;
        const char* resumedAt;
        float added;
    };
    const auto capped = static_cast<float>(OfflineTime::Constants::MAX_SECONDS);
    // The first two pairs lie centuries apart and reach the cap; the third resumes before its
    // pause, and a negative time away counts as 0.
    for (const Case& c : {Case{"1700-01-01T00:00:00Z", "2026-03-01T10:00:00Z", capped},
                          Case{"2026-03-01T10:00:00Z", "2200-01-01T00:00:00Z", capped},
                          Case{"2200-01-01T00:00:00Z", "2026-03-01T10:00:00Z", 0.0F}}) {
        SCOPED_TRACE(c.pausedAt);
        // Set back for each pair, since the time added by the one before would otherwise remain.
        meat->currencyRecharge().current = 1.0F;
        // The date has to be set before the pause, because the pause fixes the moment from which
        // time away is counted.
        time.now = Engine::DateTimeFromText(c.pausedAt);
        driver.SetPaused(true);
        time.now = Engine::DateTimeFromText(c.resumedAt);
        driver.SetPaused(false);
        EXPECT_FLOAT_EQ(meat->currencyRecharge().current, 1.0F + c.added);
    }
}

TEST_F(SaveServiceTest, TheSavePrintsTheTextOfTheRecordsComponentMapsStraightFromTheEntities) {
    // Nothing saved yet: empty lists, no castle, no metrics.
    EXPECT_EQ(Engine::ToJsonText(SaveService::MetaText(contexts())),
              Engine::ToJsonText(SaveService::BuildMeta(contexts())));
    EXPECT_EQ(Engine::ToJsonText(SaveService::BoardText(contexts())),
              Engine::ToJsonText(SaveService::BuildBoard(contexts())));

    MakeProgress(contexts());
    // A unit that left its group and came back is listed after the later ones, but saved first;
    // components the save does not list stay out, text that must be escaped is escaped.
    GameEntity* first = contexts().game().GetGroup(GameMatcher::Unit()).GetEntities().front();
    first->isUnit(false);
    first->isUnit(true);
    first->ReplaceConfigId("unit_\"1\"\n\u00e9");
    first->isDestroyed(true);
    QuestEntity* order = contexts().quest().CreateEntity();
    order->AddQuest(Engine::OrderedMap<std::string, double>{});
    order->isActiveTownQuest(true);
    order->AddCurrencyQuest(Engine::OrderedMap<std::string, double>{{"gem", 0.1}});
    // A collectible without config, id or position: the saved map has to leave out what an entity
    // lacks.
    contexts().game().CreateEntity()->AddCollectibleCurrency(1);

    const MetaSaveText meta = SaveService::MetaText(contexts());
    const BoardSaveText board = SaveService::BoardText(contexts());
    const std::string boardText = Engine::ToJsonText(board);
    EXPECT_EQ(Engine::ToJsonText(meta), Engine::ToJsonText(SaveService::BuildMeta(contexts())));
    EXPECT_EQ(boardText, Engine::ToJsonText(SaveService::BuildBoard(contexts())));
    EXPECT_EQ(Engine::ToJson(board).dump(), boardText) << "the document form is the same";
    EXPECT_EQ(boardText.find("Destroyed"), std::string::npos);
    // Three things are checked at once: hero-0 opens the list although it rejoined the group last,
    // its components come in alphabetical order, and quotes and line breaks are escaped while é is
    // printed as it is.
    EXPECT_NE(boardText.find(R"([{"ConfigId":{"id":"unit_\"1\"\né"},)"
                             R"("Position":{"value":{"x":0.0,"y":1.5,"z":0.0}},)"
                             R"("UniqueId":{"id":"hero-0"},"Unit":{}},)"),
              std::string::npos)
        << boardText;

    // What was saved reads back as the records of component maps.
    save.SetGameLaunched(true);
    save.SaveAll();
    const auto loaded = save.LoadBoard();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->units.size(), 3U);
    // The drop from MakeProgress and the bare collectible make 2; the orders are "order-1" and the
    // active town quest, so the list is not limited to entities marked as orders.
    EXPECT_EQ(loaded->collectibles.size(), 2U);
    EXPECT_EQ(loaded->orders.size(), 2U);
}

TEST_F(SaveServiceTest, ASaveAndAFreshStartRestoreTheSameStateEntityByEntity) {
    MakeProgress(contexts());
    save.SetGameLaunched(true);
    save.SaveAll();
    const std::string metaBefore = Engine::ToJsonText(SaveService::BuildMeta(contexts()));
    const std::string boardBefore = Engine::ToJsonText(SaveService::BuildBoard(contexts()));

    // A second database on the same folder, so everything loaded below comes from disk. The new
    // SaveService is never initialised: loading works without it, and it reacts to no triggers.
    DatabaseService reopened;
    CorePersistenceService reopenedCore(reopened);
    SaveService fresh(reopened, reopenedCore, mainLoop, time);
    const auto meta = fresh.LoadMeta();
    const auto board = fresh.LoadBoard();
    ASSERT_TRUE(meta && board);
    EXPECT_EQ(meta->date, AppTest::FixedInstant());
    EXPECT_EQ(meta->appVersion, "1.4.0");
    // The castle is a single component map and not a list, and its progression of 40 is stored
    // under the name "damaged".
    EXPECT_EQ(Engine::ToJsonText(meta->castle),
              R"({"CastleLevel":{"level":2},"CastleProgression":{"damaged":40}})");

    // Separate from the shared contexts, so nothing of the original entities can slip into the
    // comparison.
    Contexts restored;
    EntitySerializationExtensions::DeserializeGroup(restored.meta(), meta->currencies);
    EntitySerializationExtensions::DeserializeGroup(restored.meta(), meta->offers);
    EntitySerializationExtensions::DeserializeGroup(restored.meta(), meta->units);
    EntitySerializationExtensions::DeserializeEntity(restored.meta(), meta->castle);
    restored.meta().SetPlayerLevel(meta->playerLevel);
    // value() throws if the record came back without metrics, and likewise for the purchases
    // below, so a lost part cannot pass as an empty one.
    restored.meta().SetPlayerMetrics(meta->playerMetrics.value());
    restored.meta().SetPurchasedProducts(meta->purchasedProducts.value());
    EntitySerializationExtensions::DeserializeGroup(restored.game(), board->units);
    EntitySerializationExtensions::DeserializeGroup(restored.game(), board->collectibles);
    EntitySerializationExtensions::DeserializeGroup(restored.quest(), board->orders);

    EXPECT_EQ(Engine::ToJsonText(SaveService::BuildMeta(restored)), metaBefore);
    EXPECT_EQ(Engine::ToJsonText(SaveService::BuildBoard(restored)), boardBefore);
    EXPECT_EQ(board->units.size(), 3U);
}

TEST_F(SaveServiceTest, AfterDeletingEverythingTheQuitsTriggersWriteNothing) {
    Engine::PlayerPrefs::Shared().SetInt("seen_intro", 1);
    Engine::PlayerPrefs::Shared().Save();
    MakeProgress(contexts());
    save.SetGameLaunched(true);
    save.SaveAll();
    // Makes sure there is something to delete, or the empty result at the end would prove nothing.
    ASSERT_FALSE(Rows().empty());

    save.DeleteAllAndQuit();
    EXPECT_TRUE(driver.QuitRequested());
    // Quitting normally brings a loss of focus and a pause, and each would save the state still in
    // memory and so undo the deletion. The direct call is blocked as well.
    driver.SetFocused(false);
    driver.SetPaused(true);
    save.SaveAll();
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(Engine::PlayerPrefs(dataFolder.Path() / "PlayerPrefs.json").HasKey("seen_intro"));
}

TEST_F(SaveServiceTest, ThePeriodicSaveComesAfterMoreThan600ScaledSeconds) {
    save.SetGameLaunched(true);
    Engine::Time::SetTimeScale(2);
    for (int i = 0; i < 30; ++i) {
        // 30 steps of 10 seconds at scale 2 give 600, which is the limit but not more than it.
        driver.Step(10); // 300 real seconds: exactly 600 scaled
    }
    EXPECT_TRUE(Rows().empty());
    // Another 0.1 real seconds is 0.2 scaled, so 600.2 passes the limit and the save follows.
    driver.Step(0.1);
    // The time scale is global and would otherwise speed up later tests.
    Engine::Time::SetTimeScale(1);
    EXPECT_FALSE(Rows().empty());
    // The count starts again with the save; without that, every following frame would save too.
    EXPECT_LT(save.PassedTimeSinceLastSave(), 1.0F);
}

TEST_F(SaveServiceTest, ADestroyedServiceNoLongerListens) {
    // Launched first, so that the silence after OnDestroy comes from the ended subscriptions and
    // not from the block during start-up.
    save.SetGameLaunched(true);
    save.OnDestroy();
    driver.SetPaused(true);
    EXPECT_TRUE(Rows().empty());
}

} // namespace

/*
 * Takes the application from its first log line to a running game, one state at a time: OnEnter
 * does or starts a state's work, and Succeed() sends the event that moves the machine on. Scene
 * and configuration loads call it from their completion callbacks, other states directly. The
 * order matters, because the game services draw on the application services, and the player is
 * checked against the loaded configuration before entering the shared Contexts. FailedStartupState
 * clears what was built so that the sequence can run again.
 */
#include "startup/init/StartupStates.h"

#include <memory>
#include <optional>

#include "app/game_registry/GameRegistry.h"
#include "app/registry/AppServices.h"
#include "app/save/MetaSaveKinds.h"
#include "app/save/SaveService.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "framework/serialization/SavedEntityReader.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/game/Game.h"
#include "gameplay/input/InputController.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "gameplay/town_state/OfflineTime.h"
#include "screens/tutorial/TutorialAnalytics.h"
#include "screens/tutorial/TutorialManager.h"
#include "screens/tutorial/TutorialPersistency.h"
#include "screens/tutorial/TutorialService.h"
#include "startup/init/AppLoadFunnelEventController.h"

using namespace DataModel;
using Tolv::EntityUtilities::SavedEntityReader;
using Tolv::Framework::Utils::Dbg;

namespace {

constexpr int TARGET_FRAME_RATE = 60;

// Writes true or false, so that restored and new currencies alike follow the configuration loaded
// in this run.
void MarkRechargeable(MetaEntity& currency, const ConfigEntity& entry) {
    currency.isCurrencyRechargable(entry.hasCurrencyRechargeConfig());
}

// Every configured currency without a Meta entity gets one at its initial amount.
void CreateMissingCurrencies(MetaContext& meta) {
    // On an empty context this creates the whole set; after a restore it fills only the gaps.
    for (ConfigEntity* entry : ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig())) {
        const std::string& id = entry->uniqueId().id;
        if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr) {
            continue;
        }
        MetaEntity* currency = meta.CreateEntity();
        currency->AddUniqueId(id);
        currency->AddCurrency(entry->currencyConfig().initialAmount);
        MarkRechargeable(*currency, *entry);
    }
}

} // namespace

// One unreadable value costs its entity only: a currency, unit, offer or castle that cannot be
// read (or repeats an id read before it) is left out with an error line naming it, and the rest
// of the player is restored (SavedEntityReader). A missing castle starts again at level 1, and
// a level below 1 is refused and read as 1.
void LoadPlayerDataStartupState::RestorePlayer(Contexts& contexts, const MetaSaveData& record,
                                               Engine::DateTime now) {
    MetaContext& meta = contexts.meta();
    ConfigContext& config = contexts.config();
    // ReadList returns the entities it made, which lets the loop hold each one against the
    // configuration. Units and offers further down are taken as read.
    for (MetaEntity* currency : SavedEntityReader::ReadList(
             meta, record.currencies, MetaSaveKinds::Currencies(), "meta_data currencies")) {
        // A currency without an id gets a null entry and so takes the same way out as one whose id
        // is no longer configured.
        ConfigEntity* entry =
            currency->hasUniqueId()
                ? ContextsExtensions::GetEntityWithUniqueId(config, currency->uniqueId().id)
                : nullptr;
        if (entry == nullptr || !entry->hasCurrencyConfig() || !currency->hasCurrency()) {
            // A currency that left the configuration data is dropped.
            currency->Destroy();
            continue;
        }
        MarkRechargeable(*currency, *entry);
    }
    // Comes after the loop so that restored ids are found and keep their saved amounts. With gold
    // saved and gold and gems configured, gold stays as it was and gems start at their initial
    // amount. A configured currency destroyed above because it had no amount is also made anew
    // here.
    CreateMissingCurrencies(meta);
    // A record that lacks purchases or metrics gets empty ones, so both are set after a restore
    // just as they are for a new player.
    meta.SetPurchasedProducts(record.purchasedProducts.value_or(
        Engine::OrderedMap<std::string, std::vector<Engine::DateTime>>{}));
    meta.SetPlayerMetrics(record.playerMetrics.value_or(PlayerMetricsData{}));
    std::int64_t level = record.playerLevel;
    if (level < 1) {
        Dbg::LogError("The saved player level " + std::to_string(level) +
                      " is below 1; the player is restored at level 1");
        level = 1;
    }
    meta.SetPlayerLevel(level);
    SavedEntityReader::ReadList(meta, record.units, MetaSaveKinds::Units(), "meta_data units");
    SavedEntityReader::ReadList(meta, record.offers, MetaSaveKinds::Offers(), "meta_data offers");
    SavedEntityReader::Read(meta, record.castle, MetaSaveKinds::Castle(), "meta_data castle");
    if (meta.castleLevelEntity() == nullptr) {
        meta.SetCastleLevel(1)->AddCastleProgression(0);
    }

    // Done last because the time away is applied to recharge counters and timers, which must
    // already exist as entities. A result of zero or less changes nothing.
    const float offlineTime = OfflineTime::Since(record.date, now, "player");
    if (offlineTime > 0) {
        LoadPlayerDataStartupState::AddOfflineTime(offlineTime);
    }
}

// Sets the same purchases, metrics, level and castle that a restore guarantees, so later code need
// not ask which path was taken. The unit is extra: a restore brings back only the units in the
// record.
void LoadPlayerDataStartupState::CreateNewPlayer(Contexts& contexts) {
    MetaContext& meta = contexts.meta();
    CreateMissingCurrencies(meta);
    meta.SetPurchasedProducts({});
    meta.SetPlayerMetrics(PlayerMetricsData{});
    meta.SetPlayerLevel(1);
    meta.SetCastleLevel(1)->AddCastleProgression(0);
    MetaEntity* unit = meta.CreateEntity();
    // The unit's id comes from the level data, so the configuration has to be loaded before a
    // player can be created.
    unit->AddUniqueId(PlayerLevelExtensions::GetCurrentLevelData(1).unitId);
    unit->AddUnitLevel(1);
}

// An offer is made by its creation script, which must return the offer's Meta entity; an entry
// without a script, or whose script fails or returns anything else, is skipped: the rest of the
// start-up goes on.
void LoadPlayerDataStartupState::CreateTimedOffers(Contexts& contexts) {
    MetaContext& meta = contexts.meta();
    const PurchasedProductsComponent* purchased = meta.purchasedProducts();
    for (ConfigEntity* entry : ConfigManager::GetConfig(ConfigMatcher::TimedOfferConfig())) {
        const std::string& id = entry->uniqueId().id;
        // Two separate reasons to pass over an offer: its entity is already there, for instance
        // restored from the save, or its id is among the purchases. The second keeps a bought
        // offer from being made again once its entity is gone.
        if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr ||
            (purchased != nullptr && purchased->products.contains(id))) {
            continue;
        }
        const ScriptFunction& script = entry->timedOfferConfig().createCondition;
        if (!script) {
            Dbg::LogWarning("Timed offer " + id + " has no creation script and is skipped");
            continue;
        }
        Tolv::Framework::Utils::TolvScript::ScriptResult result;
        try {
            result = script->Execute(nullptr);
        } catch (const std::exception& e) {
            Dbg::LogWarning("The creation script of timed offer " + id + " failed (" + e.what() +
                            "); the offer is skipped");
            continue;
        }
        // TryGet gives a pointer to the stored value, hence two tests: the outer pointer is null
        // when the script returned another type, the inner one when it returned a null entity.
        MetaEntity* const* offer = result.TryGet<MetaEntity*>();
        if (offer == nullptr || *offer == nullptr) {
            Dbg::LogWarning("The creation script of timed offer " + id +
                            " returned no entity; the offer is skipped");
            continue;
        }
        (*offer)->ReplaceUniqueId(id);
    }
}

// A state that overrides this must still call it, as the application-services and failure states
// do, or its funnel step is not recorded.
void StartupStateBase::OnExit() {
    AppLoadFunnelEventController::Record(funnelStep);
}

void InitializeAppStartupState::OnEnter() {
    const Engine::Application::Info& info = Engine::Application::GetInfo();
    Dbg::Log("Game Initialization Started");
    Dbg::Log("App Name: " + info.productName + " Bundle ID: " + info.bundleId +
             " App Version: " + info.version + " BuildNumber: " + info.buildNumber);
    Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Engine::Application::SetMultiTouchEnabled(true);
    Succeed();
}

void InitializeAppServicesStartupState::OnEnter() {
    // Subscribed before Initialize() so that a report made from inside that call is not missed. A
    // false value is ignored and the state goes on waiting.
    initialized = AppServices::OnInitialized.Subscribe([this](bool value) {
        if (value) {
            Succeed();
        }
    });
    AppServices::Initialize();
}

void InitializeAppServicesStartupState::OnExit() {
    // The callback holds `this`; dropping it keeps a later report from sending Success for a state
    // the machine has already left. A retry subscribes again in OnEnter.
    initialized.Reset();
    StartupStateBase::OnExit();
}

void InitializeGameServicesStartupState::OnEnter() {
    GameRegistry::Initialize(MakeGameServicesSetup());
    Succeed();
}

GameServices::Setup InitializeGameServicesStartupState::MakeGameServicesSetup() {
    GameServices::Setup setup = GameRegistry::MakeSetup();
    // These are makers, not instances: the save and analytics services are looked up when the
    // maker is called, so both must exist by then, not when the setup is put together.
    setup.tutorial = [] {
        return std::make_unique<TutorialService>(
            std::make_unique<TutorialPersistency>(GameRegistry::Save()),
            std::make_unique<TutorialAnalytics>(AppServices::Analytics()));
    };
    setup.tutorialManager = [] { return std::make_unique<TutorialManager>(); };
    return setup;
}

void LoadUISceneStartupState::OnEnter() {
    // Both callbacks hold `this`, so the state must outlive the load. After a failure, TearDown
    // destroys the main loop's object and with it a load still under way.
    GameServices::Scene().LoadScene(
        Constants::UI_SCENE, [this] { Succeed(); },
        [this](float progress) { SetCurrentProgression(progress); });
}

void LoadConfigDataStartupState::OnEnter() {
    GameRegistry::Data().LoadConfig(
        [this](std::int32_t fileIndex, std::int32_t fileCount, float progress) {
            // Keeps a count of zero out of the division. With 4 files, index 2 and that file half
            // read, the progress is (2 + 0.5) / 4 = 0.625.
            if (fileCount > 0) {
                SetCurrentProgression((static_cast<float>(fileIndex) + progress) /
                                      static_cast<float>(fileCount));
            }
        },
        [this] {
            Dbg::Log("Config loaded");
            Succeed();
        });
}

// Passes straight on, since the saved record is read in LoadPlayerDataStartupState; the state
// still leaves its own step in the funnel.
void LoadSaveDataStartupState::OnEnter() {
    Succeed();
}

void LoadPlayerDataStartupState::OnEnter() {
    Contexts& contexts = Contexts::sharedInstance();
    const std::optional<MetaSaveData> record = GameRegistry::Save().LoadMeta();
    if (record) {
        // The current time is passed in, so RestorePlayer measures the time away against the
        // caller's instant and reads no clock for it.
        RestorePlayer(contexts, *record, GameServices::Time().Now());
    } else {
        CreateNewPlayer(contexts);
    }
    // Follows both branches because it skips offers already held or bought, which it can tell only
    // once the player's entities are in place.
    CreateTimedOffers(contexts);

    // The delay is a fixed addition, not a wait until the minimum is reached: arriving at 2.0 s
    // the state goes on at about 2.35 s, arriving at 4.0 s it goes on at once.
    if (Engine::Time::RealtimeSinceStartup() < Constants::MIN_STARTUP_SECONDS) {
        AppServices::MainLoop().DelayedCall(Constants::EXTRA_DELAY_SECONDS, [this] { Succeed(); });
    } else {
        Succeed();
    }
}

void LoadPlayerDataStartupState::AddOfflineTime(float offlineTime) {
    SaveService::AddPlayerOfflineTime(offlineTime);
}

void StartGameStartupState::OnEnter() {
    Engine::SceneObject* game = Engine::SceneObject::Create(::Game::Constants::OBJECT_NAME);
    auto& root = game->AddComponent<::Game>();
    // The game registry goes first because its services are built on the application's, such as
    // the tutorial analytics on the analytics service.
    root.SetRegistryTeardown([] {
        GameRegistry::Destroy();
        AppServices::Destroy();
    });
    game->AddComponent<InputController>();
    Succeed();
    GameRegistry::Save().SetGameLaunched(true);
    // The tutorial is optional: without a registered service there is no panel to set up.
    if (GameServices::Locator().HasService<ITutorialService>()) {
        GameServices::Tutorial().InitializePanel();
    }
}

void FailedStartupState::OnEnter() {
    Dbg::LogError("Start-up failed; it starts again from the application services");
    pending = true;
    // The closure keeps its own number. If the state is left and entered again before the frame
    // ends, the first closure holds 1 while `attempt` is 2 and does nothing, so only the second
    // tears down. `pending` covers a state that was left and not entered again.
    const int retry = ++attempt;
    atFrameEnd([this, retry] {
        if (!pending || retry != attempt) {
            return;
        }
        // Must precede Succeed(), which can enter the next state before it returns; torn down
        // afterwards, the newly built services would be lost.
        TearDown();
        Succeed();
    });
}

void FailedStartupState::OnExit() {
    pending = false;
    StartupStateBase::OnExit();
}

void FailedStartupState::TearDown() {
    Engine::SceneManager& scenes = Engine::SceneManager::Instance();
    // The failure may have come before the scene was loaded or the application services existed,
    // so each is looked for before it is touched.
    if (Engine::Scene* ui = scenes.FindScene(LoadUISceneStartupState::Constants::UI_SCENE)) {
        scenes.UnloadScene(*ui);
    }
    // The screens go before the services they use, and both before the entities they watch.
    scenes.FlushDestroyed();
    GameRegistry::Destroy();
    if (AppServices::Exists()) {
        // The main loop's object outlives its service; with it go the routines still running on
        // it (a configuration load, a scene load, a delayed call), which would run on into the
        // next start-up.
        auto* loop = dynamic_cast<Tolv::Framework::Services::MainLoop::MainLoopService*>(
            &AppServices::MainLoop());
        // A main loop of another type gives a null `loop`, and then there is no controller object
        // to remove.
        if (loop != nullptr && loop->Controller() != nullptr) {
            Engine::SceneObject::Destroy(&loop->Controller()->GetSceneObject());
        }
    }
    AppServices::Destroy();
    // A second flush, for what was destroyed since the first, the main loop's object included,
    // before the entities are replaced.
    scenes.FlushDestroyed();
    // Swaps in an empty set of contexts; code that kept a reference to the former one has to ask
    // sharedInstance() again.
    Contexts::sharedInstance(std::make_unique<Contexts>());
}

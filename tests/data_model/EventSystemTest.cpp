// Event and cleanup features run through a small root group, one pass = execute then cleanup.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/Game/GameCleanupSystems.h"
#include "data_model/generated/Game/GameEventSystems.h"
#include "data_model/generated/Input/InputCleanupSystems.h"
#include "data_model/generated/Meta/MetaCleanupSystems.h"
#include "data_model/generated/Meta/MetaEventSystems.h"
#include "data_model/generated/Quest/QuestCleanupSystems.h"
#include "data_model/generated/Quest/QuestEventSystems.h"

using namespace DataModel;

namespace {

// Takes arrays of any length, since the features differ in their number of members. The copy into
// strings gives both sides of a comparison the same type.
template <std::size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& members) {
    return {members.begin(), members.end()};
}

// A subscriber of several events that writes what it hears into a shared log and can run a
// reaction on its call.
class Recorder final : public IPositionListener,
                       public IDestroyedListener,
                       public IAnyUnitListener,
                       public ITappedListener,
                       public IAnyCurrencyListener,
                       public ICurrencyListener,
                       public ICurrencyRechargeRemovedListener {
public:
    // Keeps a reference to the log, which must outlive the recorder. Several recorders write to
    // one log, so the order of calls between them can be read from it.
    Recorder(std::string recorderName, std::vector<std::string>& sharedLog)
        : name(std::move(recorderName))
        , log(sharedLog) {}

    // Runs after each call this recorder hears and gets the entity the call was about. It is empty
    // unless a test sets it.
    std::function<void(Engine::Ecs::Entity&)> reaction;

    void OnPosition(GameEntity& entity, Engine::Vector3 value) override {
        Hear("Position " + std::to_string(static_cast<int>(value.x)), entity);
    }
    void OnDestroyed(GameEntity& entity) override { Hear("Destroyed", entity); }
    void OnAnyUnit(GameEntity& entity) override {
        // The creation index is logged because an Any event can concern any entity of the context,
        // and the entry must tell which one.
        Hear("AnyUnit " + std::to_string(entity.creationIndex()), entity);
    }
    void OnTapped(GameEntity& entity) override { Hear("Tapped", entity); }
    void OnAnyCurrency(MetaEntity& entity, double amount) override {
        Hear("AnyCurrency " + std::to_string(entity.creationIndex()) + " " +
                 std::to_string(static_cast<int>(amount)),
             entity);
    }
    void OnCurrency(MetaEntity& entity, double amount) override {
        Hear("Currency " + std::to_string(static_cast<int>(amount)), entity);
    }
    void OnCurrencyRechargeRemoved(MetaEntity& entity) override {
        Hear("CurrencyRechargeRemoved", entity);
    }

private:
    void Hear(const std::string& what, Engine::Ecs::Entity& entity) {
        // Logged before the reaction runs, so the entry stands in call order whatever the reaction
        // changes.
        log.push_back(name + ": " + what);
        if (reaction) {
            reaction(entity);
        }
    }

    std::string name;
    std::vector<std::string>& log;
};

// Runs the generated event and cleanup features of the contexts in one root feature. A test
// changes entities, calls Pass and reads the shared log to see who was told, in which order and
// with which values.
class EventSystemTest : public ::testing::Test {
protected:
    EventSystemTest() {
        // The features run in the order they are added here. A different order can change what the
        // logs show when a test touches several contexts.
        root.Emplace<GameEventSystems>(contexts);
        root.Emplace<MetaEventSystems>(contexts);
        root.Emplace<QuestEventSystems>(contexts);
        root.Emplace<GameCleanupSystems>(contexts);
        root.Emplace<InputCleanupSystems>(contexts);
        root.Emplace<QuestCleanupSystems>(contexts);
        root.Emplace<MetaCleanupSystems>(contexts);
    }

    // Execute announces first and Cleanup then clears, so a subscriber still finds a one-pass flag
    // on the entity. With the two swapped, the flag would be gone before anyone heard of it.
    void Pass() {
        root.Execute();
        root.Cleanup();
    }

    // Declaration order matters: the log has to exist before the recorders that refer to it, and
    // the contexts outlive the root whose systems work on them.
    Contexts contexts;
    Feature root{"_Systems"};
    std::vector<std::string> log;
    Recorder a{"a", log};
    Recorder b{"b", log};
    Recorder c{"c", log};
};

} // namespace

TEST(EventFeatureTest, MembersStandInTheirRunningOrder) {
    // Two runs in name order stand behind each other: Attacking to GameUnitStats, then Destroyed
    // to Scale. The prefixes Any and Game do not count for the order, so AnyCollectibleCurrency
    // sits between Attacking and Dragging.
    EXPECT_EQ(Names(GameEventSystems::MEMBERS),
              (std::vector<std::string>{
                  "AttackingEventSystem", "AttackingRemovedEventSystem",
                  "AnyCollectibleCurrencyEventSystem", "DraggingEventSystem",
                  "DraggingRemovedEventSystem", "FingerEventSystem", "TappedEventSystem",
                  "TimerEventSystem", "TimerRemovedEventSystem", "AnyUnitEventSystem",
                  "AnyUnitRemovedEventSystem", "AnyUnitSpawnerEventSystem",
                  "GameUnitStatsEventSystem", "DestroyedEventSystem", "DestroyViewEventSystem",
                  "PositionEventSystem", "RotationEventSystem", "ScaleEventSystem"}));
    EXPECT_EQ(Names(MetaEventSystems::MEMBERS),
              (std::vector<std::string>{
                  "CastleLevelEventSystem", "CastleProgressionEventSystem", "CurrencyEventSystem",
                  "AnyCurrencyEventSystem", "CurrencyRechargeEventSystem",
                  "CurrencyRechargeRemovedEventSystem", "ExtraEnergyRechargeEventSystem",
                  "ExtraRechargeLimitEventSystem", "InfiniteCurrencyEventSystem",
                  "InfiniteCurrencyRemovedEventSystem", "PlayerLevelEventSystem",
                  "TimedOfferEventSystem", "AnyTimedOfferRemovedEventSystem",
                  "UnitLevelEventSystem", "AnyUnitLevelEventSystem", "MetaUnitStatsEventSystem"}));
    EXPECT_EQ(
        Names(QuestEventSystems::MEMBERS),
        (std::vector<std::string>{"ActiveTownQuestEventSystem", "ActiveTownQuestRemovedEventSystem",
                                  "AnyActiveTownQuestRemovedEventSystem", "QuestEventSystem",
                                  "QuestCompletedEventSystem", "QuestCompletedRemovedEventSystem",
                                  "AnyActiveTownQuestEventSystem"}));
    // This order does not follow the names. Entities flagged as destroyed go after the tap and
    // pickup flags are removed but before the put-down and skip-timer components are.
    EXPECT_EQ(
        Names(GameCleanupSystems::MEMBERS),
        (std::vector<std::string>{"DestroySceneUnloadedGameSystem", "RemoveDestroyViewGameSystem",
                                  "RemoveTappedGameSystem", "RemoveDoubleTappedGameSystem",
                                  "RemovePickupGameSystem", "DestroyDestroyedGameSystem",
                                  "RemovePutDownGameSystem", "RemoveSkipTimerGameSystem"}));
    EXPECT_EQ(Names(InputCleanupSystems::MEMBERS),
              std::vector<std::string>{"DestroyInputDataInputSystem"});
    EXPECT_EQ(Names(MetaCleanupSystems::MEMBERS),
              std::vector<std::string>{"DestroyCurrencyAddedMetaSystem"});
    EXPECT_EQ(Names(QuestCleanupSystems::MEMBERS),
              std::vector<std::string>{"DestroyCollectQuestQuestSystem"});

    Contexts contexts;
    // Ties the list of names to the systems really built: a name without a system, or a system
    // without a name, makes the counts differ.
    EXPECT_EQ(GameEventSystems(contexts).Count(), GameEventSystems::MEMBERS.size());
    EXPECT_EQ(GameCleanupSystems(contexts).Count(), GameCleanupSystems::MEMBERS.size());
}

TEST_F(EventSystemTest, ChangesInOnePassReachSubscribersOnceWithTheLastValues) {
    GameEntity* unit = contexts.game().CreateEntity();
    unit->AddPositionListener(&a);
    Pass();
    EXPECT_TRUE(log.empty()); // subscribing alone calls nobody

    // Three changes before one pass are gathered as one. The value is read when the subscriber is
    // called, so 1 and 2 are never heard.
    unit->ReplacePosition({1, 0, 0});
    unit->ReplacePosition({2, 0, 0});
    unit->ReplacePosition({3, 0, 0});
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"a: Position 3"});
    // The changes of the last pass have been used up, so a pass without new ones adds nothing to
    // the log.
    Pass();
    EXPECT_EQ(log.size(), 1u); // announced once

    // Added then removed before the pass: the added event finds nothing, the removed one calls.
    MetaEntity* gold = contexts.meta().CreateEntity();
    // Subscribes to the removal only. The call needs no component on the entity any more, since a
    // removal is announced when it is absent.
    gold->AddCurrencyRechargeRemovedListener(&a);
    gold->AddCurrencyRecharge(0, 10);
    gold->RemoveCurrencyRecharge();
    log.clear();
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"a: CurrencyRechargeRemoved"});
}

TEST_F(EventSystemTest, AOnePassFlagSetAfterTheEventFeaturesIsNeverAnnounced) {
    GameEntity* button = contexts.game().CreateEntity();
    button->AddTappedListener(&a);
    button->isTapped(true); // between passes: announced in the next pass, then cleared
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"a: Tapped"});
    EXPECT_FALSE(button->isTapped());

    // Execute and Cleanup are called apart to place a change between them. The cleanup takes the
    // flag off before the following pass can announce it.
    root.Execute();
    button->isTapped(true); // after the event features, as a late system would
    root.Cleanup();
    Pass();
    // The add was noticed, but at dispatch the entity no longer has the flag, so the log keeps its
    // single entry.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventSystemTest, SubscriptionsChangedDuringADispatchTakeEffectFromTheNextOne) {
    GameEntity* unit = contexts.game().CreateEntity();
    unit->AddPositionListener(&a);
    unit->AddPositionListener(&b);
    a.reaction = [&](Engine::Ecs::Entity&) {
        unit->RemovePositionListener(&b);
        unit->AddPositionListener(&c);
        a.reaction = nullptr;
    };
    // The change that starts the dispatch. During the call to a, the list goes from a, b to a, c,
    // while the running dispatch continues on the copy made before.
    unit->AddPosition({1, 0, 0});
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"a: Position 1",
                                             "b: Position 1"})); // b was in the copy; c was not
    // The log is not cleared in between, so the expected list below repeats the first two entries.
    // Now the changed list counts: c is called and b is not.
    unit->ReplacePosition({2, 0, 0});
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"a: Position 1", "b: Position 1", "a: Position 2",
                                             "c: Position 2"}));
}

TEST_F(EventSystemTest, AnyEventsReachEverySubscriberOfEveryListenerEntity) {
    GameEntity* first = contexts.game().CreateEntity();
    GameEntity* second = contexts.game().CreateEntity();
    GameEntity* listeners = contexts.game().CreateEntity();
    GameEntity* moreListeners = contexts.game().CreateEntity();
    // a stands on two listener entities and is therefore called twice for each changed unit.
    // Duplicates are not merged.
    listeners->AddAnyUnitListener(&a);
    listeners->AddAnyUnitListener(&b);
    moreListeners->AddAnyUnitListener(&a);
    first->isUnit(true);
    second->isUnit(true);
    Pass();
    // The nesting shows in the order: changed entities outside, then listener entities, then the
    // subscribers of each. Two units times three subscriptions give six calls.
    EXPECT_EQ(log, (std::vector<std::string>{"a: AnyUnit 0", "b: AnyUnit 0", "a: AnyUnit 0",
                                             "a: AnyUnit 1", "b: AnyUnit 1", "a: AnyUnit 1"}));
}

TEST_F(EventSystemTest, PriorityOneEventsFollowThePriorityZeroOnesInNameOrder) {
    GameEntity* unit = contexts.game().CreateEntity();
    GameEntity* listener = contexts.game().CreateEntity();
    listener->AddAnyUnitListener(&b);
    unit->AddPositionListener(&a);
    unit->AddDestroyedListener(&a);
    // The changes are made in the reverse of the order in which they are heard. The order of the
    // systems decides, not the order of the changes.
    unit->AddPosition({4, 0, 0});
    unit->isDestroyed(true);
    unit->isUnit(true);
    Pass();
    EXPECT_EQ(log, (std::vector<std::string>{"b: AnyUnit 0", "a: Destroyed", "a: Position 4"}));
    EXPECT_FALSE(unit->IsEnabled()); // destroyed by the cleanup of the same pass
}

TEST_F(EventSystemTest, ASubscriberChangingALaterEntityOrListenerEntityDoesNotBreakTheDispatch) {
    MetaEntity* gold = contexts.meta().CreateEntity();
    MetaEntity* gem = contexts.meta().CreateEntity();
    gold->AddCurrencyListener(&a);
    gem->AddCurrencyListener(&b);
    // gem is already among the gathered entities when a is called for gold. The system has to look
    // again for the currency before it turns to gem, or it would announce a component that is
    // gone.
    a.reaction = [&](Engine::Ecs::Entity&) { gem->RemoveCurrency(); };
    gold->AddCurrency(5);
    gem->AddCurrency(7);
    Pass();
    EXPECT_EQ(log,
              std::vector<std::string>{"a: Currency 5"}); // gem lost its currency before its turn

    log.clear();
    a.reaction = nullptr;
    MetaEntity* firstListener = contexts.meta().CreateEntity();
    MetaEntity* secondListener = contexts.meta().CreateEntity();
    firstListener->AddAnyCurrencyListener(&c);
    secondListener->AddAnyCurrencyListener(&b);
    // Destroys a listener entity whose turn is still to come in the same dispatch. The check keeps
    // another call of c from destroying it twice.
    c.reaction = [&](Engine::Ecs::Entity&) {
        if (secondListener->IsEnabled()) {
            secondListener->Destroy();
        }
    };
    gold->ReplaceCurrency(6);
    Pass();
    // The subscriber of the entity itself comes before the Any event, as in the member order. In
    // the second entry 0 is the creation index of gold and 6 the amount.
    EXPECT_EQ(log, (std::vector<std::string>{"a: Currency 6",
                                             "c: AnyCurrency 0 6"})); // b's entity went first

    // A later entity whose listener list an earlier subscriber took away is passed over.
    log.clear();
    // Without this entity no Any subscriber is left, so only the per-entity event can write to the
    // log.
    firstListener->Destroy();
    a.reaction = [&](Engine::Ecs::Entity&) { gem->RemoveCurrencyListener(); };
    gold->ReplaceCurrency(9);
    // This time gem keeps its currency and loses only its listener list, so the system must test
    // for both before it calls anyone.
    gem->AddCurrency(8);
    Pass();
    EXPECT_EQ(log, std::vector<std::string>{"a: Currency 9"});
    EXPECT_FALSE(gem->hasCurrencyListener());
}

TEST_F(EventSystemTest, CleanupRunsInItsFixedOrder) {
    GameEntity* both = contexts.game().CreateEntity();
    both->isDestroyed(true);
    both->isDestroyView(true);
    // This entity is due for three steps. The destroy-view flag is removed before it is destroyed,
    // and the put-down step comes after, when the entity is already gone.
    both->AddPutDown({1, 1}, {2, 2});
    GameEntity* scene = contexts.game().CreateEntity();
    // Scene entities are destroyed by the first step, so the later removal of tapped flags has to
    // cope with an entity that had one and no longer exists.
    scene->isSceneUnloaded(true);
    scene->isTapped(true);
    GameEntity* tapped = contexts.game().CreateEntity();
    // Carries only components that are removed, none that destroys its entity. It has to survive
    // without them and is the one entity counted in the game context.
    tapped->isTapped(true);
    tapped->AddSkipTimer("build");
    // In these three contexts the cleanup destroys the whole entity and does not just take off the
    // component, which is why their counts fall to 0.
    contexts.input().CreateEntity()->AddInputData({0, 0}, {1, 1});
    contexts.meta().CreateEntity()->AddCurrencyAdded("gold", 3);
    QuestEntity* order = contexts.quest().CreateEntity();
    order->AddCollectQuest({0.5f, 0.5f});

    Pass();
    EXPECT_FALSE(both->IsEnabled());
    EXPECT_FALSE(scene->IsEnabled());
    EXPECT_TRUE(tapped->IsEnabled());
    EXPECT_FALSE(tapped->isTapped());
    EXPECT_FALSE(tapped->hasSkipTimer());
    EXPECT_EQ(contexts.game().Count(), 1u);
    EXPECT_EQ(contexts.input().Count(), 0u);
    EXPECT_EQ(contexts.meta().Count(), 0u);
    EXPECT_EQ(contexts.quest().Count(), 0u);
}

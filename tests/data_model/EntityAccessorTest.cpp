// Typed entity accessors: flags and their shared instances, data components taken from the pools,
// listener-list subscriptions, the shared-component interfaces, the Config add/replace parameters.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"

using namespace DataModel;

namespace {

// Counts what one entity announces.
class Announcements final : public Engine::Ecs::IEntityObserver {
public:
    // Separate counters let a test tell a first add from a replace. The component arguments of the
    // callbacks are ignored.
    int added = 0;
    int removed = 0;
    int replaced = 0;

    void OnComponentAdded(Engine::Ecs::Entity&, int, Engine::Ecs::IComponent*) override { ++added; }
    void OnComponentRemoved(Engine::Ecs::Entity&, int, Engine::Ecs::IComponent*) override {
        ++removed;
    }
    void OnComponentReplaced(Engine::Ecs::Entity&, int, Engine::Ecs::IComponent*,
                             Engine::Ecs::IComponent*) override {
        ++replaced;
    }
    void OnEntityDestroyed(Engine::Ecs::Entity&) override {}
};

// Does nothing when called. The tests use only the addresses of its instances, to follow who is in
// a listener list.
class Listener final : public IAttackingListener {
public:
    void OnAttacking(GameEntity&, Engine::Vector3) override {}
};

} // namespace

TEST(EntityAccessorTest, SettingAFlagToItsCurrentStateChangesAndAnnouncesNothing) {
    GameContext game;
    GameEntity* entity = game.CreateEntity();
    Announcements seen;
    entity->AddObserver(&seen);

    // Five calls follow, but only two change the state: the first true and the first false after
    // it. That is why added and removed both end at 1.
    entity->isUnit(false);
    entity->isUnit(true);
    entity->isUnit(true);
    EXPECT_TRUE(entity->isUnit());
    EXPECT_EQ(seen.added, 1);
    entity->isUnit(false);
    entity->isUnit(false);
    EXPECT_FALSE(entity->isUnit());
    EXPECT_EQ(seen.removed, 1);
    EXPECT_EQ(seen.replaced, 0);
    // The observer is a local declared after the context, so it is destroyed first. Taking it off
    // here keeps the entity from holding a pointer to an observer that is gone.
    entity->RemoveObserver(&seen);
}

TEST(EntityAccessorTest, AFlagUsesTheSharedInstanceWhenItsPoolIsEmpty) {
    GameContext game;
    GameEntity* a = game.CreateEntity();
    GameEntity* b = game.CreateEntity();
    // A reference to the live pool, so the later counts show what adding and removing the flag did
    // to it in the meantime.
    Engine::Ecs::ComponentPool& pool = a->GetComponentPool(GameComponentsLookup::Unit);
    ASSERT_TRUE(pool.IsEmpty());

    // A flag carries no data, so two entities can hold the very same object at once. Nothing may
    // treat such a component as belonging to one entity.
    a->isUnit(true);
    b->isUnit(true);
    EXPECT_EQ(a->FindComponent(GameComponentsLookup::Unit), GameEntity::unitComponent);
    EXPECT_EQ(b->FindComponent(GameComponentsLookup::Unit), GameEntity::unitComponent);

    // Removing a flag puts its pointer into the pool without asking whether it is there already.
    a->isUnit(false);
    b->isUnit(false);
    EXPECT_EQ(pool.Count(), 2u); // the shared instance, twice
    // Each set takes one pointer out, so the count goes from 2 to 0, and both entities end up with
    // the shared instance again.
    a->isUnit(true);
    b->isUnit(true);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_EQ(b->FindComponent(GameComponentsLookup::Unit), GameEntity::unitComponent);

    // Each entity type has its own instance of a flag class shared by two contexts.
    ConfigContext config;
    ConfigEntity* entry = config.CreateEntity();
    entry->isDraggable(true);
    EXPECT_EQ(entry->FindComponent(ConfigComponentsLookup::Draggable),
              ConfigEntity::draggableComponent);
    // The casts to void* compare bare addresses, whatever the static types of the two pointers
    // are.
    EXPECT_NE(static_cast<void*>(ConfigEntity::draggableComponent),
              static_cast<void*>(GameEntity::draggableComponent));
}

TEST(EntityAccessorTest, AddAndReplaceWriteEveryFieldOfAPooledInstance) {
    MetaContext meta;
    MetaEntity* entity = meta.CreateEntity();
    Announcements seen;
    entity->AddObserver(&seen);

    entity->ReplaceCurrencyRecharge(1.5f, 60.0f); // adds when absent
    EXPECT_EQ(seen.added, 1);
    // The new values go into another instance, and the one holding 1.5 and 60 goes to the pool.
    // The removal below sends the one holding 2.5 and 30 after it.
    entity->ReplaceCurrencyRecharge(2.5f, 30.0f);
    EXPECT_EQ(seen.replaced, 1);
    EXPECT_EQ(entity->currencyRecharge().current, 2.5f);
    EXPECT_EQ(entity->currencyRecharge().duration, 30.0f);

    entity->RemoveCurrencyRecharge();
    Engine::Ecs::ComponentPool& pool =
        entity->GetComponentPool(MetaComponentsLookup::CurrencyRecharge);
    EXPECT_EQ(pool.Count(), 2u);              // the replaced and the removed instance
    entity->AddCurrencyRecharge(0.0f, 10.0f); // takes a used instance and overwrites every field
    EXPECT_EQ(pool.Count(), 1u);
    // Neither 0 nor 10 occurs in the two used instances, so a field that AddCurrencyRecharge
    // failed to write would show its old value here, whichever instance was taken.
    EXPECT_EQ(entity->currencyRecharge().current, 0.0f);
    EXPECT_EQ(entity->currencyRecharge().duration, 10.0f);
    entity->RemoveObserver(&seen);
}

TEST(EntityAccessorTest, SubscribingAnnouncesAnAddThenReplacesAndKeepsTheSameList) {
    GameContext game;
    GameEntity* entity = game.CreateEntity();
    Announcements seen;
    entity->AddObserver(&seen);
    Listener a, b;

    // The first subscription creates the component with its list, which is announced as an add.
    // Later ones find the component and are announced as replaces.
    entity->AddAttackingListener(&a);
    EXPECT_EQ(seen.added, 1);
    // Keeps the list of the first subscription, so the checks below can follow its contents and
    // prove that later replaces hand on the same object.
    const auto list = entity->attackingListener().value;
    entity->AddAttackingListener(&b);
    entity->AddAttackingListener(&a); // no test for duplicates
    EXPECT_EQ(seen.added, 1);
    EXPECT_EQ(seen.replaced, 2);
    EXPECT_EQ(entity->attackingListener().value, list); // the same list object
    // The list keeps the order of subscription, and a listener added twice stands in it twice.
    EXPECT_EQ(*list, (ListenerVector<IAttackingListener>{&a, &b, &a}));

    // From a, b, a only the leading a goes. The list is not empty afterwards, so the component
    // stays.
    entity->RemoveAttackingListener(&a); // the first occurrence
    EXPECT_EQ(*list, (ListenerVector<IAttackingListener>{&b, &a}));
    Listener stranger;
    entity->RemoveAttackingListener(&stranger); // not subscribed: unchanged, still a replace
    EXPECT_EQ(*list, (ListenerVector<IAttackingListener>{&b, &a}));
    // Two replaces came from the second and third subscription and two from the removals. The
    // removal that found nobody counts as well, so observers can see a replace with an unchanged
    // list.
    EXPECT_EQ(seen.replaced, 4);
    entity->RemoveObserver(&seen);
}

TEST(EntityAccessorTest, UnsubscribingTheLastListenerRemovesTheComponentWhenAsked) {
    GameContext game;
    GameEntity* entity = game.CreateEntity();
    Listener a;

    entity->AddAttackingListener(&a);
    // Passing false keeps the component with an empty list, so having the component does not prove
    // that anyone is subscribed.
    entity->RemoveAttackingListener(&a, false);
    ASSERT_TRUE(entity->hasAttackingListener());
    EXPECT_TRUE(entity->attackingListener().value->empty());

    // Subscribing works on the kept empty list. Without the second argument, the removal that
    // empties the list also takes the component off the entity.
    entity->AddAttackingListener(&a);
    entity->RemoveAttackingListener(&a);
    EXPECT_FALSE(entity->hasAttackingListener());
}

TEST(EntityAccessorTest, SharedComponentInterfacesReachEachContextsOwnIndex) {
    Contexts contexts;
    // Both entities are used through the same interface. Each one must map the call to the
    // component index of its own context.
    IUniqueIdEntity& game = *contexts.game().CreateEntity();
    IUniqueIdEntity& config = *contexts.config().CreateEntity();
    game.AddUniqueId("unit-1");
    // Nothing is there to replace yet, so this call adds the component.
    config.ReplaceUniqueId("gold");
    // The literals pin the unique-id component to index 70 in the Game context and 20 in the
    // Config context, so a shift in the numbering shows up here.
    EXPECT_TRUE(dynamic_cast<GameEntity&>(game).HasComponent(70));
    EXPECT_TRUE(dynamic_cast<ConfigEntity&>(config).HasComponent(20));
    EXPECT_EQ(game.uniqueId().id, "unit-1");
    EXPECT_EQ(config.uniqueId().ToString("UniqueId"), "UniqueId=gold");

    // These are checked at compile time: a missing or surplus interface stops the build and never
    // reaches a test run.
    static_assert(std::is_base_of_v<IUnitStatsEntity, MetaEntity> &&
                  std::is_base_of_v<IUnitStatsEntity, GameEntity>);
    static_assert(std::is_base_of_v<ITappableEntity, ConfigEntity> &&
                  !std::is_base_of_v<IUniqueIdEntity, InputEntity>);
}

TEST(EntityAccessorTest, ConfigAddAndReplaceTakeOnlyThePublicFields) {
    // For a pointer to a member function, is_invocable_v takes the object first and then the
    // arguments. The list of tags is the only argument, and the text field is not among them.
    static_assert(std::is_invocable_v<decltype(&ConfigEntity::AddTag), ConfigEntity&,
                                      const std::vector<std::string>&>);
    // A duration and a condition function are enough here. The script text the condition was made
    // from is not a parameter.
    static_assert(std::is_invocable_v<decltype(&ConfigEntity::ReplaceTimedOfferConfig),
                                      ConfigEntity&, int, const ScriptFunction&>);
    static_assert(std::is_invocable_v<decltype(&ConfigEntity::AddTraitEffectConfig), ConfigEntity&,
                                      const ScriptFunction&, const ScriptFunction&>);
    static_assert(
        std::is_invocable_v<decltype(&ConfigEntity::AddShopProductConfig), ConfigEntity&, bool,
                            bool, int, const std::optional<std::vector<ScriptFunction>>&>);

    ConfigContext config;
    ConfigEntity* entry = config.CreateEntity();
    entry->AddTag({"a"});
    EXPECT_FALSE(entry->tag().tags.has_value()); // a fresh instance has no text
    entry->tag().tags = "a";
    // The instance goes to the pool with tags still set to "a". The next AddTag takes it out again
    // and writes tagList alone, so the two fields then hold unrelated values.
    entry->RemoveTag();
    entry->AddTag({"b", "c"}); // the pooled instance keeps its text
    EXPECT_EQ(entry->tag().tags, "a");
    EXPECT_EQ(entry->tag().tagList, (std::vector<std::string>{"b", "c"}));
}

TEST(EntityAccessorTest, CachedMatchersAreMadeOnceAndPrintTheirComponentNames) {
    // Compares addresses, so a matcher built anew on each call would fail even with equal
    // contents.
    EXPECT_EQ(&GameMatcher::Camera(), &GameMatcher::Camera());
    // The literals 13, 9 and 14 pin the indices these components have in their own contexts. A
    // number means nothing without its context.
    EXPECT_EQ(GameMatcher::Camera().AllOfIndices(), std::vector<int>{13});
    EXPECT_EQ(MetaMatcher::Currency().AllOfIndices(), std::vector<int>{9});
    EXPECT_EQ(QuestMatcher::Quest().AllOfIndices(), std::vector<int>{14});
    // The matchers are passed as View, ActiveContextUIView but print the other way round, so the
    // text does not depend on the order of the arguments.
    EXPECT_EQ(
        GameMatcher::AllOf({GameMatcher::View(), GameMatcher::ActiveContextUIView()}).ToString(),
        "AllOf(ActiveContextUIView, View)");

    GameContext game;
    GameEntity* unit = game.CreateEntity();
    unit->isUnit(true);
    // A null value still makes the component present, and matching asks only for presence.
    game.CreateEntity()->AddView(nullptr);
    // The group is first asked for after the entities exist, so it has to pick up those already in
    // the context.
    EXPECT_EQ(game.GetGroup(GameMatcher::Unit()).GetEntities(), std::vector<GameEntity*>{unit});
    // The first entity matches through Unit and the second through View, which makes two.
    EXPECT_EQ(
        game.GetGroup(GameMatcher::AnyOf({GameComponentsLookup::Unit, GameComponentsLookup::View}))
            .Count(),
        2u);
}

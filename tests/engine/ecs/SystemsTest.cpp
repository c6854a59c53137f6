/*
 * Checks how a Systems container passes each phase on to its members, including containers nested
 * inside it. The first half uses systems that write their calls into one shared log, so the order
 * can be compared as a whole. The second half uses reactive systems that count entities, to show
 * that clearing, deactivating and activating also reach the nested members.
 */
#include "tests/engine/ecs/TestContext.h"

#include <gtest/gtest.h>

namespace EcsTest {
namespace {

class StepLog : public Ecs::IInitializeSystem,
                public Ecs::IExecuteSystem,
                public Ecs::ICleanupSystem,
                public Ecs::ITearDownSystem {
public:
    // Keeps a reference to the caller's log, which must therefore outlive the system.
    StepLog(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Initialize() override { log_.push_back("initialize " + name_); }
    void Execute() override { log_.push_back("execute " + name_); }
    void Cleanup() override { log_.push_back("cleanup " + name_); }
    void TearDown() override { log_.push_back("tearDown " + name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Takes part in one phase only, so its name must be absent from the other three phases in the log.
class ExecuteOnly : public Ecs::IExecuteSystem {
public:
    ExecuteOnly(std::vector<std::string>& log, std::string name)
        : log_(log)
        , name_(std::move(name)) {}
    void Execute() override { log_.push_back("execute " + name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(EcsSystems, RunMembersInTheOrderAddedAndRecurseIntoNestedGroups) {
    std::vector<std::string> log;
    Ecs::Systems root;
    root.Add(std::make_unique<StepLog>(log, "a"));
    auto nested = std::make_unique<Ecs::Systems>();
    // Add returns the container, which lets calls be chained.
    nested->Add(std::make_unique<StepLog>(log, "b")).Add(std::make_unique<ExecuteOnly>(log, "c"));
    root.Add(std::move(nested));
    root.Emplace<StepLog>(log, "d");

    root.Initialize();
    root.Execute();
    root.Cleanup();
    root.TearDown();

    // Each phase runs through all members before the next begins, with b and c at the place where
    // the nested container was added. Tear-down uses the same order, not the reverse.
    EXPECT_EQ(log, (std::vector<std::string>{"initialize a", "initialize b", "initialize d",
                                             "execute a", "execute b", "execute c", "execute d",
                                             "cleanup a", "cleanup b", "cleanup d", "tearDown a",
                                             "tearDown b", "tearDown d"}));
    EXPECT_THROW(root.Add(nullptr), Ecs::EcsException);
}

class CountingSystem : public Ecs::ReactiveSystem<TestEntity> {
public:
    explicit CountingSystem(TestContext& context)
        : ReactiveSystem(context, {Ecs::Matcher::AllOf({Index::Health}).Added()}) {}
    int reacted = 0;

protected:
    void React(std::vector<TestEntity*>& entities) override {
        reacted += static_cast<int>(entities.size());
    }
};

TEST(EcsSystems, SwitchReactiveSystemsOfNestedGroups) {
    TestContext context;
    Ecs::Systems root;
    auto nested = std::make_unique<Ecs::Systems>();
    // The reference stays valid after the move below, because moving the unique_ptr hands over
    // ownership and leaves the container where it is.
    CountingSystem& inner = nested->Emplace<CountingSystem>(context);
    root.Add(std::move(nested));
    CountingSystem& outer = root.Emplace<CountingSystem>(context);

    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    root.ClearReactiveSystems(); // forget what was recorded
    root.Execute();
    // Neither count can go below zero, so a sum of 0 means that neither system reacted.
    EXPECT_EQ(inner.reacted + outer.reacted, 0);

    root.DeactivateReactiveSystems();
    e->ReplaceHealth(2);
    root.Execute();
    EXPECT_EQ(inner.reacted + outer.reacted, 0);

    root.ActivateReactiveSystems();
    e->ReplaceHealth(3);
    root.Execute();
    // Three changes were made, but the first was cleared and the second happened while inactive,
    // so only the replace to 3 is counted.
    EXPECT_EQ(inner.reacted, 1);
    EXPECT_EQ(outer.reacted, 1);
}

} // namespace
} // namespace EcsTest

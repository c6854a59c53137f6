/*
 * Steps the action queue by hand, one service Update or system Execute per pretend frame, with
 * fakes for input blocking and time. Pushing creates an action at once, and on an idle, running
 * queue it also starts it, so some checks hold before a frame has run. A traced action writes each
 * lifecycle call to a shared log, which lets the order across several actions be compared as one
 * list.
 */
#include "app/action_queue/ActionQueueService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/action_queue/Actions.h"

namespace {

class CountingBlocker final : public IInputBlocker {
public:
    // Blocks nest: two blocks need two unblocks before Blocked turns false.
    void SetInputBlocked(bool blocked) override { count += blocked ? 1 : -1; }
    bool Blocked() const { return count > 0; }
    int count = 0;
};

class StepTime final : public ITimeService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    Engine::DateTime Now() const override { return {}; }
    float DeltaTime() const override { return 0.1F; }
};

/// Notes its steps.
class TracedAction final : public AbstractAction {
public:
    TracedAction(std::string actionName, std::vector<std::string>& traceLog)
        : name(std::move(actionName))
        , trace(traceLog) {}
    void Create() override { trace.push_back("create " + name); }
    void Start() override { trace.push_back("start " + name); }
    void End() override { trace.push_back("end " + name); }
    void Update() override {
        trace.push_back("update " + name);
        // Completes on its first update, so one service update is enough to finish each traced
        // action.
        CompleteAction();
    }

private:
    std::string name;
    std::vector<std::string>& trace;
};

TEST(ActionQueueTest, BlockWaitAndUnblockRunInOrderOverScaledTime) {
    ActionQueueService service;
    ActionQueueSystem system(service);
    CountingBlocker blocker;
    StepTime time;
    ActionQueue& queue = service.DefaultQueue();
    queue.Push(std::make_shared<BlockInputAction>(blocker));
    queue.Push(std::make_shared<WaitForSecondsAction>(2.0F, &time));
    queue.Push(std::make_shared<UnblockInputAction>(blocker));
    EXPECT_TRUE(blocker.Blocked()) << "blocked at once";

    int frames = 0;
    // The cap of 100 ends the loop if the unblock never comes; the frame count then fails the
    // check below.
    while (blocker.Blocked() && frames < 100) {
        system.Execute();
        ++frames;
    }
    // 2.0 / 0.1 gives 20 frames, but 0.1 has no exact binary form, so a running sum may cross 2.0
    // one frame early or late.
    EXPECT_NEAR(frames, 20, 1) << "about two scaled seconds of 0.1 s frames";
    EXPECT_FALSE(queue.HasAction());
    EXPECT_EQ(&service.Item("default"), &queue);
}

TEST(ActionQueueTest, ActionsAreCreatedWhenPushedAndStartOnlyOnARunningQueue) {
    std::vector<std::string> trace;
    ActionQueueService service;
    ActionQueue& queue = service.Item("popups");
    queue.Status = ActionQueueStatus::Paused;
    queue.Push(std::make_shared<TracedAction>("a", trace));
    queue.Push(std::make_shared<TracedAction>("b", trace));
    service.Update();
    EXPECT_EQ(trace, (std::vector<std::string>{"create a", "create b"}));

    queue.Status = ActionQueueStatus::Running;
    service.Update();
    EXPECT_EQ(trace.size(), 2U) << "running again starts nothing by itself";
    // This push, not the updates before it, sets "a" going, which is why "create c" is logged
    // ahead of "start a". The three updates then finish one action each.
    queue.Push(std::make_shared<TracedAction>("c", trace));
    service.Update();
    service.Update();
    service.Update();
    EXPECT_EQ(trace, (std::vector<std::string>{"create a", "create b", "create c", "start a",
                                               "update a", "end a", "start b", "update b", "end b",
                                               "start c", "update c", "end c"}));
    EXPECT_FALSE(queue.HasAction());
}

TEST(ActionQueueTest, ACallbackActionHoldsTheQueueUntilItAnswersTrue) {
    ActionQueueService service;
    int asked = 0;
    // Answers false, false, then true. Five updates run, so a count that stays at 3 shows the
    // finished action is not asked again.
    service.DefaultQueue().Push(std::make_shared<CallbackAction>([&] { return ++asked == 3; }));
    for (int i = 0; i < 5; ++i) {
        service.Update();
    }
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(service.DefaultQueue().HasAction());
}

} // namespace

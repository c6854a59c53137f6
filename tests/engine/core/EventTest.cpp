/*
 * Pins down the contract of delegates and events: what makes two delegates equal, and what a
 * dispatch does when its handlers change, end or destroy things while it runs. Invoke works over a
 * copy of the subscriber list, so Add and Remove show from the next dispatch on. Ended
 * subscriptions and destroyed tracked objects are the exception and are skipped at once. Handlers
 * append to a shared list of calls, and the tests compare its order and content.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using Engine::Delegate;
using Engine::Event;

struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(int value) { calls->push_back(name + std::to_string(value)); }
    void Other(int value) { calls->push_back(name + "other" + std::to_string(value)); }
};

// Deriving from Trackable lets an event notice that the object is gone, even though the delegate
// is built from a raw pointer.
struct TrackedRecorder : Engine::Trackable {
    std::vector<std::string>* calls;
    explicit TrackedRecorder(std::vector<std::string>* c) : calls(c) {}
    void OnValue(int value) { calls->push_back("tracked" + std::to_string(value)); }
};

TEST(DelegateTests, IdentityIsTheSameMemberFunctionOfTheSameObject) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Recorder b{&calls, "b"};
    using D = Delegate<void(int)>;
    EXPECT_EQ(D(&a, &Recorder::OnValue), D(&a, &Recorder::OnValue));
    EXPECT_FALSE(D(&a, &Recorder::OnValue) == D(&b, &Recorder::OnValue));
    EXPECT_FALSE(D(&a, &Recorder::OnValue) == D(&a, &Recorder::Other));

    // A lambda has no object and member function to compare, so copies of one delegate are equal,
    // while two built separately differ even with the same text.
    D lambda([&](int) {});
    D copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == D([&](int) {}));
}

TEST(EventTests, AddUniqueIgnoresDuplicatesAndRemoveTakesOneSubscription) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Event<int> event;
    EXPECT_TRUE(event.AddUnique({&a, &Recorder::OnValue}));
    EXPECT_FALSE(event.AddUnique({&a, &Recorder::OnValue}));
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));

    event.Add({&a, &Recorder::OnValue});
    event.Invoke(2);
    // Add does not look for duplicates, so the handler is now subscribed twice: one call from the
    // first Invoke and two from this one.
    EXPECT_EQ(calls.size(), 3u);

    EXPECT_TRUE(event.Remove({&a, &Recorder::OnValue}));
    event.Invoke(3);
    EXPECT_EQ(calls.back(), "a3");
    // One of the two subscriptions is left, so Invoke(3) added a single call.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(event.Remove({&a, &Recorder::OnValue}));
    EXPECT_FALSE(event.Remove({&a, &Recorder::OnValue}));
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTests, DispatchRunsOverACopyOfTheList) {
    std::vector<std::string> calls;
    Event<> event;
    Delegate<void()> late([&] { calls.push_back("late"); });
    Delegate<void()> second([&] { calls.push_back("second"); });
    Delegate<void()> first([&] {
        calls.push_back("first");
        event.Remove(second);  // still called in this dispatch
        event.AddUnique(late); // first called by the next one
    });
    event.Add(first);
    event.Add(second);

    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // The first handler repeats its Remove and AddUnique here, and neither changes the list any
    // more.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTests, EndedSubscriptionIsNotCalledEvenByTheDispatchUnderWay) {
    std::vector<std::string> calls;
    Event<> event;
    Engine::Subscription second;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        // Unlike Remove, ending the subscription takes effect within the running dispatch, though
        // its copy of the list still holds the handler.
        second.Reset();
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    {
        // The handle owns the subscription, so leaving the block ends it before the next Invoke.
        auto scoped = event.Subscribe([&] { calls.push_back("scoped"); });
    }
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

TEST(EventTests, DestroyedTrackedSubscriberIsNeverCalled) {
    std::vector<std::string> calls;
    Event<int> event;
    auto kept = std::make_unique<TrackedRecorder>(&calls);
    auto shared = std::make_shared<Recorder>(Recorder{&calls, "shared"});
    event.Add({kept.get(), &TrackedRecorder::OnValue});
    event.Add({shared, &Recorder::OnValue});
    // The first handler destroys both subscribers while the dispatch is under way.
    Event<int> outer;
    outer.Add([&](int v) {
        kept.reset();
        // The delegate made from the shared pointer does not keep the recorder alive, so this
        // reset destroys it.
        shared.reset();
        event.Invoke(v);
    });
    outer.Invoke(7);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTests, ANewObjectWhereADestroyedSubscriberLivedIsANewSubscriber) {
    std::vector<std::string> calls;
    Event<int> event;
    // Both objects in the same storage, so the second has the first one's address.
    alignas(TrackedRecorder) unsigned char storage[sizeof(TrackedRecorder)];
    auto* first = new (storage) TrackedRecorder(&calls);
    EXPECT_TRUE(event.AddUnique({first, &TrackedRecorder::OnValue}));
    first->~TrackedRecorder();
    auto* second = new (storage) TrackedRecorder(&calls);
    // Comparing addresses alone would take this for a duplicate and return false.
    EXPECT_TRUE(event.AddUnique({second, &TrackedRecorder::OnValue}));
    event.Invoke(1);
    // One call, not two: the first object's entry must not come alive again through the new object
    // at its address.
    EXPECT_EQ(calls, (std::vector<std::string>{"tracked1"}));
    EXPECT_TRUE(event.Remove({second, &TrackedRecorder::OnValue}));
    EXPECT_FALSE(event.HasSubscribers());
    second->~TrackedRecorder();
}

TEST(EventTests, AHandlerMayDestroyTheEvent) {
    std::vector<std::string> calls;
    auto event = std::make_unique<Event<>>();
    event->Add([&] {
        calls.push_back("first");
        // Destroys the event that is calling this handler. The dispatch's copy must also keep the
        // running lambda alive.
        event.reset();
    });
    event->Add([&] { calls.push_back("second"); });
    Event<>* raw = event.get();
    raw->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}))
        << "the dispatch goes on over its copy";
    EXPECT_EQ(event, nullptr);

    // Destroyed by a nested dispatch: the outer one learns it as well.
    calls.clear();
    event = std::make_unique<Event<>>();
    bool nested = false;
    event->Add([&] {
        if (!nested) {
            nested = true;
            // The nested dispatch takes the other branch and destroys the event. On return, the
            // outer dispatch must stop using the event's members.
            event->Invoke();
            calls.push_back("outer after nested");
        } else {
            event.reset();
        }
    });
    event->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer after nested"}));
    EXPECT_EQ(event, nullptr);
}

TEST(EventTests, HandlerExceptionEndsTheDispatch) {
    std::vector<std::string> calls;
    Event<> event;
    event.Add([] { throw std::runtime_error("boom"); });
    event.Add([&] { calls.push_back("after"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    // The exception passes through Invoke to the caller, and the handlers after the one that threw
    // are skipped.
    EXPECT_TRUE(calls.empty());
}

} // namespace

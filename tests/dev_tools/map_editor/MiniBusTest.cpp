// The bus calls handlers in subscription order from a copy taken when a publish starts: changes
// made by a handler take effect from the next publish.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev_tools/map_editor/bus/MiniBus.h"

namespace {

using Tolv::MapEditor::MiniBus;

// Handlers that append their name to one list show which of them a publish reached and in what
// order. Publishing is synchronous, so the list can be compared as soon as the call returns. The
// bus is static and outlives a test, and the recorded handlers point into the fixture; clearing it
// before and after keeps subscriptions from leaking into the next test or calling into a destroyed
// one.
class MiniBusTest : public ::testing::Test {
protected:
    void SetUp() override { MiniBus::Clear(); }
    void TearDown() override { MiniBus::Clear(); }

    // The handler keeps its own copy of the name but only a pointer to the fixture, so it must not
    // be called once the test is over.
    MiniBus::Handler Recorder(const std::string& name) {
        return MiniBus::Handler([this, name](const MiniBus::Payload&) { calls.push_back(name); });
    }

    std::vector<std::string> calls;
};

TEST_F(MiniBusTest, HandlersRunInSubscriptionOrderWithTheSamePayload) {
    std::vector<int> seen;
    MiniBus::SubscribeToEvent("m", Recorder("first"));
    MiniBus::SubscribeToEvent("m", MiniBus::Handler([&](const MiniBus::Payload& p) {
                                  // Get gives a pointer, null when the key is missing, so the
                                  // value is tested before it is read. The later publish without a
                                  // payload takes that path.
                                  if (const int* n = MiniBus::Get<int>(p, "n")) {
                                      seen.push_back(*n);
                                  }
                                  calls.push_back("second");
                              }));
    // Kept in a variable because unsubscribing needs a handler equal to the one that was added.
    const MiniBus::Handler third = Recorder("third");
    MiniBus::SubscribeToEvent("m", third);
    MiniBus::SubscribeToEvent("m", third); // the same handler twice is called twice
    MiniBus::PublishGameEvent("m", {{"n", 7}});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "third"}));
    EXPECT_EQ(seen, std::vector<int>{7});

    calls.clear();
    MiniBus::UnsubscribeFromEvent("m", third); // only the first equal one goes
    // Removing a handler that was never added, or from a message nobody knows, does nothing.
    MiniBus::UnsubscribeFromEvent("m", Recorder("never added"));
    MiniBus::UnsubscribeFromEvent("unknown", third);
    MiniBus::PublishGameEvent("m");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    MiniBus::PublishGameEvent("nobody listens");
}

TEST_F(MiniBusTest, AHandlerAddedOrRemovedDuringAPublishCountsFromTheNextOne) {
    // Both handlers are declared outside the lambda, which captures them by reference and uses
    // them on each publish.
    const MiniBus::Handler late = Recorder("late");
    const MiniBus::Handler removed = Recorder("removed");
    MiniBus::SubscribeToEvent("m", MiniBus::Handler([&](const MiniBus::Payload&) {
                                  calls.push_back("adder");
                                  MiniBus::SubscribeToEvent("m", late);
                                  MiniBus::UnsubscribeFromEvent("m", removed);
                              }));
    MiniBus::SubscribeToEvent("m", removed);
    MiniBus::PublishGameEvent("m");
    // The copy taken at the start holds adder and removed, so removed still runs and late does
    // not.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "removed"}));

    calls.clear();
    MiniBus::PublishGameEvent("m");
    // adder subscribes late once more during this publish, yet late shows up once: the second
    // entry would count from a third publish.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(MiniBusTest, AHandlerMayPublishFurtherMessages) {
    MiniBus::SubscribeToEvent("outer", MiniBus::Handler([&](const MiniBus::Payload&) {
                                  // Recorded before the nested publish, which runs its handlers to
                                  // the end before it returns; that gives outer, then inner.
                                  calls.push_back("outer");
                                  MiniBus::PublishGameEvent("inner");
                              }));
    MiniBus::SubscribeToEvent("inner", Recorder("inner"));
    MiniBus::PublishGameEvent("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MiniBusTest, AValueOfAnotherTypeReadsAsMissing) {
    const MiniBus::Payload payload{{"size", 3}};
    // The stored 3 is an int and is not converted; a wrong type and an unknown key both give null,
    // so a reader cannot tell them apart.
    EXPECT_EQ(MiniBus::Get<std::string>(payload, "size"), nullptr);
    EXPECT_EQ(MiniBus::Get<int>(payload, "other"), nullptr);
    ASSERT_NE(MiniBus::Get<int>(payload, "size"), nullptr);
}

} // namespace

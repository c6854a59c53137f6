/*
 * Checks how a tutorial flow is read from JSON, compiled into step records, and moved along by
 * events. The flow tests build their flow through Compiled, which reads a single flow "f" and
 * calls Reset and Initialize before a test sends events or loads a checkpoint. From there
 * SendEvent drives the flow, and IsRunning, CurrentStepId and StepChanged show where it stands.
 * The last two tests call TutorialFlows::Read directly, to see what it keeps, what it leaves out
 * and which defaults it fills in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/tutorial/TutorialFlows.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// One flow "f" read from the asset's JSON form, with the given nodes, compiled.
std::unique_ptr<TutorialFlow> Compiled(const std::string& nodes) {
    std::vector<std::string> errors;
    TutorialFlows flows = TutorialFlows::Read(
        R"({"flows": [{"flow": {"flowId": "f", "nodes": [)" + nodes + "]}}]}", errors);
    // A mistake in a test's own node JSON shows up here as a reading error, before it can look
    // like a failure of flow logic.
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(flows.flows.size(), 1U);
    // ASSERT macros need a void function, so the checks above cannot stop this one. Returning an
    // empty flow keeps callers from dereferencing null after a failed read.
    if (flows.flows.empty()) {
        return std::make_unique<TutorialFlow>();
    }
    // Ownership moves out of the local list, which is destroyed on return.
    std::unique_ptr<TutorialFlow> flow = std::move(flows.flows[0].flow);
    flow->Reset();
    flow->Initialize();
    return flow;
}

const char* EVENT_X = R"({"kind": "event", "id": "X"})";
// The id is pasted in unescaped, so it must hold no quotes or backslashes.
std::string Step(const std::string& id) {
    return R"({"kind": "step", "id": ")" + id + R"("})";
}

TEST(TutorialFlowTest, CompilesEachStepWithTheEventAndConditionNodesBeforeIt) {
    // Node indices run 0 event, 1 step A, 2 event, 3 condition, 4 step B, 5 event. The
    // expectations below are these positions in the node list, not node ids.
    const auto flow =
        Compiled(std::string(R"({"kind": "event", "id": "GameStarted"},)") + Step("A") + "," +
                 R"({"kind": "event", "id": "NextButtonClicked"},
                                  {"kind": "condition", "id": "C", "data":
                                    {"kind": "CanAffordCurrency", "currencyId": "gold",
                                     "amount": 1}},)" +
                 Step("B") + R"(, {"kind": "event", "id": "NextButtonClicked"})");
    const auto& steps = flow->Steps();
    ASSERT_EQ(steps.size(), 3U);
    using Ids = std::vector<std::int32_t>;
    EXPECT_EQ(steps[0].eventNodes, Ids{0});
    EXPECT_EQ(steps[0].conditionNodes, Ids{});
    EXPECT_EQ(steps[0].stepNode, 1);
    EXPECT_EQ(steps[1].eventNodes, Ids{2});
    EXPECT_EQ(steps[1].conditionNodes, Ids{3});
    EXPECT_EQ(steps[1].stepNode, 4);
    // The trailing event has no step after it, yet it gets a record of its own, with -1 in place
    // of a step index. That record is what lets a flow end.
    EXPECT_EQ(steps[2].eventNodes, Ids{5});
    EXPECT_EQ(steps[2].stepNode, -1);
}

TEST(TutorialFlowTest, PayloadsMatchByKindWithEmptyNodeIdsAsWildcards) {
    struct Case {
        const char* nodeData;
        // Points at one of the locals declared below, or is null for an event sent without a
        // payload.
        const TutorialEventData* payload;
        bool matches;
    };
    const EmptyTutorialEventData empty;
    const PopupOpenedTutorialEventData shop("shop_popup");
    const PopupOpenedTutorialEventData settings("settings_popup");
    const NextButtonClickedTutorialEventData next("next");
    const NextButtonClickedTutorialEventData unnamed("");
    // The wildcard works on the node's side alone: a node without an id accepts "next" and "",
    // while a node asking for "next" refuses a payload whose id is "". A missing id and an empty
    // one behave alike in the node. A null payload does not count as Empty.
    const Case cases[] = {
        {R"({"kind": "Empty"})", &empty, true},
        {R"({"kind": "Empty"})", &shop, false},
        {R"({"kind": "Empty"})", nullptr, false},
        {R"({"kind": "PopupOpened"})", &shop, true},
        {R"({"kind": "PopupOpened", "popupId": ""})", &settings, true},
        {R"({"kind": "PopupOpened", "popupId": "shop_popup"})", &shop, true},
        {R"({"kind": "PopupOpened", "popupId": "shop_popup"})", &settings, false},
        {R"({"kind": "PopupOpened"})", &empty, false},
        {R"({"kind": "NextButtonClicked", "id": "next"})", &next, true},
        {R"({"kind": "NextButtonClicked", "id": "next"})", &unnamed, false},
        {R"({"kind": "NextButtonClicked"})", &unnamed, true},
        {R"({"kind": "NextButtonClicked"})", &next, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeData);
        // With a single event in front of step A, the flow is running after one SendEvent exactly
        // when the payload matched. A new flow per case keeps an earlier match from carrying over.
        const auto flow = Compiled(std::string(R"({"kind": "event", "id": "E", "data": )") +
                                   c.nodeData + "}," + Step("A"));
        flow->SendEvent("E", c.payload);
        EXPECT_EQ(flow->IsRunning(), c.matches);
    }
}

TEST(TutorialFlowTest, RunsStepByStepAndEndsOnlyPastAFinalEvent) {
    const auto flow = Compiled(std::string(EVENT_X) + "," + Step("A") + "," + EVENT_X + "," +
                               Step("B") + "," + EVENT_X);
    std::vector<std::pair<std::string, std::string>> changes;
    auto subscription =
        flow->StepChanged.Subscribe([&](TutorialFlow&, const StepChangedEventArgs& e) {
            // Either step can be null: there is no previous step when a flow starts and no new one
            // when it ends. Both are recorded as "-".
            changes.emplace_back(e.previousStep ? e.previousStep->id : "-",
                                 e.newStep ? e.newStep->id : "-");
        });
    flow->SendEvent("Y", nullptr);
    EXPECT_FALSE(flow->IsRunning());
    const EmptyTutorialEventData empty;
    flow->SendEvent("X", &empty);
    EXPECT_EQ(flow->CurrentStepId(), "A");
    flow->SendEvent("X", &empty);
    EXPECT_EQ(flow->CurrentStepId(), "B");
    // The third "X" matches the last record, which has no step, so the flow ends instead of
    // staying on B.
    flow->SendEvent("X", &empty);
    EXPECT_FALSE(flow->IsRunning());
    EXPECT_EQ(flow->CurrentStepId(), std::nullopt);
    using Changes = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(changes, (Changes{{"-", "A"}, {"A", "B"}, {"B", "-"}}));
    // An ended flow starts again from its first record.
    flow->SendEvent("X", &empty);
    EXPECT_EQ(flow->CurrentStepId(), "A");
}

TEST(TutorialFlowTest, AFlowWithoutAnEventAfterItsStepsStaysOnTheLastStep) {
    const EmptyTutorialEventData empty;
    // In the second list B has no event in front of it, so repeated "X" events do not carry the
    // flow from A to B.
    for (const std::string& nodes : {std::string(EVENT_X) + "," + Step("A"),
                                     std::string(EVENT_X) + "," + Step("A") + "," + Step("B")}) {
        SCOPED_TRACE(nodes);
        const auto flow = Compiled(nodes);
        // The first "X" enters A; the other two must neither move the flow nor end it.
        for (int i = 0; i < 3; ++i) {
            flow->SendEvent("X", &empty);
        }
        EXPECT_TRUE(flow->IsRunning());
        EXPECT_EQ(flow->CurrentStepId(), "A");
    }
}

TEST(TutorialFlowTest, ACheckpointResumesAsIfItsStepHadJustBeenReached) {
    const auto flow =
        Compiled(std::string(EVENT_X) + "," + Step("A") + "," + EVENT_X + "," + Step("B") + "," +
                 EVENT_X + "," + Step("C") + "," + R"({"kind": "event", "id": "Z"},)" + Step("D"));
    // An unknown step id leaves the flow stopped.
    flow->LoadCheckpoint("missing");
    EXPECT_FALSE(flow->IsRunning());
    // The records are 0 for A, 1 for B, 2 for C and 3 for D, so resuming at C makes 3 the next
    // one. "X", which led to the earlier steps, is then ignored, and "Z" moves on to D.
    flow->LoadCheckpoint("C");
    EXPECT_TRUE(flow->IsRunning());
    EXPECT_EQ(flow->NextStepIndex(), 3);
    const EmptyTutorialEventData empty;
    flow->SendEvent("X", &empty);
    EXPECT_EQ(flow->CurrentStepId(), "C");
    flow->SendEvent("Z", &empty);
    EXPECT_EQ(flow->CurrentStepId(), "D");
}

class TutorialConditionTest : public ::testing::Test, protected ScreensDataFixture {};

TEST_F(TutorialConditionTest, AnUnaffordableOrMissingCurrencyHoldsTheFlowUntilItIsAffordable) {
    const auto flow = Compiled(std::string(EVENT_X) + "," +
                               R"({"kind": "condition", "id": "CanAffordCurrency", "data":
                                   {"kind": "CanAffordCurrency", "currencyId": "gold",
                                    "amount": 100}},)" +
                               Step("A"));
    const EmptyTutorialEventData empty;
    // The event matches but 99 is below 100, so the step is not entered. The test sends the event
    // again once the balance is high enough.
    Currency("gold", 99);
    flow->SendEvent("X", &empty);
    EXPECT_FALSE(flow->IsRunning());
    // The bound is inclusive: 100 is enough for an amount of 100.
    Currency("gold", 100);
    flow->SendEvent("X", &empty);
    EXPECT_EQ(flow->CurrentStepId(), "A");

    CanAffordCurrencyTutorialConditionData missing("ruby", 1);
    // Asked twice, so that a first query which changed the answer for an absent currency would be
    // noticed.
    EXPECT_FALSE(missing.IsConditionMet());
    EXPECT_FALSE(missing.IsConditionMet());
}

TEST(TutorialFlowsTest, BadEntriesAreLeftOutAndBadDocumentsGiveNoFlows) {
    const std::string good =
        R"({"flow": {"flowId": "good", "nodes": [{"kind": "event", "id": "X"}]}})";
    struct Case {
        std::string text;
        std::size_t flows;
    };
    // In the entry cases a bad entry stands before the good one, so a count of 1 means that the
    // bad one was dropped and reading went on. The amount 4294967296 is 2 to the power 32, which
    // would wrap to 0 if it were cut to 32 bits; it has to be refused instead.
    const Case cases[] = {
        {"not json", 0},
        {"[]", 0},
        {R"({"flows": {}})", 0},
        {R"({"flows": [)" + good + "]}", 1},
        {R"({"flows": [7, )" + good + "]}", 1},
        {R"({"flows": [{"flow": {"nodes": []}}, )" + good + "]}", 1},
        {R"({"flows": [{"flow": {"flowId": "", "nodes": []}}, )" + good + "]}", 1},
        {R"({"flows": [{"flow": {"flowId": "a", "nodes": [{"kind": "jump"}]}}, )" + good + "]}", 1},
        {R"({"flows": [{"flow": {"flowId": "a", "nodes": [{"kind": "step"}]}}, )" + good + "]}", 1},
        {R"({"flows": [{"flow": {"flowId": "a", "nodes": [{"kind": "event", "id": "X",
             "data": {"kind": "Swiped"}}]}}, )" +
             good + "]}",
         1},
        {R"({"flows": [{"flow": {"flowId": "a", "nodes": [{"kind": "condition", "data":
             {"kind": "CanAffordCurrency", "currencyId": "gold", "amount": 4294967296}}]}}, )" +
             good + "]}",
         1},
        {R"({"flows": [{"flow": {"flowId": "a", "requiredFlows": [1], "nodes": []}}, )" + good +
             "]}",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        const TutorialFlows flows = TutorialFlows::Read(c.text, errors);
        // Stops the test on a wrong count, because the code below indexes the first flow.
        ASSERT_EQ(flows.flows.size(), c.flows);
        if (c.flows == 1) {
            EXPECT_EQ(flows.flows[0].flow->FlowId(), "good");
        }
        // Only the document of one good entry reads without a complaint.
        EXPECT_EQ(errors.size(), c.text == R"({"flows": [)" + good + "]}" ? 0U : 1U);
    }
}

TEST(TutorialFlowsTest, ReadsTheFlowFieldsWithTheirDefaults) {
    std::vector<std::string> errors;
    const TutorialFlows flows = TutorialFlows::Read(R"({"flows": [
        {"enabled": false, "flow": {"flowId": "a", "oneTime": false, "requiredFlows": ["b"],
         "nodes": [{"kind": "step", "id": "s", "stepTemplate": "Prefabs/S", "isCheckpoint": true}]}},
        {"flow": {"flowId": "b", "nodes": []}}]})",
                                                    errors);
    ASSERT_EQ(flows.flows.size(), 2U);
    // A disabled entry is still read and kept; the flag is merely carried along with it.
    EXPECT_FALSE(flows.flows[0].enabled);
    const TutorialFlow& a = *flows.flows[0].flow;
    EXPECT_FALSE(a.oneTime);
    EXPECT_EQ(a.requiredFlows, std::vector<std::string>{"b"});
    // Nodes are held through a base pointer, so the step's own fields need a checked cast.
    const auto* step = dynamic_cast<const TutorialStepNode*>(a.nodes.at(0).get());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->stepTemplate, "Prefabs/S");
    EXPECT_TRUE(step->isCheckpoint);
    // The second entry leaves out these fields, which gives the defaults: enabled, one-time and no
    // required flows.
    EXPECT_TRUE(flows.flows[1].enabled);
    EXPECT_TRUE(flows.flows[1].flow->oneTime);
    EXPECT_TRUE(flows.flows[1].flow->requiredFlows.empty());
}

} // namespace

#pragma once
// The tutorial asset "Tutorial/TutorialFlows": the flows in the order they are tried. Its JSON
// form (resources/Tutorial/TutorialFlows.json):
//
//   {"flows": [{"enabled": true, "flow": {
//       "flowId": "first_session", "oneTime": true, "requiredFlows": [],
//       "nodes": [
//         {"kind": "event", "id": "GameStarted"},
//         {"kind": "event", "id": "PopupOpened", "data": {"kind": "PopupOpened", "popupId": "shop"}},
//         {"kind": "event", "id": "NextButtonClicked",
//          "data": {"kind": "NextButtonClicked", "id": "next"}},
//         {"kind": "condition", "id": "CanAffordCurrency",
//          "data": {"kind": "CanAffordCurrency", "currencyId": "gold", "amount": 100}},
//         {"kind": "step", "id": "swipe_1", "stepTemplate": "Prefabs/Tutorial/Swipe",
//          "isCheckpoint": true}]}}]}
//
// An event node without "data" waits for an empty payload ("data": {"kind": "Empty"} says the
// same); "oneTime" defaults to true, "requiredFlows" to none, "isCheckpoint" to false. Every
// entry's flow is used whatever "enabled" says.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screens/tutorial/TutorialFlow.h"

class TutorialFlows {
public:
    class Constants {
    public:
        static constexpr const char* RESOURCE_PATH = "Tutorial/TutorialFlows";
    };

    struct FlowData {
        bool enabled = true;
        std::unique_ptr<TutorialFlow> flow;
    };

    std::vector<FlowData> flows;

    /// Reads the JSON form. Text that is not such a document gives no flows; a flow entry with
    /// a missing or wrong field or a node of an unknown kind is left out. Each problem is added
    /// to `errors` (naming the entry); nothing throws.
    static TutorialFlows Read(std::string_view text, std::vector<std::string>& errors);
    /// The asset from the resources; a missing asset gives no flows and one error.
    static TutorialFlows Load(std::vector<std::string>& errors);
};

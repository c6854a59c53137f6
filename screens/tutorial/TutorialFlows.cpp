/*
 * Turns the tutorial JSON into flow objects from the top down: Load fetches the text, Read parses
 * it and hands each element of "flows" to ReadEntry, which goes on to nodes, event payloads and
 * conditions. The helpers throw BadEntry at the first problem and Read catches it per entry, so
 * one bad node drops its whole flow while the other flows survive. The `where` text grows on the
 * way down, which gives messages such as: flow entry 2 (first_session) node 3 data has no "kind".
 * Flows leave here uncompiled; their step records are made later by TutorialFlow::Initialize.
 */
#include "screens/tutorial/TutorialFlows.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/records/Json.h"

namespace {

// A flow entry that cannot be read; the message says what is wrong with it.
class BadEntry : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reference returned points into `object`, so it must not outlive the parsed document.
const Engine::Json& Member(const Engine::Json& object, const char* name, const std::string& where) {
    const auto found = object.find(name);
    if (found == object.end()) {
        throw BadEntry(where + " has no \"" + name + "\"");
    }
    return *found;
}

std::string Text(const Engine::Json& object, const char* name, const std::string& where) {
    const Engine::Json& value = Member(object, name, where);
    if (!value.is_string()) {
        throw BadEntry(where + ": \"" + name + "\" is not a text");
    }
    return value.get<std::string>();
}

// Only an absent field gives the empty text. A field that is present with another type, null
// included, still throws through Text.
std::string OptionalText(const Engine::Json& object, const char* name, const std::string& where) {
    return object.contains(name) ? Text(object, name, where) : std::string();
}

// The fallback covers absence only; a 1 or a "true" in quotes is refused, not converted.
bool OptionalBool(const Engine::Json& object, const char* name, bool fallback,
                  const std::string& where) {
    const auto found = object.find(name);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_boolean()) {
        throw BadEntry(where + ": \"" + name + "\" is not true or false");
    }
    return found->get<bool>();
}

// Hands its argument back so the check can wrap an expression, as ReadEntry does for "flow"; the
// other callers use it just for the throw.
const Engine::Json& Object(const Engine::Json& value, const std::string& where) {
    if (!value.is_object()) {
        throw BadEntry(where + " is not an object");
    }
    return value;
}

// A null `data` means the node has no "data" field. It gives the same payload object as kind
// "Empty", so an event node read here has a payload in either case.
std::unique_ptr<TutorialEventData> ReadEventData(const Engine::Json* data,
                                                 const std::string& where) {
    if (data == nullptr) {
        return std::make_unique<EmptyTutorialEventData>();
    }
    Object(*data, where);
    const std::string kind = Text(*data, "kind", where);
    if (kind == "Empty") {
        return std::make_unique<EmptyTutorialEventData>();
    }
    if (kind == "PopupOpened") {
        return std::make_unique<PopupOpenedTutorialEventData>(
            OptionalText(*data, "popupId", where));
    }
    if (kind == "NextButtonClicked") {
        return std::make_unique<NextButtonClickedTutorialEventData>(
            OptionalText(*data, "id", where));
    }
    throw BadEntry(where + ": unknown event data kind \"" + kind + "\"");
}

std::unique_ptr<TutorialConditionData> ReadConditionData(const Engine::Json& data,
                                                         const std::string& where) {
    Object(data, where);
    const std::string kind = Text(data, "kind", where);
    if (kind == "CanAffordCurrency") {
        const Engine::Json& amount = Member(data, "amount", where);
        // Unsigned values are tested first and as unsigned: 18446744073709551615 read as a signed
        // 64-bit number would become -1 and pass the range test, whereas here it is compared with
        // 2147483647 and refused. A number with a fraction part, even 100.0, is neither kind and
        // is refused too. After this check the narrowing cast below cannot lose anything.
        const bool fits =
            amount.is_number_unsigned()
                ? amount.get<std::uint64_t>() <=
                      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                : amount.is_number_integer() &&
                      amount.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      amount.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) {
            throw BadEntry(where + ": \"amount\" is not a 32-bit whole number");
        }
        return std::make_unique<CanAffordCurrencyTutorialConditionData>(
            Text(data, "currencyId", where), static_cast<std::int32_t>(amount.get<std::int64_t>()));
    }
    throw BadEntry(where + ": unknown condition kind \"" + kind + "\"");
}

// The "kind" picks the node class and with it the fields that must be present. Fields that the
// chosen kind does not use are not looked at, so a misspelt optional field goes unreported and its
// default applies.
std::unique_ptr<TutorialNode> ReadNode(const Engine::Json& json, const std::string& where) {
    Object(json, where);
    const std::string kind = Text(json, "kind", where);
    if (kind == "event") {
        auto node = std::make_unique<TutorialEventNode>();
        node->id = Text(json, "id", where);
        const auto data = json.find("data");
        node->data = ReadEventData(data == json.end() ? nullptr : &*data, where + " data");
        return node;
    }
    if (kind == "condition") {
        auto node = std::make_unique<TutorialConditionNode>();
        node->id = OptionalText(json, "id", where);
        node->data = ReadConditionData(Member(json, "data", where), where + " data");
        return node;
    }
    if (kind == "step") {
        auto node = std::make_unique<TutorialStepNode>();
        node->id = Text(json, "id", where);
        node->stepTemplate = OptionalText(json, "stepTemplate", where);
        node->isCheckpoint = OptionalBool(json, "isCheckpoint", false, where);
        return node;
    }
    throw BadEntry(where + ": unknown node kind \"" + kind + "\"");
}

// Builds the flow in a local pointer and moves it into the result only at the end, so a throw on
// the way destroys the half-read flow and nothing of it reaches the list.
TutorialFlows::FlowData ReadEntry(const Engine::Json& entry, const std::string& where) {
    Object(entry, where);
    TutorialFlows::FlowData data;
    // The value is stored but does not decide whether the flow is read. Its type still counts: an
    // "enabled" that is not a boolean drops the entry.
    data.enabled = OptionalBool(entry, "enabled", true, where);
    const Engine::Json& json = Object(Member(entry, "flow", where), where + " flow");
    auto flow = std::make_unique<TutorialFlow>();
    flow->flowId = Text(json, "flowId", where);
    if (flow->flowId.empty()) {
        throw BadEntry(where + ": \"flowId\" is empty");
    }
    // From here on messages carry the flow id as well as the position, which is why the id is read
    // before the other flow fields.
    const std::string named = where + " (" + flow->flowId + ")";
    flow->oneTime = OptionalBool(json, "oneTime", true, named);
    if (const auto required = json.find("requiredFlows"); required != json.end()) {
        if (!required->is_array()) {
            throw BadEntry(named + ": \"requiredFlows\" is not a list");
        }
        for (const Engine::Json& id : *required) {
            if (!id.is_string()) {
                throw BadEntry(named + ": \"requiredFlows\" holds something that is not a text");
            }
            flow->requiredFlows.push_back(id.get<std::string>());
        }
    }
    const Engine::Json& nodes = Member(json, "nodes", named);
    if (!nodes.is_array()) {
        throw BadEntry(named + ": \"nodes\" is not a list");
    }
    // The order must be kept, because a node's position in this list is the index that the
    // compiled step records store. An empty list is accepted.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        flow->nodes.push_back(ReadNode(nodes[i], named + " node " + std::to_string(i)));
    }
    data.flow = std::move(flow);
    return data;
}

} // namespace

TutorialFlows TutorialFlows::Read(std::string_view text, std::vector<std::string>& errors) {
    TutorialFlows result;
    Engine::Json document;
    try {
        document = Engine::ParseJson(text);
    } catch (const std::exception& error) {
        errors.push_back(std::string("Tutorial flows are not valid JSON: ") + error.what());
        return result;
    }
    // The iterator points into `document`, which therefore has to stay alive and unchanged until
    // the loop below is done. The object test comes first so that a list or a plain value at the
    // top is reported and not searched for a key.
    const auto flows = document.is_object() ? document.find("flows") : document.end();
    if (!document.is_object() || flows == document.end() || !flows->is_array()) {
        errors.push_back("Tutorial flows: the document has no \"flows\" list");
        return result;
    }
    // The number in a message is the position in the JSON, not in the result: when entry 1 is left
    // out, entry 2 is still called "flow entry 2" although it lands at index 1 of `result.flows`.
    for (std::size_t i = 0; i < flows->size(); ++i) {
        try {
            result.flows.push_back(ReadEntry((*flows)[i], "flow entry " + std::to_string(i)));
        } catch (const BadEntry& error) {
            errors.push_back(std::string("Tutorial flow left out: ") + error.what());
        }
    }
    return result;
}

TutorialFlows TutorialFlows::Load(std::vector<std::string>& errors) {
    const std::optional<std::string> text = Engine::Resources::LoadText(Constants::RESOURCE_PATH);
    if (!text) {
        errors.push_back(std::string("Tutorial flows not found: ") + Constants::RESOURCE_PATH);
        return {};
    }
    return Read(*text, errors);
}

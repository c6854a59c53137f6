// The conversions that run right after a configuration record has been read: tag texts become
// tag lists, script texts become script functions.

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_model/generated/components/ShopProductConfigComponent.h"
#include "data_model/generated/components/TagComponent.h"
#include "data_model/generated/components/TimedOfferConfigComponent.h"
#include "data_model/generated/components/TraitEffectConfigComponent.h"
#include "data_model/types/PlayerLevelConfigData.h"
#include "engine/records/JsonReadError.h"
#include "framework/script/TolvScript.h"

namespace DataModel {

namespace {

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

using Tolv::Framework::Utils::TolvScript::TolvScript;

// A script text that does not parse is the reader's error at the field that holds it.
template <class Parse>
auto ParseScriptField(const char* field, Parse parse) {
    try {
        return parse();
    } catch (const std::exception& error) {
        throw Engine::JsonReadError(field, std::string("not a valid script: ") + error.what());
    }
}

// Every call of the text, in order; absent when the text is empty.
std::optional<std::vector<ScriptFunction>> ParseAll(const char* field, const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return ParseScriptField(field, [&] {
        std::vector<ScriptFunction> functions;
        for (auto& function : TolvScript::ParseFunctions(text)) {
            functions.push_back(std::move(function));
        }
        return functions;
    });
}

// The first call of the text; none when the text is empty.
ScriptFunction ParseOne(const char* field, const std::string& text) {
    if (text.empty()) {
        return nullptr;
    }
    return ParseScriptField(field, [&] { return ScriptFunction(TolvScript::ParseFunction(text)); });
}

} // namespace

void TagComponent::OnDeserializedMethod() {
    // An entry without a "tags" text carries no tag (rather than failing).
    tagList.clear();
    if (!tags) {
        return;
    }
    tags = Trim(*tags);
    std::string_view rest = *tags;
    while (true) {
        const std::size_t comma = rest.find(',');
        tagList.push_back(Trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
}

// Derived fields are set only from a non-empty text; otherwise they keep what they hold (nothing,
// for a record just made by the reader).

void ShopProductConfigComponent::OnDeserializedMethod() {
    if (!rewardScript.empty()) {
        rewardFunctions = ParseAll("rewardScript", rewardScript);
    }
}

void PlayerLevelConfigData::OnDeserializedMethod() {
    if (!reward.empty()) {
        rewardFunctions = ParseAll("reward", reward);
    }
}

void TimedOfferConfigComponent::OnDeserializedMethod() {
    if (!createConditionScript.empty()) {
        createCondition = ParseOne("createConditionScript", createConditionScript);
    }
}

void TraitEffectConfigComponent::OnDeserializedMethod() {
    if (!trigger.empty()) {
        triggerFunction = ParseOne("trigger", trigger);
    }
    if (!effect.empty()) {
        effectFunction = ParseOne("effect", effect);
    }
}

} // namespace DataModel

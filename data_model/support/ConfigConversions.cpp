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
#include "framework/script/TolvScript.h"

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

// Every call of the text, in order; absent when the text is empty.
std::optional<std::vector<ScriptFunction>> ParseAll(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<ScriptFunction> functions;
    for (auto& function : TolvScript::ParseFunctions(text)) {
        functions.push_back(std::move(function));
    }
    return functions;
}

// The first call of the text; none when the text is empty.
ScriptFunction ParseOne(const std::string& text) {
    if (text.empty()) {
        return nullptr;
    }
    return TolvScript::ParseFunction(text);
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
        rewardFunctions = ParseAll(rewardScript);
    }
}

void PlayerLevelConfigData::OnDeserializedMethod() {
    if (!reward.empty()) {
        rewardFunctions = ParseAll(reward);
    }
}

void TimedOfferConfigComponent::OnDeserializedMethod() {
    if (!createConditionScript.empty()) {
        createCondition = ParseOne(createConditionScript);
    }
}

void TraitEffectConfigComponent::OnDeserializedMethod() {
    if (!trigger.empty()) {
        triggerFunction = ParseOne(trigger);
    }
    if (!effect.empty()) {
        effectFunction = ParseOne(effect);
    }
}

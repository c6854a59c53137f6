// The conversions that run right after a configuration record has been read: tag texts become
// tag lists, script texts become script functions.

#include <cctype>
#include <string>
#include <string_view>

#include "data_model/generated/components/ShopProductConfigComponent.h"
#include "data_model/generated/components/TagComponent.h"
#include "data_model/generated/components/TimedOfferConfigComponent.h"
#include "data_model/generated/components/TraitEffectConfigComponent.h"
#include "data_model/types/PlayerLevelConfigData.h"

namespace {

std::string Trim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

} // namespace

void TagComponent::OnDeserializedMethod()
{
    // An entry without a "tags" text carries no tag (rather than failing).
    tagList.clear();
    if (!tags)
        return;
    tags = Trim(*tags);
    std::string_view rest = *tags;
    while (true) {
        const std::size_t comma = rest.find(',');
        tagList.push_back(Trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
}

void ShopProductConfigComponent::OnDeserializedMethod() {}
void PlayerLevelConfigData::OnDeserializedMethod() {}
void TimedOfferConfigComponent::OnDeserializedMethod() {}
void TraitEffectConfigComponent::OnDeserializedMethod() {}

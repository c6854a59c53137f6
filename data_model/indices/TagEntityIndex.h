#pragma once
// The Config entries by tag: every entry with a Tag component is filed once under each entry of
// its tag list ("scroll_currency" finds the scroll currencies). Registered as "TagEntityIndex".

#include <string>
#include <vector>

#include "data_model/generated/Config/ConfigContext.h"
#include "engine/ecs/EntityIndex.h"

namespace DataModel {

class TagEntityIndex final : public Engine::Ecs::EntityIndex<ConfigEntity, std::string> {
public:
    explicit TagEntityIndex(ConfigContext& context);

    // The live set of entries carrying the tag (exact, case-sensitive); an empty set, kept under
    // the tag, when none does.
    const Engine::Ecs::EntitySet<ConfigEntity>& GetEntitiesWithTag(const std::string& tag) {
        return GetEntities(tag);
    }

    // The keys of an entry: the tag list of `component` when it is a Tag (the previous one on a
    // replace), else of the entry's own Tag.
    static std::vector<std::string> GetTags(const ConfigEntity& entity,
                                            const Engine::Ecs::IComponent* component);
    static void GetTags(const ConfigEntity& entity, const Engine::Ecs::IComponent* component,
                        std::vector<std::string>& keys);
};

} // namespace DataModel

/*
 * Files configuration entries by tag: the group of entries holding Tag is paired with a callback
 * that can yield several keys per entry, copied from its tag list.
 */
#include "data_model/indices/TagEntityIndex.h"

#include "data_model/generated/Contexts.h"

namespace DataModel {

void TagEntityIndex::GetTags(const ConfigEntity& entity, const Engine::Ecs::IComponent* component,
                             std::vector<std::string>& keys) {
    const auto* tag = dynamic_cast<const TagComponent*>(component);
    // A null or different component fails the cast, so the entry must then hold a Tag itself.
    const TagComponent& source = tag != nullptr ? *tag : entity.tag();
    // Appends without clearing the buffer: a list of "a" and "b" adds two keys, an empty list
    // none.
    keys.insert(keys.end(), source.tagList.begin(), source.tagList.end());
}

std::vector<std::string> TagEntityIndex::GetTags(const ConfigEntity& entity,
                                                 const Engine::Ecs::IComponent* component) {
    std::vector<std::string> keys;
    GetTags(entity, component, keys);
    return keys;
}

TagEntityIndex::TagEntityIndex(ConfigContext& context)
    : EntityIndex(Contexts::TagEntityIndex, context.GetGroup(ConfigMatcher::Tag()),
                  Engine::Ecs::KeysFunction<ConfigEntity, std::string>(
                      [](ConfigEntity& entity, Engine::Ecs::IComponent* component,
                         std::vector<std::string>& keys) { GetTags(entity, component, keys); })) {
}

} // namespace DataModel

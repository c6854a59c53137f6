#include "data_model/indices/TagEntityIndex.h"

#include "data_model/generated/Contexts.h"

TagEntityIndex::TagEntityIndex(ConfigContext& context)
    : EntityIndex(Contexts::TagEntityIndex, context.GetGroup(ConfigMatcher::Tag()),
                  Engine::Ecs::KeysFunction<ConfigEntity, std::string>(
                      [](ConfigEntity& entity, Engine::Ecs::IComponent* component, std::vector<std::string>& keys) {
                          // The instance handed over (the previous one on a replace), else the current one.
                          const auto* tag = dynamic_cast<const TagComponent*>(component);
                          const TagComponent& source = tag != nullptr ? *tag : entity.tag();
                          keys.insert(keys.end(), source.tagList.begin(), source.tagList.end());
                      }))
{
}

/*
 * Files quests by chain position: the constructor gives the base index the group of entities
 * holding QuestChain and a callback that turns each into a single key through GetIndex.
 */
#include "data_model/indices/QuestEntityIndex.h"

#include "data_model/generated/Contexts.h"

namespace DataModel {

QuestChainKey QuestEntityIndex::GetIndex(const QuestEntity& entity,
                                         const Engine::Ecs::IComponent* component) {
    const auto* chain = dynamic_cast<const QuestChainComponent*>(component);
    // The handed chain wins because on a replace it carries the previous position, which the
    // entity's own component may no longer show.
    const QuestChainComponent& source = chain != nullptr ? *chain : entity.questChain();
    return {source.category, source.index};
}

QuestEntityIndex::QuestEntityIndex(QuestContext& context)
    : PrimaryEntityIndex(Contexts::QuestEntityIndex,
                         context.GetGroup(QuestMatcher::AllOf({QuestMatcher::QuestChain()})),
                         Engine::Ecs::KeyFunction<QuestEntity, QuestChainKey>(
                             [](QuestEntity& entity, Engine::Ecs::IComponent* component) {
                                 return GetIndex(entity, component);
                             })) {
}

} // namespace DataModel

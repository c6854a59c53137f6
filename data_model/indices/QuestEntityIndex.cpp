#include "data_model/indices/QuestEntityIndex.h"

#include "data_model/generated/Contexts.h"

QuestEntityIndex::QuestEntityIndex(QuestContext& context)
    : PrimaryEntityIndex(Contexts::QuestEntityIndex, context.GetGroup(QuestMatcher::AllOf({QuestMatcher::QuestChain()})),
                         Engine::Ecs::KeyFunction<QuestEntity, QuestChainKey>([](QuestEntity& entity, Engine::Ecs::IComponent* component) {
                             // The instance handed over (the previous one on a replace), else the current one.
                             const auto* chain = dynamic_cast<const QuestChainComponent*>(component);
                             const QuestChainComponent& source = chain != nullptr ? *chain : entity.questChain();
                             return QuestChainKey{source.category, source.index};
                         }))
{
}

#pragma once
// The quests of chains by their position: each Quest entity with a QuestChain component is filed
// under (category, index). Registered as "QuestEntityIndex".

#include <cstddef>
#include <functional>
#include <utility>

#include "data_model/generated/Quest/QuestContext.h"
#include "engine/ecs/PrimaryEntityIndex.h"

struct QuestChainKey {
    int category = 0;
    int index = 0;

    bool operator==(const QuestChainKey&) const = default;
};

struct QuestChainKeyHash {
    std::size_t operator()(const QuestChainKey& key) const noexcept
    {
        return std::hash<long long>{}((static_cast<long long>(key.category) << 32) ^ static_cast<unsigned>(key.index));
    }
};

class QuestEntityIndex final : public Engine::Ecs::PrimaryEntityIndex<QuestEntity, QuestChainKey, QuestChainKeyHash> {
public:
    explicit QuestEntityIndex(QuestContext& context);

    // The quest at step `index` of chain `category`, or null.
    QuestEntity* GetEntityInQuestCategory(int category, int index) const { return GetEntity({category, index}); }
};

#pragma once
// The quests of chains by their position: each Quest entity with a QuestChain component is filed
// under (category, index). Registered as "QuestEntityIndex".

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "data_model/generated/Quest/QuestContext.h"
#include "engine/ecs/PrimaryEntityIndex.h"

namespace DataModel {

struct QuestChainKey {
    int category = 0;
    int index = 0;

    bool operator==(const QuestChainKey&) const = default;

    // The position's number: (23 * 31 + category) * 31 + index, wrapping in 32 bits. (c, i) and
    // (c + 1, i - 31) share a number, so the index compares whole keys and uses it only to spread them.
    constexpr int HashCode() const noexcept {
        return static_cast<int>((23u * 31u + static_cast<std::uint32_t>(category)) * 31u +
                                static_cast<std::uint32_t>(index));
    }

    friend std::ostream& operator<<(std::ostream& out, const QuestChainKey& key) {
        return out << "(category " << key.category << ", index " << key.index << ")";
    }
};

struct QuestChainKeyHash {
    std::size_t operator()(const QuestChainKey& key) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(key.HashCode())) *
               0x9e3779b97f4a7c15ULL;
    }
};

class QuestEntityIndex final
    : public Engine::Ecs::PrimaryEntityIndex<QuestEntity, QuestChainKey, QuestChainKeyHash> {
public:
    explicit QuestEntityIndex(QuestContext& context);

    // The quest at step `index` of chain `category`, or null.
    QuestEntity* GetEntityInQuestCategory(int category, int index) const {
        return GetEntity({category, index});
    }

    // The key of a quest: from `component` when it is a QuestChain (the previous one on a replace),
    // else from the entity's own.
    static QuestChainKey GetIndex(const QuestEntity& entity,
                                  const Engine::Ecs::IComponent* component);

    // The number of position (a, b): b + 31 * a + 22103.
    static constexpr int GetHashCode(int a, int b) noexcept {
        return QuestChainKey{a, b}.HashCode();
    }
};

} // namespace DataModel

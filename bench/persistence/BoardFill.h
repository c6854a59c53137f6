#pragma once
// The board both save benchmarks write: units and currency drops on the game context and open
// orders on the quest context, with ids and positions spread so that no two rows print alike.

#include <string>

#include "data_model/generated/Contexts.h"
#include "engine/records/OrderedMap.h"

namespace SaveBench {

struct BoardShape {
    int units = 0;
    int drops = 0;
    int orders = 0;
    // The Town marks its open orders; the bare save format does not need the flag.
    bool activeTownQuests = false;
};

inline void FillBoard(DataModel::Contexts& contexts, const BoardShape& shape) {
    for (int i = 0; i < shape.units + shape.drops; ++i) {
        DataModel::GameEntity& entity = *contexts.game().CreateEntity();
        entity.AddConfigId(i < shape.units ? "unit_" + std::to_string(i % 12 + 1) : "gold");
        entity.AddUniqueId("9b2d7f4e-0c1a-4e8b-a3f6-" + std::to_string(100000000000 + i));
        entity.AddPosition(
            {static_cast<float>(i % 17) * 0.37F, static_cast<float>(i % 11) * -0.53F, 0.0F});
        if (i < shape.units) {
            entity.isUnit(true);
        } else {
            entity.AddCollectibleCurrency(i % 5 + 1);
        }
    }
    for (int i = 0; i < shape.orders; ++i) {
        DataModel::QuestEntity& order = *contexts.quest().CreateEntity();
        order.AddQuest(Engine::OrderedMap<std::string, double>{{"meat", 1.0}, {"gold", 0.0}});
        order.AddQuestInfo("order", "order_" + std::to_string(i),
                           Engine::OrderedMap<std::string, double>{{"gold", 25.0}, {"xp", 10.0}});
        order.AddUniqueId("order-" + std::to_string(i));
        order.AddQuestChain(0, i);
        order.isOrder(true);
        if (shape.activeTownQuests) {
            order.isActiveTownQuest(true);
        }
    }
}

} // namespace SaveBench

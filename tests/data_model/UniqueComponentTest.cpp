// The context accessors of unique components: Set, Replace, Remove and the unique flags.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/EcsException.h"
#include "tests/data_model/ContextNamed.h"

using namespace DataModel;

namespace {

// One unique component with fields: how to set, replace and remove it with a distinguishing
// value, and how to read that value back.
struct UniqueCase {
    // Goes into the expected error text, where the test appends "Component" itself, so it's kept
    // here without that suffix.
    const char* component;
    const char* context;
    const char* entityName; // the accessor named in the hint
    // The int chooses what is stored: each row turns it into a field of the component's own type,
    // and value turns that field back into the int. The test passes 1 and 2, and both have to
    // survive the round trip as different numbers.
    std::function<Engine::Ecs::Entity*(Contexts&, int)> set;
    std::function<void(Contexts&, int)> replace;
    std::function<void(Contexts&)> remove;
    std::function<Engine::Ecs::Entity*(Contexts&)> entity;
    // Reads through the component pointer without a null check, so call it only while the
    // component is set.
    std::function<int(Contexts&)> value;
};

// Camera controllers are only pointed at; two distinct addresses stand for two controllers.
char controllers[4];
// Turns v into the address of one byte of controllers, so v has to stay within 0 to 3. The Camera
// row gets v back by subtracting the start of the array. It doesn't call through the pointer, as
// no controller object lies behind it.
ICameraController* Controller(int v) {
    return reinterpret_cast<ICameraController*>(&controllers[v]);
}

// The number of elements carries the value: Levels(2) holds two default entries and reads back as
// 2. A negative v would become a huge size in the cast.
std::vector<PlayerLevelConfigComponent::Data> Levels(int v) {
    return std::vector<PlayerLevelConfigComponent::Data>(static_cast<std::size_t>(v));
}
// Each entry needs its own key, since a repeated key would overwrite instead of adding: v = 2
// gives r0 and r1, so the map's size reads back as 2.
Engine::OrderedMap<std::string, QuestsConfigComponent::Data> Rewards(int v) {
    Engine::OrderedMap<std::string, QuestsConfigComponent::Data> rewards;
    for (int i = 0; i < v; ++i) {
        rewards["r" + std::to_string(i)] = {};
    }
    return rewards;
}
PlayerMetricsData Metrics(int v) {
    PlayerMetricsData data;
    data.shopOpenIndex = v;
    return data;
}
// The map has a single key whatever v is, so its size can't tell two values apart. The number of
// dates under that key does: v = 2 stores two default dates.
Engine::OrderedMap<std::string, std::vector<Engine::DateTime>> Products(int v) {
    Engine::OrderedMap<std::string, std::vector<Engine::DateTime>> products;
    products["product"] = std::vector<Engine::DateTime>(static_cast<std::size_t>(v));
    return products;
}

// Rows differ in how they encode v. Finger stores v % 2 == 1, so 1 becomes true and 2 becomes
// false, and no other pair would round-trip. UnitSpawner stores 2.5f * v, giving 2.5 and 5.0,
// which float holds exactly, so the division and cast return 1 and 2. PlayerLevel shifts v left by
// 33 bits, so 2 becomes 17179869184, and a field cut to 32 bits would read back as 0.
std::vector<UniqueCase> Cases() {
    return {
        {"EnergyConfig", "Config", "energyConfigEntity",
         [](Contexts& c, int v) { return c.config().SetEnergyConfig(v, "gem", 5); },
         [](Contexts& c, int v) { c.config().ReplaceEnergyConfig(v, "gem", 5); },
         [](Contexts& c) { c.config().RemoveEnergyConfig(); },
         [](Contexts& c) { return c.config().energyConfigEntity(); },
         [](Contexts& c) { return c.config().energyConfig()->refillCost; }},
        {"PlayerLevelConfig", "Config", "playerLevelConfigEntity",
         [](Contexts& c, int v) { return c.config().SetPlayerLevelConfig(Levels(v)); },
         [](Contexts& c, int v) { c.config().ReplacePlayerLevelConfig(Levels(v)); },
         [](Contexts& c) { c.config().RemovePlayerLevelConfig(); },
         [](Contexts& c) { return c.config().playerLevelConfigEntity(); },
         [](Contexts& c) {
             return static_cast<int>(c.config().playerLevelConfig()->levels.size());
         }},
        {"QuestsConfig", "Config", "questsConfigEntity",
         [](Contexts& c, int v) { return c.config().SetQuestsConfig(Rewards(v)); },
         [](Contexts& c, int v) { c.config().ReplaceQuestsConfig(Rewards(v)); },
         [](Contexts& c) { c.config().RemoveQuestsConfig(); },
         [](Contexts& c) { return c.config().questsConfigEntity(); },
         [](Contexts& c) { return static_cast<int>(c.config().questsConfig()->rewards.size()); }},
        {"RateConfig", "Config", "rateConfigEntity",
         [](Contexts& c, int v) { return c.config().SetRateConfig(v); },
         [](Contexts& c, int v) { c.config().ReplaceRateConfig(v); },
         [](Contexts& c) { c.config().RemoveRateConfig(); },
         [](Contexts& c) { return c.config().rateConfigEntity(); },
         [](Contexts& c) { return c.config().rateConfig()->triggerLevel; }},
        {"Camera", "Game", "cameraEntity",
         [](Contexts& c, int v) { return c.game().SetCamera(Controller(v)); },
         [](Contexts& c, int v) { c.game().ReplaceCamera(Controller(v)); },
         [](Contexts& c) { c.game().RemoveCamera(); },
         [](Contexts& c) { return c.game().cameraEntity(); },
         [](Contexts& c) {
             return static_cast<int>(reinterpret_cast<char*>(c.game().camera()->cameraController) -
                                     controllers);
         }},
        {"Finger", "Game", "fingerEntity",
         [](Contexts& c, int v) { return c.game().SetFinger(v % 2 == 1); },
         [](Contexts& c, int v) { c.game().ReplaceFinger(v % 2 == 1); },
         [](Contexts& c) { c.game().RemoveFinger(); },
         [](Contexts& c) { return c.game().fingerEntity(); },
         [](Contexts& c) { return c.game().finger()->dragging ? 1 : 2; }},
        {"UnitSpawner", "Game", "unitSpawnerEntity",
         [](Contexts& c, int v) { return c.game().SetUnitSpawner(2.5f * static_cast<float>(v)); },
         [](Contexts& c, int v) { c.game().ReplaceUnitSpawner(2.5f * static_cast<float>(v)); },
         [](Contexts& c) { c.game().RemoveUnitSpawner(); },
         [](Contexts& c) { return c.game().unitSpawnerEntity(); },
         [](Contexts& c) { return static_cast<int>(c.game().unitSpawner()->timer / 2.5f); }},
        {"CastleLevel", "Meta", "castleLevelEntity",
         [](Contexts& c, int v) { return c.meta().SetCastleLevel(v); },
         [](Contexts& c, int v) { c.meta().ReplaceCastleLevel(v); },
         [](Contexts& c) { c.meta().RemoveCastleLevel(); },
         [](Contexts& c) { return c.meta().castleLevelEntity(); },
         [](Contexts& c) { return c.meta().castleLevel()->level; }},
        {"ExtraEnergyRecharge", "Meta", "extraEnergyRechargeEntity",
         [](Contexts& c, int v) { return c.meta().SetExtraEnergyRecharge(v); },
         [](Contexts& c, int v) { c.meta().ReplaceExtraEnergyRecharge(v); },
         [](Contexts& c) { c.meta().RemoveExtraEnergyRecharge(); },
         [](Contexts& c) { return c.meta().extraEnergyRechargeEntity(); },
         [](Contexts& c) { return c.meta().extraEnergyRecharge()->value; }},
        {"PlayerLevel", "Meta", "playerLevelEntity",
         [](Contexts& c, int v) { return c.meta().SetPlayerLevel(std::int64_t{v} << 33); },
         [](Contexts& c, int v) { c.meta().ReplacePlayerLevel(std::int64_t{v} << 33); },
         [](Contexts& c) { c.meta().RemovePlayerLevel(); },
         [](Contexts& c) { return c.meta().playerLevelEntity(); },
         [](Contexts& c) { return static_cast<int>(c.meta().playerLevel()->currentLevel >> 33); }},
        {"PlayerMetrics", "Meta", "playerMetricsEntity",
         [](Contexts& c, int v) { return c.meta().SetPlayerMetrics(Metrics(v)); },
         [](Contexts& c, int v) { c.meta().ReplacePlayerMetrics(Metrics(v)); },
         [](Contexts& c) { c.meta().RemovePlayerMetrics(); },
         [](Contexts& c) { return c.meta().playerMetricsEntity(); },
         [](Contexts& c) { return c.meta().playerMetrics()->data.shopOpenIndex; }},
        {"PurchasedProducts", "Meta", "purchasedProductsEntity",
         [](Contexts& c, int v) { return c.meta().SetPurchasedProducts(Products(v)); },
         [](Contexts& c, int v) { c.meta().ReplacePurchasedProducts(Products(v)); },
         [](Contexts& c) { c.meta().RemovePurchasedProducts(); },
         [](Contexts& c) { return c.meta().purchasedProductsEntity(); },
         [](Contexts& c) {
             return static_cast<int>(c.meta().purchasedProducts()->products.at("product").size());
         }},
    };
}

} // namespace

// Takes each row through one life: Set, a refused second Set, Replace in place, Remove, then
// Replace from nothing. The steps build on one another, because first and the values checked later
// come from the earlier calls.
TEST(UniqueComponentTest, SetTwiceThrowsReplaceCreatesOrReplacesRemoveDestroysTheEntity) {
    const std::vector<UniqueCase> cases = Cases();
    // Guards the table's size, so a row dropped from Cases can't go unnoticed; adding a row means
    // raising this number.
    ASSERT_EQ(cases.size(), 12u);
    for (const UniqueCase& c : cases) {
        SCOPED_TRACE(c.component);
        // New for each row, so the Count checks below start from an empty context and see just
        // this row's entity.
        Contexts contexts;
        const Engine::Ecs::IContext& context = ContextNamed(contexts, c.context);
        EXPECT_EQ(c.entity(contexts), nullptr);

        Engine::Ecs::Entity* first = c.set(contexts, 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(c.entity(contexts), first);
        EXPECT_EQ(c.value(contexts), 1);

        try {
            c.set(contexts, 2);
            // Reached when Set returned normally. The failure is recorded without ending the test,
            // so the checks after the catch still run.
            ADD_FAILURE() << "a second Set did not throw";
        } catch (const Engine::Ecs::EcsException& error) {
            const std::string name = c.component;
            // For the first row this is "Could not set EnergyConfig!", a line break, then "Config
            // already has an entity with EnergyConfigComponent!".
            EXPECT_EQ(error.Message(), "Could not set " + name + "!\n" + c.context +
                                           " already has an entity with " + name + "Component!");
            EXPECT_EQ(error.Hint(), std::string("You should check if the context already has a ") +
                                        c.entityName + " before setting it or use context.Replace" +
                                        name + "().");
        }
        // The refused Set must leave no trace: still one entity, holding the value from the first
        // call.
        EXPECT_EQ(context.Count(), 1u);
        EXPECT_EQ(c.value(contexts), 1);

        // With an entity present, Replace changes the component on it and keeps the entity, so
        // first is still the holder afterwards.
        c.replace(contexts, 2);
        EXPECT_EQ(c.entity(contexts), first);
        EXPECT_EQ(c.value(contexts), 2);
        EXPECT_EQ(context.Count(), 1u);

        // Another component on the entity, which must go with it.
        first->AddComponent(context.totalComponents() - 1,
                            first->CreateComponent(context.totalComponents() - 1));
        // The pointer first is read again after this call, so the entity's memory has to outlive
        // its removal from the context.
        c.remove(contexts);
        EXPECT_FALSE(first->IsEnabled()); // the entity itself is destroyed, not just the component
        EXPECT_EQ(first->ComponentCount(), 0);
        EXPECT_EQ(context.Count(), 0u);
        EXPECT_EQ(c.entity(contexts), nullptr);

        c.replace(contexts, 1); // without an entity, Replace creates one
        ASSERT_NE(c.entity(contexts), nullptr);
        EXPECT_EQ(c.value(contexts), 1);
        EXPECT_EQ(context.Count(), 1u);
    }
}

// A flag has no value to read, so its state shows in whether its entity exists. One accessor name
// serves both ways: without an argument it reads the flag, with a bool it sets it.
TEST(UniqueComponentTest, UniqueFlagsCreateOneEntityAndDestroyIt) {
    struct FlagCase {
        const char* name;
        std::function<bool(GameContext&)> get;
        std::function<void(GameContext&, bool)> set;
        std::function<GameEntity*(GameContext&)> entity;
    };
    const FlagCase cases[] = {
        {"ActiveGameState", [](GameContext& g) { return g.isActiveGameState(); },
         [](GameContext& g, bool v) { g.isActiveGameState(v); },
         [](GameContext& g) { return g.activeGameStateEntity(); }},
        {"ChangeGameState", [](GameContext& g) { return g.isChangeGameState(); },
         [](GameContext& g, bool v) { g.isChangeGameState(v); },
         [](GameContext& g) { return g.changeGameStateEntity(); }},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameContext game;
        EXPECT_FALSE(c.get(game));
        c.set(game, true);
        // Setting a flag that is already set must not add an entity; Count stays at 1.
        c.set(game, true);
        EXPECT_TRUE(c.get(game));
        EXPECT_EQ(game.Count(), 1u);
        // Fetched while the flag is on, so that the same entity can still be checked once the flag
        // is off.
        GameEntity* entity = c.entity(game);
        ASSERT_NE(entity, nullptr);
        c.set(game, false);
        EXPECT_FALSE(entity->IsEnabled());
        EXPECT_EQ(game.Count(), 0u);
        c.set(game, false);
        EXPECT_EQ(game.Count(), 0u);
    }
}

/*
 * Checks how an action splits a currency gain into coin flights, when those flights are let go and
 * when completion is reported. The fixture places a flying-object module in a fresh scene and
 * records the data of the objects it creates. A test constructs an action, calls Create and then,
 * where completion matters, Start. Completion handlers are subscribed before these calls, because
 * completion can be reported inside them.
 */
#include "screens/actions/CreateCurrencyFlyingObjectAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/flying_objects/CurrencyFlyingObjectData.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using Tolv::UISystem::FlyingObjectEventArgs;
using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::TextFlyingObjectData;

// "lost" names a coin template that does not load, so each coin ends (and is destroyed) as soon
// as it is let go; "gold" flies to its counter unless the action names another target.
constexpr const char* LOST_CURRENCY = R"({
  "lost": {"CurrencyConfig": {"floatingImageAsset": "Prefabs/UI/Nowhere",
                              "floatingImageTarget": "Lost"}}
})";

class CreateCurrencyFlyingObjectActionTest : public ::testing::Test, protected ScreensDataFixture {
protected:
    CreateCurrencyFlyingObjectActionTest() {
        Engine::SceneManager::Instance().Reset();
        // The data fixture has already loaded its configuration as a base class. This load adds
        // "lost" and leaves "gold" usable, as the tests need both.
        EXPECT_TRUE(ConfigManager::LoadJsonData(LOST_CURRENCY));
        module = &Engine::SceneObject::Create("Flights")->AddComponent<FlyingObjectModule>();
        created = module->OnFlyingObjectCreated.Subscribe(
            [this](FlyingObjectModule&, FlyingObjectEventArgs& e) { made.push_back(e.data); });
    }
    // The scene, and the module with it, goes while the subscription and the recorded list still
    // exist.
    ~CreateCurrencyFlyingObjectActionTest() override { Engine::SceneManager::Instance().Reset(); }

    // The recorded list also holds the text that shows the gain, so coins are picked out by their
    // type.
    std::vector<std::shared_ptr<CurrencyFlyingObjectData>> Coins() const {
        std::vector<std::shared_ptr<CurrencyFlyingObjectData>> coins;
        for (const auto& data : made) {
            if (auto coin = std::dynamic_pointer_cast<CurrencyFlyingObjectData>(data)) {
                coins.push_back(coin);
            }
        }
        return coins;
    }

    FlyingObjectModule* module = nullptr;
    std::vector<FlyingObjectModule::Request> made;
    // Declared after the list its handler writes to, so it is destroyed before that list.
    Engine::Subscription created;
};

TEST_F(CreateCurrencyFlyingObjectActionTest, AtMostTenCoinsShareTheAmountAndWaitPausedForTheStart) {
    CreateCurrencyFlyingObjectAction action(*module, "gold", 25, {0.5f, 0.5f}, "");
    action.Create();
    const auto coins = Coins();
    ASSERT_EQ(coins.size(), 10U);
    for (const auto& coin : coins) {
        // 25 shared by ten coins is 2.5 each; shares are not rounded to whole units.
        EXPECT_FLOAT_EQ(static_cast<float>(coin->currencyAmount), 2.5f);
        EXPECT_EQ(coin->targetId, "Gold") << "the currency's own counter";
        // Coins are scattered around the given point, up to 0.095 of the screen sideways and 0.015
        // up or down. The extra 1e-6 allows for float rounding.
        EXPECT_NEAR(coin->startViewportPosition.x, 0.5f, 0.095f + 1e-6f);
        EXPECT_NEAR(coin->startViewportPosition.y, 0.5f, 0.015f + 1e-6f);
    }
    EXPECT_TRUE(module->HasFlyingObject()) << "listed while paused";

    CreateCurrencyFlyingObjectAction named(*module, "gold", 3, {0.5f, 0.5f}, "Warehouse");
    // The first ten coins are forgotten so that the new ones can be counted alone. An amount of 3
    // is below the limit of ten and gives three coins.
    made.clear();
    named.Create();
    ASSERT_EQ(Coins().size(), 3U);
    EXPECT_EQ(Coins().front()->targetId, "Warehouse");
}

TEST_F(CreateCurrencyFlyingObjectActionTest, CompletesWhenEveryCoinIsGoneAndShowsTheGainAsText) {
    CreateCurrencyFlyingObjectAction action(*module, "lost", 4, {0.2f, 0.8f});
    int completions = 0;
    auto done = action.Completed.Subscribe([&completions](AbstractAction&) { ++completions; });
    action.Create();
    // After Create the coins are still paused, so even a template that cannot load has not ended
    // any of them yet.
    EXPECT_EQ(completions, 0);
    // Start lets the coins go and all four end inside this call, which is why completion is
    // expected without a single frame.
    action.Start();
    EXPECT_EQ(completions, 1) << "the four coins ended at once, the text is not waited for";
    std::shared_ptr<TextFlyingObjectData> text;
    for (const auto& data : made) {
        if (auto found = std::dynamic_pointer_cast<TextFlyingObjectData>(data)) {
            text = found;
        }
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "<size=96>+4");
}

TEST_F(CreateCurrencyFlyingObjectActionTest, NothingToFlyCompletesAtOnce) {
    // The cases are an amount of zero, a negative amount, and a positive amount of a currency that
    // has no configuration.
    for (const auto& [currency, amount] :
         std::vector<std::pair<const char*, int>>{{"gold", 0}, {"gold", -5}, {"unknown", 10}}) {
        // The list belongs to the fixture and would otherwise carry entries from the round before.
        made.clear();
        CreateCurrencyFlyingObjectAction action(*module, currency, amount, {0.5f, 0.5f});
        int completions = 0;
        auto done = action.Completed.Subscribe([&completions](AbstractAction&) { ++completions; });
        action.Create();
        action.Start();
        EXPECT_TRUE(Coins().empty()) << currency << " " << amount;
        // Exactly one report is expected from Create and Start together, so an action without
        // coins must not report in both.
        EXPECT_EQ(completions, 1) << currency << " " << amount;
    }
}

} // namespace

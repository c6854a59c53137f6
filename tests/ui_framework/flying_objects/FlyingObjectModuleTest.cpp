/*
 * Follows flying-object requests through the module from creation to arrival, cancellation,
 * discarding or a failed load. The fixture records the module's three events and whether the
 * request was still listed during each one, and tests compare that record with the request's
 * flags. A counter view model shows the gold total minus the coins in flight, recomputed on each
 * created and reached event, so its label exercises the module, the announcement and the text
 * binder together. Time moves only when a test calls Frames(), at 30 frames per second.
 */
#include "ui_framework/flying_objects/FlyingObjectModule.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/pools/SceneObjectPool.h"
#include "tests/ui_framework/flying_objects/FlightsTestSupport.h"
#include "ui_framework/binders/UITextBinder.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/flying_objects/FlyingObjectTarget.h"
#include "ui_framework/manager/UIManager.h"

namespace {

using namespace Tolv::UISystem;
using Tolv::Framework::Utils::SceneObjectPool;

// The template path doubles as the id under which the module lists requests, so the counter and
// Listed() look coins up by it.
constexpr const char* COIN = "Tests/UIFramework/Coin";

/// A coin worth some gold.
class CoinFlight : public FlyingObjectData {
public:
    double amount = 0;
    explicit CoinFlight(double value) : amount(value) { assetPath = COIN; }
};

/// A gold counter that leaves out the coins still flying to it, so it grows coin by coin.
class GoldCounterViewModel : public Binding::ViewModelBase {
public:
    // Static, so that a test can set it before the counter's template is instantiated, and so that
    // all copies of the view model share it.
    static inline double total = 0;

    GoldCounterViewModel() = default;
    // Templates are copied when instantiated; a copy subscribes when it starts.
    GoldCounterViewModel(const GoldCounterViewModel& other) : ViewModelBase(other) {}

    // Sums the listed coins that have not arrived and subtracts them: with a total of 1000 and one
    // coin of 20 in flight it gives 980. Paused coins are listed too and therefore count. Without
    // a module or a list the full total is shown.
    double Shown() const {
        double flying = 0;
        if (module != nullptr) {
            if (const auto* list = module->GetFlyingObjectsWithId(COIN)) {
                for (const auto& request : *list) {
                    // A reached request stays listed until its destroyed event has run. Testing
                    // the flag lets the counter rise on the reached event, although the coin is
                    // still in the list.
                    if (const auto* coin = dynamic_cast<const CoinFlight*>(request.get());
                        coin != nullptr && !coin->isReached) {
                        flying += coin->amount;
                    }
                }
            }
        }
        return total - flying;
    }
    TOLV_VIEW_MODEL_PROPERTIES(GoldCounterViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Shown))

    void Initialize(const std::any&) override {
        module = UIManager::GetModule<FlyingObjectModule>();
        if (module != nullptr) {
            auto announce = [this](FlyingObjectModule&, FlyingObjectEventArgs&) {
                OnPropertyChanged("Shown");
            };
            // Creation lowers the shown value and arrival raises it. The destroyed event needs no
            // handler, since a reached coin is already left out of the sum.
            created = module->OnFlyingObjectCreated.Subscribe(announce);
            reached = module->OnFlyingObjectReached.Subscribe(announce);
        }
    }
    void Destroy() override {
        // The handlers capture this object, so they must be dropped before it goes away.
        created.Reset();
        reached.Reset();
    }

private:
    FlyingObjectModule* module = nullptr;
    Engine::Subscription created;
    Engine::Subscription reached;
};

class FlyingObjectModuleTest : public FlightsScreenFixture {
protected:
    void RegisterTestTypes() override {
        // The base SetUp() calls this before it instantiates the flights template, so the template
        // can find the counter's type and the total is already 1000 when the label is first
        // composed.
        Engine::ComponentRegistry::Instance().Register<GoldCounterViewModel>(
            "GoldCounterViewModel");
        GoldCounterViewModel::total = 1000;
    }
    void SetUp() override {
        FlightsScreenFixture::SetUp();
        // A failed ASSERT in the base SetUp() leaves only that function. Without this check the
        // lines below could use a null module.
        if (HasFatalFailure()) {
            return;
        }
        camera->backgroundColor = {0, 0, 0, 1};
        subscriptions.push_back(module->OnFlyingObjectCreated.Subscribe(Record("created")));
        subscriptions.push_back(module->OnFlyingObjectReached.Subscribe(Record("reached")));
        subscriptions.push_back(module->OnFlyingObjectDestroyed.Subscribe(Record("destroyed")));
    }
    void TearDown() override {
        // The handlers capture the fixture and read its module pointer, so they are released
        // before the base tears the scene down.
        subscriptions.clear();
        FlightsScreenFixture::TearDown();
    }

    FlyingObjectModule::FlyingObjectEvent::Handler Record(std::string name) {
        return [this, name](FlyingObjectModule&, FlyingObjectEventArgs& e) {
            events.push_back(name);
            const auto* list = module->GetFlyingObjectsWithId(e.data->assetPath);
            // Looks for this very request, not just for a list under its id, so another coin with
            // the same path cannot make the check pass.
            listedDuringEvent.push_back(
                list != nullptr && std::find(list->begin(), list->end(), e.data) != list->end());
            // Kept beyond the event on purpose: a test looks at the arguments afterwards to see
            // that their data was cleared.
            lastArgs = &e;
        };
    }
    std::size_t Listed() const {
        // An id without a list and an id with an empty list both count as 0. The test of the
        // failed load tells them apart.
        const auto* list = module->GetFlyingObjectsWithId(COIN);
        return list != nullptr ? list->size() : 0;
    }
    std::string Counter() const {
        return root->Find("Canvas/Counter/Amount")->GetComponent<Engine::Ui::Text>()->text;
    }
    void Frames(int count) { driver.StepFrames(count, 1.0 / 30.0); }

    std::vector<Engine::Subscription> subscriptions;
    std::vector<std::string> events;
    std::vector<bool> listedDuringEvent;
    FlyingObjectEventArgs* lastArgs = nullptr;
};

// The mapping is (viewport - 0.5) * canvas size: x = 1 on a width of 1080 gives 540, and 0 gives
// -540. The third coordinate has no influence, as the 3 in the second case shows.
TEST(FlyingObjectDataTest, ViewportPointsMapToCanvasPointsFromTheCentre) {
    const Engine::Rect canvas{0, 0, 1080, 1920};
    EXPECT_EQ(FlyingObjectData::ViewportToCanvasPoint(canvas, {1, 1, 0}),
              (Engine::Vector2{540, 960}));
    EXPECT_EQ(FlyingObjectData::ViewportToCanvasPoint(canvas, {0.5f, 0.5f, 3}),
              (Engine::Vector2{0, 0}));
    EXPECT_EQ(FlyingObjectData::ViewportToCanvasPoint(canvas, {0, 0, 0}),
              (Engine::Vector2{-540, -960}));
}

TEST_F(FlyingObjectModuleTest, AFlightToATargetIsCreatedReachedAndDestroyedWhileListed) {
    auto coin = std::make_shared<CoinFlight>(20);
    coin->targetId = "Gold";
    coin->startViewportPosition = {0.5f, 0.3f, 0};
    module->CreateFlyingObject(coin);
    ASSERT_TRUE(coin->gameObject);
    EXPECT_EQ(events, (std::vector<std::string>{"created"}));
    EXPECT_EQ(Listed(), 1u);
    EXPECT_EQ(Counter(), "980") << "the coin in flight is left out";
    // The icon of the counter sits at (-250 - 140, 960 - 110) from the canvas centre.
    EXPECT_NEAR(coin->EndCanvasPosition().x, -390, 1.0f);
    EXPECT_NEAR(coin->EndCanvasPosition().y, 850, 1.0f);
    // 3 s of frames, enough for the coin to arrive.
    Frames(90);
    EXPECT_TRUE(coin->isReached);
    EXPECT_TRUE(coin->isDestroyed);
    EXPECT_EQ(events, (std::vector<std::string>{"created", "reached", "destroyed"}));
    EXPECT_EQ(listedDuringEvent, (std::vector<bool>{true, true, true}))
        << "the request is still listed while the destroyed event runs";
    EXPECT_EQ(Listed(), 0u);
    EXPECT_EQ(Counter(), "1000");
    ASSERT_NE(lastArgs, nullptr);
    EXPECT_EQ(lastArgs->data, nullptr) << "pooled arguments are cleared after each raise";
    EXPECT_FALSE(coin->gameObject->IsActiveSelf()) << "handed back to the pool";
}

TEST_F(FlyingObjectModuleTest, APausedFlightTakesNoInstanceUntilResumed) {
    auto coin = std::make_shared<CoinFlight>(50);
    module->CreateFlyingObject(coin, true);
    EXPECT_FALSE(coin->gameObject);
    EXPECT_EQ(events, (std::vector<std::string>{"created"}));
    EXPECT_EQ(Listed(), 1u);
    EXPECT_EQ(Counter(), "950") << "a paused coin counts as flying";
    module->CancelFlyingObject(coin);
    EXPECT_EQ(events.size(), 1u) << "cancelling a paused request changes nothing";

    // The positions are set while the request is paused and still count when it is resumed. A
    // flight of no length must end instead of dividing by its distance.
    coin->endViewportPosition = {0.5f, 0.5f, 0};
    coin->startViewportPosition = {0.5f, 0.5f, 0};
    module->ResumeFlyingObject(coin);
    ASSERT_TRUE(coin->gameObject);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"created", "reached", "destroyed"}))
        << "start equal to end arrives at the first step";
}

TEST_F(FlyingObjectModuleTest, ADiscardedPausedFlightEndsAndItsCounterCatchesUp) {
    auto coin = std::make_shared<CoinFlight>(50);
    module->CreateFlyingObject(coin, true);
    EXPECT_EQ(Counter(), "950");
    // A discarded request raises reached and destroyed although it never had an instance. Without
    // the reached event the counter would go on holding back its 50.
    module->DiscardPausedFlyingObject(coin);
    EXPECT_TRUE(coin->isReached && coin->isDestroyed);
    EXPECT_EQ(events, (std::vector<std::string>{"created", "reached", "destroyed"}));
    EXPECT_EQ(Listed(), 0u);
    EXPECT_EQ(Counter(), "1000") << "nothing is held back any more";
    module->ResumeFlyingObject(coin);
    EXPECT_FALSE(coin->gameObject) << "an ended request never flies";

    auto flying = std::make_shared<CoinFlight>(10);
    // A far corner as the end keeps the coin in flight, so that the discard meets a running
    // request.
    flying->endViewportPosition = {1, 1, 0};
    module->CreateFlyingObject(flying);
    module->DiscardPausedFlyingObject(flying);
    EXPECT_FALSE(flying->isDestroyed) << "a flight under way is left to arrive";
}

TEST_F(FlyingObjectModuleTest, ACancelEndsTheFlightAtOnceAndASilentOneRaisesNothing) {
    // Both kinds of cancel must set the flags, empty the list and hand the instance back. They
    // differ in the events alone: a silent one leaves just "created".
    for (const bool silent : {false, true}) {
        events.clear();
        auto coin = std::make_shared<CoinFlight>(10);
        coin->endViewportPosition = {1, 1, 0};
        module->CreateFlyingObject(coin);
        Frames(2);
        // Taken before the cancel, so the instance can still be watched once the request has
        // ended.
        Engine::SceneObject* instance = coin->gameObject.Get();
        module->CancelFlyingObject(coin, silent);
        EXPECT_TRUE(coin->isReached && coin->isDestroyed) << silent;
        EXPECT_EQ(Listed(), 0u) << silent;
        EXPECT_FALSE(instance->IsActiveSelf()) << silent;
        const Engine::Vector3 at = instance->GetTransform().LocalPosition();
        Frames(30);
        EXPECT_EQ(instance->GetTransform().LocalPosition(), at) << "no further movement";
        const std::vector<std::string> expected =
            silent ? std::vector<std::string>{"created"}
                   : std::vector<std::string>{"created", "reached", "destroyed"};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(FlyingObjectModuleTest, AFlightWhoseTemplateDoesNotLoadEndsAtOnce) {
    auto lost = std::make_shared<CoinFlight>(30);
    lost->assetPath = "Tests/UIFramework/NoSuchCoin";
    module->CreateFlyingObject(lost);
    EXPECT_TRUE(lost->isDestroyed);
    // The request ends inside CreateFlyingObject(), before the created event is raised, hence the
    // reversed order. There is no reached event, so a listener must not count on one for each
    // request.
    EXPECT_EQ(events, (std::vector<std::string>{"destroyed", "created"}));
    const auto* list = module->GetFlyingObjectsWithId(lost->assetPath);
    // The id keeps its list after the last request is gone, so the result is empty rather than
    // null.
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty()) << "nothing stays listed for ever";
}

TEST_F(FlyingObjectModuleTest, FlightsToADynamicTargetFollowItAndStaticOnesKeepTheirEnd) {
    auto toChest = std::make_shared<CoinFlight>(5);
    toChest->targetId = "Chest";
    auto toGold = std::make_shared<CoinFlight>(5);
    toGold->targetId = "Gold";
    module->CreateFlyingObject(toChest);
    module->CreateFlyingObject(toGold);
    EXPECT_NEAR(toChest->EndCanvasPosition().x, 300, 1.0f);
    const Engine::Vector2 goldEnd = toGold->EndCanvasPosition();

    Engine::SceneObject* chest = root->Find("Canvas/Chest");
    Engine::SceneObject* icon = root->Find("Canvas/Counter/Icon");
    Frames(1);
    // Both targets move by the same means, so a different outcome can come only from how each
    // target is set up. The chest's flight must take the new point at the next step, while the
    // gold flight keeps the end stored in goldEnd.
    chest->GetRectTransform()->anchoredPosition = {-200, 100};
    icon->GetRectTransform()->anchoredPosition = {0, 0};
    Frames(1);
    EXPECT_NEAR(toChest->EndCanvasPosition().x, -200, 1.0f) << "a dynamic target is followed";
    EXPECT_NEAR(toChest->EndCanvasPosition().y, 100, 1.0f);
    EXPECT_EQ(toGold->EndCanvasPosition(), goldEnd) << "a static target's end stays";
}

TEST_F(FlyingObjectModuleTest, ATextRisesAndFadesInPlace) {
    auto text = std::make_shared<TextFlyingObjectData>();
    text->assetPath = "Tests/UIFramework/FlyingText";
    text->text = "+25";
    text->startViewportPosition = {0.5f, 0.5f, 0};
    module->CreateFlyingObject(text);
    Engine::SceneObject* label = text->gameObject.Get();
    ASSERT_NE(label, nullptr);
    Frames(9); // 0.3 s: the rise of 0.5 s is under way
    EXPECT_EQ(label->GetComponent<Engine::Ui::Text>()->text, "+25");
    // The text starts at the canvas centre, where y is 0, so its local y is the distance risen.
    const float risen = label->GetTransform().LocalPosition().y;
    EXPECT_GT(risen, 30.0f);
    EXPECT_LT(risen, 100.0f);
    Frames(9); // 0.6 s: risen fully, still fading
    EXPECT_FLOAT_EQ(label->GetTransform().LocalPosition().y, 100.0f);
    EXPECT_FALSE(text->isReached);
    // 33 frames in all make 1.1 s, just past the 1 s fade. The flight's end waits for the longer
    // of the two curves, not for the rise.
    Frames(15);
    EXPECT_TRUE(text->isReached && text->isDestroyed) << "after the alpha curve's 1 s";
}

TEST_F(FlyingObjectModuleTest, LayersFallBackToTheTargetRoot) {
    // The first two names give the "Flights" object and the last gives "Canvas". A caller gets a
    // transform in all three cases, not null.
    EXPECT_EQ(module->GetLayerTransform("")->Name(), "Flights");
    EXPECT_EQ(module->GetLayerTransform("Top")->Name(), "Flights");
    EXPECT_EQ(module->GetLayerTransform("Nowhere")->Name(), "Canvas");
}

TEST_F(FlyingObjectModuleTest, CoinsMidFlightToTheCounter) {
    for (int i = 0; i < 6; ++i) {
        auto coin = std::make_shared<CoinFlight>(25);
        coin->targetId = "Gold";
        coin->startViewportPosition = {0.3f + 0.08f * i, 0.25f + 0.03f * (i % 3), 0};
        module->CreateFlyingObject(coin);
        // Launches are 0.2 s apart, so when the loop ends the first coin has had 1.2 s and the
        // last 0.2 s. That spread leaves some coins arrived and some still in the air.
        Frames(6);
    }
    ASSERT_TRUE(SaveScreenshot("coins_to_counter.png"));
    EXPECT_TRUE(module->HasFlyingObject());
    // Six coins of 25 hold back 150 at most, so 850 would mean that none has arrived and 1000 that
    // all have. A value strictly between the two proves that both kinds exist.
    const int shown = std::stoi(Counter());
    EXPECT_GT(shown, 850) << "some coins have arrived";
    EXPECT_LT(shown, 1000) << "some are still flying";
}

} // namespace

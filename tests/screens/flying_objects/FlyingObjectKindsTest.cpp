#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiComponents.h"
#include "screens/flying_objects/BoardFlyingObject.h"
#include "screens/flying_objects/CurrencyFlyingObject.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class FlyingObjectKindsTest : public RenderTest::HeadlessScreenFixture<64, 64>,
                              protected ScreensDataFixture {
protected:
    static constexpr double FRAME = 1.0 / 30.0;

    template <class Kind, class Data>
    int FramesToReach(Kind& kind, const std::shared_ptr<Data>& data,
                      const std::function<void()>& everyFrame = {}) {
        bool reached = false;
        kind.StartRoutine(kind.StartFlying(data, [&reached] { reached = true; }));
        int frames = 0;
        while (!reached && frames < 1000) {
            if (everyFrame) {
                everyFrame();
            }
            driver.StepFrames(1, FRAME);
            ++frames;
        }
        return frames;
    }
};

TEST_F(FlyingObjectKindsTest, ABoardIconTakesAtMostItsLongestDurationAndSwellsHalfWay) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Icon");
    auto& icon = object->AddComponent<BoardFlyingObject>();
    icon.speed = 100;
    icon.maxDuration = 0.5f;
    auto data = std::make_shared<BoardFlyingObjectData>();
    data->objectId = "gold";
    data->SetStartCanvasPosition({0, 0});
    data->SetEndCanvasPosition({1000, 0});
    float largest = 0;
    const int frames = FramesToReach(
        icon, data, [&] { largest = std::max(largest, object->GetTransform().LocalScale().x); });
    EXPECT_NEAR(frames, 0.5 / FRAME, 1.5) << "not the ten seconds its speed would take";
    EXPECT_GT(largest, 2.3f);
    EXPECT_EQ(object->GetTransform().LocalPosition().x, 1000);
}

TEST_F(FlyingObjectKindsTest, ACoinWaitsInvisibleThenFliesFromItsStartWithoutSpreading) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Coin");
    auto& group = object->AddComponent<Engine::Ui::CanvasGroup>();
    auto& coin = object->AddComponent<CurrencyFlyingObject>();
    coin.canvasGroup = &group;
    coin.minDelay = coin.maxDelay = 0.3f;
    auto data = std::make_shared<CurrencyFlyingObjectData>();
    data->currencyId = "gold";
    data->spread = false;
    data->SetStartCanvasPosition({0, 0});
    data->SetEndCanvasPosition({0, 400});
    int frame = 0;
    FramesToReach(coin, data, [&] {
        if (frame++ < 8) {
            EXPECT_EQ(group.alpha, 0.0f) << "frame " << frame;
            EXPECT_EQ(object->GetTransform().LocalPosition().y, 0.0f);
        }
    });
    EXPECT_GT(frame, 9);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(object->GetTransform().LocalPosition().y, 400);
}

} // namespace

// The game's flight templates flown through the flying-object module: each kind reports its
// arrival once and its flight ends; and a picture of a star and the "New Area" banner mid-flight
// (kept in TOLV_SCREENSHOT_DIR when that names a folder).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "screens/flying_objects/NewAreaTextFlyingObject.h"
#include "tests/screens/flying_objects/GameFlightsFixture.h"

using namespace Tolv::UISystem;

namespace {

class FlightTemplatesTest : public GameFlightsFixture {};

TEST_F(FlightTemplatesTest, EveryKindReportsItsArrivalOnceAndItsFlightEnds) {
    struct Case {
        const char* assetPath;
        bool text;
    };
    const std::vector<Case> cases = {
        {"Prefabs/UI/FlyingObjects/Star", false},
        {"Prefabs/UI/FlyingObjects/RemainingMove", false},
        {"Prefabs/UI/FlyingObjects/Curved", false},
        {"Prefabs/UI/FlyingObjects/DefaultFlyingText", true},
        {"Prefabs/UI/FlyingObjects/NewAreaFlyingText", true},
    };
    int moduleArrivals = 0;
    Engine::Subscription reached = module->OnFlyingObjectReached.Subscribe(
        [&](FlyingObjectModule&, FlyingObjectEventArgs&) { ++moduleArrivals; });
    for (const Case& test : cases) {
        SCOPED_TRACE(test.assetPath);
        moduleArrivals = 0;
        std::shared_ptr<FlyingObjectData> data;
        if (test.text) {
            auto text = std::make_shared<TextFlyingObjectData>();
            text->text = "Meadow";
            data = text;
        } else {
            data = std::make_shared<FlyingObjectData>();
            data->targetId = "Gold";
        }
        data->assetPath = test.assetPath;
        data->startViewportPosition = {0.5f, 0.2f, 0.0f};
        int arrivals = 0;
        int progressReports = 0;
        data->onReached = [&arrivals] { ++arrivals; };
        data->onXPercentReached = [&progressReports] { ++progressReports; };
        module->CreateFlyingObject(data);
        ASSERT_NE(data->gameObject.Get(), nullptr) << "the template loads";
        const int frames = FramesUntilEnded(*data);
        EXPECT_TRUE(data->isDestroyed) << "still flying after " << frames << " frames";
        EXPECT_EQ(arrivals, 1);
        EXPECT_EQ(moduleArrivals, 1);
        EXPECT_LE(progressReports, 1);
        EXPECT_TRUE(module->GetFlyingObjectsWithId(test.assetPath)->empty());
    }
}

TEST_F(FlightTemplatesTest, AStarAndTheNewAreaBannerMidFlight) {
    auto star = std::make_shared<FlyingObjectData>();
    star->assetPath = "Prefabs/UI/FlyingObjects/Star";
    star->targetId = "Gold";
    star->startViewportPosition = {0.3f, 0.12f, 0.0f};
    module->CreateFlyingObject(star);
    NewAreaTextFlyingObject::Text();
    Frames(40); // the area name springs in letter by letter; the star has popped and left
    ASSERT_FALSE(star->isReached);
    ASSERT_TRUE(SaveScreenshot("star_and_new_area.png"));
}

} // namespace

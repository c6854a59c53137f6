// The game's flight templates flown through the flying-object module: each kind reports its
// arrival once and its flight ends; and pictures mid-flight (kept in TOLV_SCREENSHOT_DIR when that
// names a folder): a star and the "New Area" banner on the test screen, and the banner with a
// remaining move through the game's UI camera and canvas setup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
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

TEST_F(FlightTemplatesTest, TheNewAreaBannerAndARemainingMoveThroughTheGamesUiCamera) {
    // As the game's UI scene sets it up: a camera showing 9 units above and below its centre, the
    // canvas 5 units in front of it, scaled from the 1080 x 1920 reference screen; canvas units
    // are neither pixels nor world units.
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->orthographicSize = 9;
    auto* canvas = root->Find("Canvas")->GetComponent<Engine::Ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    canvas->renderMode = Engine::Ui::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5;
    canvas->UpdatePlacement();
    auto move = std::make_shared<FlyingObjectData>();
    move->assetPath = "Prefabs/UI/FlyingObjects/RemainingMove";
    move->targetId = "Gold";
    move->startViewportPosition = {0.7f, 0.25f, 0.0f};
    module->CreateFlyingObject(move);
    NewAreaTextFlyingObject::Text();
    Frames(20); // the confetti has burst around the banner; the mark trails on its way
    ASSERT_FALSE(move->isReached);
    const auto* trail = move->gameObject->GetComponent<Engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->PositionCount(), 2u);
    bool confetti = false;
    for (const auto* system : root->GetComponentsBelow<Engine::ParticleSystem>()) {
        confetti = confetti || system->GetSceneObject().Name() == "Confetti";
        if (system->GetSceneObject().Name() == "Confetti") {
            EXPECT_GT(system->ParticleCount(), 0u);
        }
    }
    EXPECT_TRUE(confetti);
    ASSERT_TRUE(SaveScreenshot("new_area_and_a_move_through_the_ui_camera.png"));
}

} // namespace

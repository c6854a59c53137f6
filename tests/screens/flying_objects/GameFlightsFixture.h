#pragma once
// The framework's test flights screen (a 540 x 960 screen, a UI manager with a flying-object
// module, a "Gold" target) with every component of the game's screens registered, so the game's
// own flight templates can be flown through the module frame by frame.

#include <memory>

#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/tween/TweenManager.h"
#include "screens/components/ScreenComponents.h"
#include "tests/ui_framework/flying_objects/FlightsTestSupport.h"

class GameFlightsFixture : public FlightsScreenFixture {
protected:
    static constexpr double FRAME = 1.0 / 30.0;

    void SetUp() override {
        // Templates read before the game's component types were registered lack those types.
        Engine::SceneTemplates::Clear();
        Engine::Input::Instance().Reset();
        Engine::TweenManager::Instance().KillAll();
        FlightsScreenFixture::SetUp();
    }
    void TearDown() override {
        Engine::TweenManager::Instance().KillAll();
        Engine::Input::Instance().Reset();
        FlightsScreenFixture::TearDown();
    }
    void RegisterTestTypes() override {
        Engine::RenderComponents::Register();
        ScreenComponents::Register();
    }

    void Frames(int count) { driver.StepFrames(count, FRAME); }
    /// Steps frames until the flight has ended (at most `limit`); the frames stepped.
    int FramesUntilEnded(const Tolv::UISystem::FlyingObjectData& data, int limit = 900) {
        int frames = 0;
        while (!data.isDestroyed && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

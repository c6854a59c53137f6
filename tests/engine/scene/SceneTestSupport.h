#pragma once
// Shared fixture of the scene tests: a fresh scene world, a frame driver stepped by hand and a
// recorder of component callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"

namespace SceneTest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes "<object>:<callback>" for every callback it receives.
class Recorder : public Engine::Component {
public:
    void Note(const std::string& what) { Calls().push_back(GetSceneObject().Name() + ":" + what); }

protected:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnAppPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnAppFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnAppQuit() override { Note("quit"); }
};

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/tests/engine/scene/resources");
        Calls().clear();
        // No fixed steps unless a test asks for them.
        driver.GetClock().SetFixedDeltaTime(1e6);
    }
    void TearDown() override {
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
        Calls().clear();
    }
    void Frame() { driver.Step(0.1); }

    Engine::FrameDriver driver;
};

} // namespace SceneTest

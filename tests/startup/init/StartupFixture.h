#pragma once
// The game started as the program starts it, headless, on the real resources: the first scene
// "Startup" loaded into a fresh scene world with fresh contexts, platform stand-ins and data
// folder, on a frame driver stepped by hand whose real time is the sum of the stepped frames (so
// the time since launch is exact, and AdvanceRealTime stands for a slow device).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/consent/GdprMenu.h"
#include "app/game_registry/GameRegistry.h"
#include "app/registry/AppServices.h"
#include "data_model/generated/Contexts.h"
#include "engine/core/Application.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/core/SettingsAssets.h"
#include "engine/input/Input.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/PlatformStandIns.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/Graphic.h"
#include "framework/pools/SceneObjectPool.h"
#include "framework/script/TolvScript.h"
#include "framework/settings/CoreSettings.h"
#include "startup/init/Init.h"
#include "startup/init/StartupComponents.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/startup/init/FreshStart.h"
#include "ui_framework/layers/UIBasePanels.h"

namespace StartupTest {

class StartupFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    StartupFixture() {
        Reset();
        Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
        driver.GetClock().SetRealTimeMode(Engine::Clock::RealTimeMode::Stepped);
        StartupComponents::Register();
    }
    ~StartupFixture() override {
        Reset();
        Engine::Resources::SetRoot({});
    }

    /// Loads the first scene: Init starts the machine within the call.
    void Launch() {
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        Engine::SceneLoader::LoadScene("Startup", Engine::LoadSceneMode::Single);
    }

    void Frame() { driver.Step(FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    /// The first object of that name in any loaded scene (depth first), or null.
    static Engine::SceneObject* FindObject(const std::string& name) {
        std::vector<Engine::Scene*> scenes = Engine::SceneManager::Instance().LoadedScenes();
        scenes.push_back(&Engine::SceneManager::Instance().PersistentScene());
        for (Engine::Scene* scene : scenes) {
            for (Engine::SceneObject* root : scene->RootObjects()) {
                if (Engine::SceneObject* found = FindIn(*root, name)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    static Engine::SceneObject* FindIn(Engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name) {
            return &object;
        }
        for (Engine::SceneObject* child : object.Children()) {
            if (Engine::SceneObject* found = FindIn(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The consent screen's Accept button, while it is shown.
    Engine::SceneObject* AcceptButton() {
        Engine::SceneObject* button = FindObject("Accept");
        return button != nullptr && button->IsActiveInHierarchy() ? button : nullptr;
    }
    /// A finger down and up on the Accept button, read in the next two frames.
    void TapAccept() {
        Engine::SceneObject* button = AcceptButton();
        ASSERT_NE(button, nullptr) << "the consent screen is not shown";
        const auto* graphic = button->GetComponent<Engine::Ui::Graphic>();
        ASSERT_NE(graphic, nullptr);
        const Engine::Rect rect = graphic->ScreenRect();
        const Engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        Engine::Input& input = Engine::Input::Instance();
        Engine::InputEvent touch;
        touch.id = 1;
        touch.position = centre;
        touch.kind = Engine::InputEvent::Kind::TouchDown;
        input.Queue(touch);
        Frame();
        touch.kind = Engine::InputEvent::Kind::TouchUp;
        input.Queue(touch);
        Frame();
    }

    /// The names of the analytics events the attribution stand-in was given, in order.
    std::vector<Engine::Json> SentEvents() const {
        std::vector<Engine::Json> sent;
        for (const Engine::Json& line : Engine::Platform::CallRecorder::ReadFile(
                 dataFolder.Path() / "platform" / "attribution.jsonl")) {
            if (line.value("call", "") == "send_event") {
                sent.push_back(line);
            }
        }
        return sent;
    }
    std::vector<std::string> FunnelSteps() const {
        std::vector<std::string> steps;
        for (const Engine::Json& line : SentEvents()) {
            if (line["name"] == "load_funnel") {
                steps.push_back(line["values"]["step"].get<std::string>());
            }
        }
        return steps;
    }

    static Init* FindInit() {
        Engine::SceneObject* object = FindObject("Startup");
        return object != nullptr ? object->GetComponent<Init>() : nullptr;
    }
    /// Whether start-up has finished and the Town runs.
    static bool IsStarted() {
        Init* init = FindInit();
        return init != nullptr && init->IsCompleted();
    }
    /// A first start played into the Town: consent accepted, start-up finished and the splash
    /// faded out. Call it as ASSERT_NO_FATAL_FAILURE(StartAccepted()).
    void StartAccepted() {
        Launch();
        Frame();
        TapAccept();
        for (int frame = 0; frame < 600 && !IsStarted(); ++frame) {
            Frame();
        }
        ASSERT_TRUE(IsStarted());
        Frames(60);
    }

    static void Reset() { FreshStart(); }

    Engine::Testing::TempDataFolder dataFolder;
    Engine::FrameDriver driver;
};

} // namespace StartupTest

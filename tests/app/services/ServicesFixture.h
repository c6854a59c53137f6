#pragma once
// A fresh scene world with the test resources of the game services, fresh contexts, a frame
// driver stepped by hand and the main-loop service the registry's routines run on.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/pools/SceneObjectPool.h"
#include "gameplay/scene/IEntityBehaviour.h"

// Counts the entities it is given, in the order of the calls.
class CountedBehaviour final : public Engine::Component, public IEntityBehaviour {
public:
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Initialize(DataModel::GameEntity& entity) override {
        Calls().push_back(GetSceneObject().Name() + ":" + std::to_string(entity.creationIndex()));
    }
};

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
        Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/tests/app/services/resources");
        Engine::ComponentRegistry::Instance().Register<CountedBehaviour>("CountedBehaviour");
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        CountedBehaviour::Calls().clear();
        mainLoop = std::make_unique<Tolv::Framework::Services::MainLoop::MainLoopService>();
    }
    ~ServicesFixture() override {
        mainLoop.reset();
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
    }

    void Frame() { driver.Step(0.1); }
    DataModel::GameContext& game() { return DataModel::Contexts::sharedInstance().game(); }

    Engine::FrameDriver driver;
    std::unique_ptr<Tolv::Framework::Services::MainLoop::MainLoopService> mainLoop;
};

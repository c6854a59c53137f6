/*
 * Drives a map editor through the events it answers to, and reads the outcome from its data. SetUp
 * empties the state that tests share (scene, input, templates, pool and bus) before it builds a
 * camera, the data and the controller. The helpers then publish events on the bus, and the results
 * appear in data->session, where Layer and Ids look them up. A test calls LoadConfig first, then
 * CreateGrid, then Select and Click, since each step uses what the one before it set up.
 */
#pragma once
// A map editor without its scene: the registry, a main camera, the editor data and the six
// controllers, in an empty scene with a data folder of its own. The configuration is given as
// text; tiles without a template use the shipped generic tile.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dev_tools/map_editor/MapEditor.h"
#include "dev_tools/map_editor/bus/EventConstants.h"
#include "dev_tools/map_editor/bus/MiniBus.h"
#include "dev_tools/map_editor/controllers/MapEditorController.h"
#include "dev_tools/map_editor/model/MapEditorData.h"
#include "dev_tools/map_editor/rules/ME_GridUtils.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "dev_tools/map_editor/views/ME_LayerViewController.h"
#include "dev_tools/map_editor/views/ME_TileViewController.h"
#include "engine/input/Input.h"
#include "engine/records/Json.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/pools/SceneObjectPool.h"
#include "tests/engine/storage/TempDataFolder.h"

namespace MapEditorTest {

using namespace Tolv::MapEditor;

/// Layer "Ground" with a, b and the 2 x 2 tile "big"; layer "Top" with t.
inline const char* const TEST_CONFIG = R"({"layerList": [
  {"name": "Ground", "tileSets": [{"tiles": [{"id": "a"}, {"id": "b"},
                                            {"id": "big", "size": {"x": 2, "y": 2}}]}]},
  {"name": "Top", "tileSets": [{"tiles": [{"id": "t"}]}]}]})";

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        Engine::Input::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
        // Drops handlers left by an earlier test before this test's controller exists, so that
        // none of them answers its events.
        MiniBus::Clear();
        MapEditorComponents::Register();
        MapEditorServices::Initialize();
        Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::Constants::MAIN_CAMERA_TAG);
        // Click aims at points with z 0, so the camera stands ten units away from that plane.
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject->AddComponent<Engine::Camera>();
        data = std::make_unique<MapEditorData>();
        controller = std::make_unique<MapEditorController>(*data);
    }
    void TearDown() override {
        // The controller is built on the data, so it goes first.
        controller.reset();
        data.reset();
        MiniBus::Clear();
        MapEditorServices::Destroy();
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
    }

    void LoadConfig(const std::string& text = TEST_CONFIG) {
        // The parsed configuration is put in place before the event announces it.
        data->config.gridConfig = GridConfigData::FromJson(Engine::ParseJson(text));
        MiniBus::PublishGameEvent(EventConstants::LOAD_CONFIG);
    }
    void CreateGrid(int w, int h) {
        MiniBus::PublishGameEvent(EventConstants::CREATE_GRID,
                                  {{EventConstants::SIZE, Engine::Vector2Int{w, h}}});
    }
    // Sends the layer as its configuration data and the tile as its id. The layer must be one that
    // the loaded configuration names.
    void Select(const std::string& layer, const std::string& tile) {
        MiniBus::PublishGameEvent(
            EventConstants::SELECT_LAYER,
            {{EventConstants::LAYER_CONFIG_DATA, data->config.layerDict.at(layer)}});
        MiniBus::PublishGameEvent(EventConstants::SELECT_TILE, {{EventConstants::TILE_ID, tile}});
    }
    // Clicks the centre of a cell. The event carries a screen position, so the centre goes from
    // grid to world and through the camera to the screen; aiming at the centre keeps rounding from
    // landing in a neighbouring cell. Needs a grid.
    void Click(Engine::Vector2Int cell, bool left = true) {
        const Engine::Vector2 centre = ME_GridUtils::CellCentre(data->session->grid->data, cell);
        const Engine::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
        MiniBus::PublishGameEvent(EventConstants::CLICK_GRID,
                                  {{EventConstants::POS, Engine::Vector2{screen.x, screen.y}},
                                   {EventConstants::IS_LEFT_CLICK, left}});
    }
    // Returns the live data, so a test can change it in place. The layer must exist, as the view
    // found is dereferenced unchecked.
    LayerData& Layer(const std::string& name) { return data->session->FindLayerView(name)->data; }
    /// The id anchored in each cell of a layer ("" where none is).
    std::vector<std::string> Ids(const std::string& layer) {
        // Keeps one string for each slot in the layer's order, empty ones included, so a whole
        // layer can be compared at once.
        std::vector<std::string> ids;
        for (const ME_TileViewController* tile : Layer(layer).tiles) {
            ids.push_back(tile == nullptr ? "" : tile->data->id);
        }
        return ids;
    }

    // As a member it exists from before SetUp until after TearDown.
    Engine::Testing::TempDataFolder folder;
    // Belongs to the scene, so it must not be used once TearDown has reset the scene manager.
    Engine::Camera* camera = nullptr;
    std::unique_ptr<MapEditorData> data;
    std::unique_ptr<MapEditorController> controller;
};

} // namespace MapEditorTest

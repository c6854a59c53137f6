// Painting and erasing with the map editor: a stroke of single-cell tiles along a row and back,
// on grids of 16 and 256 cells a side, reported as clicks per second. A click reads only the cells
// of the tile's footprint and takes its tile from the scene-object pool, so the two grids should
// show about the same rate. Once the first stroke has filled the pool no scene object is made any
// more: every tile goes back to the pool, which holds no more copies than one stroke needs. The benchmark fails
// when a stroke leaves a cell unpainted or unerased, or when the pool's objects grow in number.

#include <benchmark/benchmark.h>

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
#include "engine/core/Resources.h"
#include "engine/records/Json.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/pools/SceneObjectPool.h"

namespace {

using namespace Tolv::MapEditor;

void Click(const MapEditorData& data, const Engine::Camera& camera, Engine::Vector2Int cell,
           bool left) {
    const Engine::Vector2 centre = ME_GridUtils::CellCentre(data.session->grid->data, cell);
    const Engine::Vector3 screen = camera.WorldToScreenPoint({centre.x, centre.y, 0.0f});
    MiniBus::PublishGameEvent(EventConstants::CLICK_GRID,
                              {{EventConstants::POS, Engine::Vector2{screen.x, screen.y}},
                               {EventConstants::IS_LEFT_CLICK, left}});
}

void BM_PaintAndEraseARow(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    constexpr int STROKE = 16;
    Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
    Engine::SceneManager::Instance().Reset();
    Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
    MiniBus::Clear();
    MapEditorComponents::Register();
    MapEditorServices::Initialize();
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag(Engine::Camera::Constants::MAIN_CAMERA_TAG);
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Engine::Camera>();
    auto data = std::make_unique<MapEditorData>();
    auto controller = std::make_unique<MapEditorController>(*data);
    data->config.gridConfig = GridConfigData::FromJson(Engine::ParseJson(
        R"({"layerList": [{"name": "Ground", "tileSets": [{"tiles": [{"id": "a"}]}]}]})"));
    MiniBus::PublishGameEvent(EventConstants::LOAD_CONFIG);
    MiniBus::PublishGameEvent(EventConstants::CREATE_GRID,
                              {{EventConstants::SIZE, Engine::Vector2Int{side, side}}});
    // The camera placed by the grid's fit; cells of one row near the middle.
    const Engine::Camera& camera = *Engine::Camera::Main();
    const LayerData& layer = data->session->FindLayerView("Ground")->data;
    const int row = side / 2;
    Tolv::Framework::Utils::SceneObjectPool& pool =
        Tolv::Framework::Utils::SceneObjectPool::Instance();
    const std::size_t handedOut = pool.HandedOutCount();
    const Engine::SceneObject* genericTile =
        Engine::SceneTemplates::Load("MapEditor/Prefabs/GenericTile");
    std::size_t objects = 0;
    for (auto _ : state) {
        for (int x = 0; x < STROKE; ++x) {
            Click(*data, camera, {x, row}, true);
        }
        for (int x = 0; x < STROKE; ++x) {
            if (layer.tiles[static_cast<std::size_t>(row * side + x)] == nullptr) {
                state.SkipWithError("a cell of the stroke was not painted");
                return;
            }
        }
        for (int x = 0; x < STROKE; ++x) {
            Click(*data, camera, {x, row}, false);
        }
        for (int x = 0; x < STROKE; ++x) {
            if (layer.mapping[static_cast<std::size_t>(row * side + x)] != 0) {
                state.SkipWithError("a cell of the stroke was not erased");
                return;
            }
        }
        // The pool made no copies beyond the first stroke's.
        const std::size_t waiting = pool.WaitingCount(*genericTile);
        if (objects != 0 && waiting != objects) {
            state.SkipWithError("painting made new scene objects after the first stroke");
            return;
        }
        objects = waiting;
    }
    if (pool.HandedOutCount() != handedOut) {
        state.SkipWithError("erased tiles did not go back to the pool");
        return;
    }
    state.SetItemsProcessed(state.iterations() * STROKE * 2);
    controller.reset();
    data.reset();
    MiniBus::Clear();
    MapEditorServices::Destroy();
    Engine::SceneManager::Instance().Reset();
    Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
}
BENCHMARK(BM_PaintAndEraseARow)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace

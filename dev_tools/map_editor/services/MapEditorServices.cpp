/*
 * Holds one locator for the whole process and hands out references to the services in it.
 * Initialize fills it and starts the services; the three accessors go through GetService, so they
 * throw when called before Initialize or after Destroy.
 */
#include "dev_tools/map_editor/services/MapEditorServices.h"

#include "dev_tools/map_editor/services/AssetService.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/persistence/PersistenceService.h"

namespace Tolv::MapEditor {

using Framework::Services::MainLoop::IMainLoopService;
using Framework::Services::MainLoop::MainLoopService;
using Framework::Services::Persistence::IPersistenceService;
using Framework::Services::Persistence::PersistenceService;

std::unique_ptr<Framework::Services::ServiceLocator> MapEditorServices::locator;

void MapEditorServices::Initialize() {
    // Shuts the old services down before new ones are made; on the first call there is no locator
    // and this does nothing.
    Destroy();
    locator = std::make_unique<Framework::Services::ServiceLocator>();
    locator->Register<IPersistenceService>(std::make_unique<PersistenceService>());
    locator->Register<IMainLoopService>(std::make_unique<MainLoopService>());
    locator->Register<IAssetService>(std::make_unique<AssetService>());
    locator->Initialize();
}

void MapEditorServices::Destroy() {
    if (locator) {
        // The services are destroyed while the locator is still set, so IsInitialized stays true
        // until reset.
        locator->Destroy();
        locator.reset();
    }
}

bool MapEditorServices::IsInitialized() {
    return locator != nullptr;
}

IPersistenceService& MapEditorServices::Persistence() {
    return *GetService<IPersistenceService>();
}

IMainLoopService& MapEditorServices::MainLoop() {
    return *GetService<IMainLoopService>();
}

IAssetService& MapEditorServices::Asset() {
    return *GetService<IAssetService>();
}

} // namespace Tolv::MapEditor

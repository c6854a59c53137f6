/*
 * Owns the configuration loader and forwards load requests to it.
 */
#include "app/data/DataService.h"

DataService::DataService(Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoop)
    : mainLoopService(mainLoop) {
}

void DataService::OnInit() {
    configDataLoader = std::make_unique<::ConfigDataLoader>(mainLoopService);
}

void DataService::LoadConfig(::ConfigDataLoader::Progression progression,
                             std::function<void()> onComplete,
                             std::function<void(const std::string&)> onFailed) {
    // A load may be asked for before OnInit: the loader is then made here, and ConfigDataLoader()
    // stops returning null from that point.
    if (!configDataLoader) {
        OnInit();
    }
    configDataLoader->Load(std::move(progression), std::move(onComplete), std::move(onFailed));
}

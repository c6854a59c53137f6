#pragma once

#include <memory>

#include "app/data/ConfigDataLoader.h"
#include "app/services/GameServiceInterfaces.h"

/// The game registry's configuration loading at start-up.
class DataService final : public IDataService {
public:
    explicit DataService(Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoopService);

    /// Makes the loader.
    void OnInit() override;
    void OnDestroy() override {}

    void LoadConfig(::ConfigDataLoader::Progression progression, std::function<void()> onComplete,
                    std::function<void(const std::string&)> onFailed = {});
    /// The loader once initialised, else null. (The member function hides the class's name inside
    /// DataService, so the class is named from the global scope here.)
    ::ConfigDataLoader* ConfigDataLoader() const { return configDataLoader.get(); }

private:
    Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoopService;
    std::unique_ptr<::ConfigDataLoader> configDataLoader;
};

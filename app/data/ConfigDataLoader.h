#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/main_loop/IMainLoopService.h"

namespace DataModel {
class ConfigEntity;
}

/// Loads the configuration: the resource "Data/Index" (a JSON array of file names), then each
/// "Data/<name>" one after another, each read asynchronously over frames and handed to the
/// configuration manager before the next is asked for. A missing or malformed index or file
/// logs one error and ends the load through `onFailed`, so start-up never waits for ever.
class ConfigDataLoader {
public:
    using Progression =
        std::function<void(std::int32_t fileIndex, std::int32_t fileCount, float progress)>;
    using PostLoadMethod = std::function<void(const std::vector<DataModel::ConfigEntity*>&)>;

    struct Constants {
        static constexpr const char* INDEX = "Data/Index";
        static constexpr const char* FOLDER = "Data/";
    };

    explicit ConfigDataLoader(Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoop,
                              std::size_t chunkBytes = 64 * 1024);

    /// Starts the loading routine; its first step runs within the call.
    void Load(Progression progression, std::function<void()> onComplete,
              std::function<void(const std::string&)> onFailed = {});
    /// The first method registered for a file name stays.
    void RegisterPostLoadMethod(const std::string& file, PostLoadMethod method);

private:
    Engine::Routine Loading(Progression progression, std::function<void()> onComplete,
                            std::function<void(const std::string&)> onFailed);

    Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoopService;
    std::map<std::string, PostLoadMethod> postLoadMethods;
    std::size_t chunkBytes;
};

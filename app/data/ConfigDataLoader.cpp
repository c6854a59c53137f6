/*
 * Runs the configuration load as a coroutine on the main loop: reads the index, pulls the listed
 * files in chunks, has ConfigManager turn the text into entities, and hands these to the method
 * registered for the file. Files go in index order, so a post-load method can count on the earlier
 * files being loaded. The first failure ends the run without onComplete.
 */
#include "app/data/ConfigDataLoader.h"

#include <exception>

#include "engine/core/Resources.h"
#include "engine/platform/TextResourceRequest.h"
#include "framework/debug/Dbg.h"
#include "gameplay/config/ConfigManager.h"

using Tolv::Framework::Utils::Dbg;

ConfigDataLoader::ConfigDataLoader(Tolv::Framework::Services::MainLoop::IMainLoopService& mainLoop,
                                   std::size_t chunk)
    : mainLoopService(mainLoop)
    , chunkBytes(chunk) {
}

void ConfigDataLoader::Load(Progression progression, std::function<void()> onComplete,
                            std::function<void(const std::string&)> onFailed) {
    mainLoopService.AttachCoroutine(
        Loading(std::move(progression), std::move(onComplete), std::move(onFailed)));
}

void ConfigDataLoader::RegisterPostLoadMethod(const std::string& file, PostLoadMethod method) {
    postLoadMethods.try_emplace(file, std::move(method));
}

// The callbacks are taken by value so that they live in the coroutine's frame after Load has
// returned. The loader itself is reached through `this` and has to outlive the routine.
Engine::Routine ConfigDataLoader::Loading(Progression progression, std::function<void()> onComplete,
                                          std::function<void(const std::string&)> onFailed) {
    auto fail = [&onFailed](const std::string& message) {
        Dbg::LogError(message);
        if (onFailed) {
            onFailed(message);
        }
    };
    std::vector<std::string> files;
    {
        const auto index = Engine::Resources::LoadText(Constants::INDEX);
        if (!index) {
            fail(std::string("The configuration index ") + Constants::INDEX + " is missing");
            co_return;
        }
        // With exceptions switched off, malformed text gives a discarded value, which is not an
        // array and so ends in the same error as a wrong type.
        const auto list = nlohmann::json::parse(*index, nullptr, false);
        bool valid = list.is_array();
        if (valid) {
            for (const auto& name : list) {
                // One entry that is not a string spoils the whole list. An empty array is valid
                // and leads straight to onComplete.
                valid = valid && name.is_string();
                if (valid) {
                    files.push_back(name.get<std::string>());
                }
            }
        }
        if (!valid) {
            fail(std::string("The configuration index ") + Constants::INDEX +
                 " is not a list of file names");
            co_return;
        }
    }
    const auto count = static_cast<std::int32_t>(files.size());
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string& name = files[static_cast<std::size_t>(i)];
        Engine::Platform::TextResourceRequest request(Constants::FOLDER + name, chunkBytes);
        // Progress is reported before a step, never after the last one: the caller next sees the
        // following index or onComplete. A request that is done at once reports nothing and costs
        // no frame.
        while (!request.IsDone()) {
            if (progression) {
                progression(i, count, request.Progress());
            }
            co_await Engine::NextFrame{};
            request.Step();
        }
        if (request.Failed()) {
            fail("The configuration file " + request.ResourcePath() + " is missing");
            co_return;
        }
        std::vector<DataModel::ConfigEntity*> entities;
        try {
            // No result counts as an empty list, so the post-load method still runs.
            entities = ConfigManager::LoadJsonData(request.Text())
                           .value_or(std::vector<DataModel::ConfigEntity*>{});
        } catch (const std::exception& error) {
            fail("The configuration file " + request.ResourcePath() +
                 " is malformed: " + error.what());
            co_return;
        }
        // The key is the name as the index spells it, without the "Data/" prefix.
        if (auto method = postLoadMethods.find(name); method != postLoadMethods.end()) {
            method->second(entities);
        }
    }
    if (onComplete) {
        onComplete();
    }
}

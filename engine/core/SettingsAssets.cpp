/*
 * Answers from a process-wide map guarded by a mutex and reads the JSON resource only on a miss,
 * with the lock released while loading.
 */
#include "engine/core/SettingsAssets.h"

#include "engine/core/Resources.h"

#include <map>
#include <mutex>

namespace Engine {

namespace {

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> cache;

} // namespace

std::shared_ptr<const nlohmann::json> SettingsAssets::Find(std::string_view name) {
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = cache.find(name); it != cache.end()) {
            return it->second;
        }
    }
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return nullptr;
    }
    auto json = Resources::LoadJson(std::string(Constants::FOLDER) + "/" + std::string(name));
    if (!json) {
        return nullptr;
    }
    auto asset = std::make_shared<const nlohmann::json>(std::move(*json));
    std::lock_guard lock(cacheMutex);
    // When two threads miss on one name and both load it, emplace keeps the entry stored first, so
    // both get the same object.
    return cache.emplace(std::string(name), std::move(asset)).first->second;
}

void SettingsAssets::Clear() {
    std::lock_guard lock(cacheMutex);
    cache.clear();
}

} // namespace Engine

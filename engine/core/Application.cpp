/*
 * Keeps the application's facts in file-level variables. GetInfo fills an empty cache from the
 * settings asset, SetInfo replaces the cache so that the asset is not read, and Reload empties it
 * to force a fresh read. The frame rate and multi-touch wishes are only stored and returned.
 */
#include "engine/core/Application.h"

#include "engine/core/SettingsAssets.h"

#include <optional>

namespace Engine {

namespace {

std::optional<Application::Info> info;
int targetFrameRate = -1;
bool multiTouch = false;

void ReadText(const nlohmann::json& asset, const char* key, std::string& field) {
    // A key that is missing or holds no string leaves the field alone, so a numeric buildNumber
    // such as 42 keeps the default empty text.
    if (auto it = asset.find(key); it != asset.end() && it->is_string()) {
        field = it->get<std::string>();
    }
}

} // namespace

const Application::Info& Application::GetInfo() {
    if (!info) {
        Info loaded;
        if (auto asset = SettingsAssets::Find("TolvCoreSettings"); asset && asset->is_object()) {
            ReadText(*asset, "product_name", loaded.productName);
            ReadText(*asset, "bundle_id", loaded.bundleId);
            ReadText(*asset, "version", loaded.version);
            ReadText(*asset, "buildNumber", loaded.buildNumber);
        }
        info = std::move(loaded);
    }
    return *info;
}

void Application::SetInfo(Info value) {
    info = std::move(value);
}

void Application::Reload() {
    info.reset();
}

int Application::TargetFrameRate() {
    return targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond;
}

bool Application::MultiTouchEnabled() {
    return multiTouch;
}

void Application::SetMultiTouchEnabled(bool enabled) {
    multiTouch = enabled;
}

} // namespace Engine

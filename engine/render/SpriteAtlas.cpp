#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"

namespace Engine {

namespace {

std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
    return atlases;
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromImage(std::string atlasName, const Image& image,
                                                    const std::string& tableJson) {
    nlohmann::json table;
    try {
        table = nlohmann::json::parse(tableJson);
    } catch (const std::exception& e) {
        EngineLog::LogError("Sprite atlas \"" + atlasName +
                            "\" has an unreadable table: " + e.what());
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = atlasName;
    atlas->texture = Texture::FromImage(atlasName, image);
    const float atlasPixelsPerUnit =
        table.value("pixelsPerUnit", Sprite::Constants::DEFAULT_PIXELS_PER_UNIT);
    if (!table.contains("sprites") || !table["sprites"].is_array()) {
        EngineLog::LogError("Sprite atlas \"" + atlasName + "\" has no sprite list");
        return nullptr;
    }
    for (const auto& entry : table["sprites"]) {
        try {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = entry.at("name").get<std::string>();
            sprite->texture = atlas->texture;
            sprite->rect = {entry.at("x").get<int>(), entry.at("y").get<int>(),
                            entry.at("width").get<int>(), entry.at("height").get<int>()};
            sprite->pixelsPerUnit = entry.value("pixelsPerUnit", atlasPixelsPerUnit);
            if (entry.contains("pivot")) {
                sprite->pivot = {entry["pivot"].value("x", 0.5f), entry["pivot"].value("y", 0.5f)};
            }
            if (entry.contains("border")) {
                const auto& b = entry["border"];
                sprite->border = {b.value("left", 0.0f), b.value("bottom", 0.0f),
                                  b.value("right", 0.0f), b.value("top", 0.0f)};
            }
            const PixelRect inside = sprite->rect.Intersect({0, 0, image.Width(), image.Height()});
            if (inside != sprite->rect || sprite->rect.Empty() || sprite->pixelsPerUnit <= 0.0f) {
                EngineLog::LogError("Sprite \"" + sprite->name + "\" of atlas \"" + atlasName +
                                    "\" lies outside its picture or has no size; left out");
                continue;
            }
            if (atlas->sprites.emplace(sprite->name, sprite).second) {
                atlas->order.push_back(sprite->name);
            }
        } catch (const std::exception& e) {
            EngineLog::LogError("Sprite atlas \"" + atlasName +
                                "\" has an unreadable sprite: " + e.what());
        }
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view resourcePath) {
    const std::string path(resourcePath);
    const auto png = Resources::LoadBytes(path, ".png");
    const auto table = Resources::LoadText(path, ".json");
    if (!png || !table) {
        EngineLog::LogError("Sprite atlas \"" + path + "\" not found");
        return nullptr;
    }
    auto image = Image::DecodePng(*png);
    if (!image) {
        return nullptr;
    }
    const auto slash = path.find_last_of('/');
    return FromImage(slash == std::string::npos ? path : path.substr(slash + 1), *image, *table);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Find(std::string_view atlasName) {
    auto& cache = Cache();
    if (auto it = cache.find(atlasName); it != cache.end()) {
        return it->second;
    }
    auto atlas = Load(std::string(Constants::FOLDER) + std::string(atlasName));
    if (atlas) {
        cache.emplace(std::string(atlasName), atlas);
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::FindSprite(std::string_view path) {
    const auto separator = path.find(Constants::SEPARATOR);
    if (separator == std::string_view::npos ||
        path.find(Constants::SEPARATOR, separator + 1) != std::string_view::npos) {
        EngineLog::LogWarning("Invalid sprite path: " + std::string(path));
        return nullptr;
    }
    auto atlas = Find(path.substr(0, separator));
    if (!atlas) {
        return nullptr;
    }
    auto sprite = atlas->GetSprite(path.substr(separator + 1));
    if (!sprite) {
        EngineLog::LogWarning("Sprite not found: " + std::string(path));
    }
    return sprite;
}

void SpriteAtlas::ClearCache() {
    Cache().clear();
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    auto it = sprites.find(spriteName);
    return it != sprites.end() ? it->second : nullptr;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    return order;
}

} // namespace Engine

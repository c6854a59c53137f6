/*
 * Builds atlases from a PNG and a JSON table, all sprites of an atlas sharing its one texture, and
 * keeps those found by name in a map for the whole process. FindSprite splits its path and asks
 * Find for the atlas; on a miss Find goes through Load to FromImage, then the sprite is looked up
 * by name. A fault in the table as a whole gives null, while a bad entry is logged and skipped so
 * that the others still load. The map is used without a lock, so calls that reach it must not
 * overlap on several threads.
 */
#include "engine/render/SpriteAtlas.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"

namespace Engine {

namespace {

// Made on the first call, so it does not depend on the order in which static objects are set up.
// The transparent std::less<> lets Find search with a string_view without building a string.
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
    return atlases;
}

// A whole number that an int holds; anything else is an error naming the member.
int ReadInt(const nlohmann::json& object, const char* key) {
    // A missing member makes at() throw, which is how the caller learns that a required number is
    // absent.
    const nlohmann::json& value = object.at(key);
    // The parser stores 2.0 as a floating-point number, so it is refused here although its value
    // is whole.
    if (!value.is_number_integer()) {
        throw std::invalid_argument(std::string(key) + " is not a whole number");
    }
    // The value is compared in the type it is stored in. Read as signed, 18446744073709551615
    // would turn into -1 and pass as an int.
    if (value.is_number_unsigned()
            ? value.get<std::uint64_t>() >
                  static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : (value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
               value.get<std::int64_t>() > std::numeric_limits<int>::max())) {
        throw std::invalid_argument(std::string(key) + " is out of range");
    }
    return value.get<int>();
}

// A number that a float holds, or `initial` when the member is absent; anything else is an
// error naming the member.
float ReadFloat(const nlohmann::json& object, const char* key, float initial) {
    // find() on a non-object just reports "not found", so without this check "pivot": 5 would
    // quietly give the default pivot.
    if (!object.is_object()) {
        throw std::invalid_argument(std::string("the holder of ") + key + " is not an object");
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        return initial;
    }
    if (!found->is_number()) {
        throw std::invalid_argument(std::string(key) + " is not a number");
    }
    const double value = found->get<double>();
    // 1e39 is finite as a double but beyond a float, so the limit is tested before the cast.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        throw std::invalid_argument(std::string(key) + " is out of range");
    }
    return static_cast<float>(value);
}

// Whether the rectangle has a size and lies within the picture (worked out without overflow).
bool Inside(const PixelRect& rect, const Image& image) {
    // With x = 2147483647 and width = 1 the sum is 2147483648 in 64 bits, larger than the picture;
    // in int it would overflow.
    return rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
           static_cast<std::int64_t>(rect.x) + rect.width <= image.Width() &&
           static_cast<std::int64_t>(rect.y) + rect.height <= image.Height();
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromImage(std::string atlasName, const Image& image,
                                                    const std::string& tableJson) {
    nlohmann::json table;
    try {
        // The document parser reads a NUL byte as the end of the text; no table holds one.
        if (tableJson.find('\0') != std::string::npos) {
            throw std::invalid_argument("a NUL byte in the text");
        }
        table = nlohmann::json::parse(tableJson);
    } catch (const std::exception& e) {
        EngineLog::LogError("Sprite atlas \"" + atlasName +
                            "\" has an unreadable table: " + e.what());
        return nullptr;
    }
    if (!table.is_object()) {
        EngineLog::LogError("Sprite atlas \"" + atlasName + "\" has a table that is not an object");
        return nullptr;
    }
    float atlasPixelsPerUnit = Sprite::Constants::DEFAULT_PIXELS_PER_UNIT;
    // This value is the default for the entries, so an unreadable one fails the whole table. Zero
    // or a negative number passes here and then drops just the sprites that have no value of their
    // own.
    try {
        atlasPixelsPerUnit = ReadFloat(table, "pixelsPerUnit", atlasPixelsPerUnit);
    } catch (const std::exception& e) {
        EngineLog::LogError("Sprite atlas \"" + atlasName +
                            "\" has an unreadable table: " + e.what());
        return nullptr;
    }
    // contains() has to come first: operator[] on this non-const table would insert a null member
    // for a missing key.
    if (!table.contains("sprites") || !table["sprites"].is_array()) {
        EngineLog::LogError("Sprite atlas \"" + atlasName + "\" has no sprite list");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = atlasName;
    atlas->texture = Texture::FromImage(atlasName, image);
    for (const auto& entry : table["sprites"]) {
        try {
            if (!entry.is_object()) {
                throw std::invalid_argument("an entry that is not an object");
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->name = entry.at("name").get<std::string>();
            // Each sprite shares ownership of the texture, so it can still be drawn after the
            // atlas itself is gone.
            sprite->texture = atlas->texture;
            sprite->rect = {ReadInt(entry, "x"), ReadInt(entry, "y"), ReadInt(entry, "width"),
                            ReadInt(entry, "height")};
            sprite->pixelsPerUnit = ReadFloat(entry, "pixelsPerUnit", atlasPixelsPerUnit);
            // The entry is const here, and operator[] on a const object needs the key to exist. A
            // partial pivot is filled up: {"x": 0} gives (0, 0.5).
            if (entry.contains("pivot")) {
                const auto& p = entry["pivot"];
                sprite->pivot = {ReadFloat(p, "x", 0.5f), ReadFloat(p, "y", 0.5f)};
            }
            if (entry.contains("border")) {
                const auto& b = entry["border"];
                sprite->border = {ReadFloat(b, "left", 0.0f), ReadFloat(b, "bottom", 0.0f),
                                  ReadFloat(b, "right", 0.0f), ReadFloat(b, "top", 0.0f)};
            }
            // Sprite::Size divides by pixelsPerUnit, so zero must not get through. In a picture 64
            // wide, x = 60 with width = 8 ends at 68 and is dropped.
            if (!Inside(sprite->rect, image) || sprite->pixelsPerUnit <= 0.0f) {
                EngineLog::LogError("Sprite \"" + sprite->name + "\" of atlas \"" + atlasName +
                                    "\" lies outside its picture or has no size; left out");
                continue;
            }
            // For a repeated name the first entry wins and the later one is dropped without a
            // message. Adding to the order only on success keeps it the same length as the map.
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
    // "SpriteAtlases/Currencies" gives the atlas name "Currencies"; a path without a slash is the
    // name itself.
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
    // Exactly one separator is required: "A" and "A#B#C" are both refused. An empty half passes
    // and is looked up like any other name.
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
    // Atlases and sprites still held elsewhere live on, but the next Find loads a new atlas, so
    // pointers from before and after differ.
    Cache().clear();
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    auto it = sprites.find(spriteName);
    return it != sprites.end() ? it->second : nullptr;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    // A copy in table order, whereas the map would give the names sorted.
    return order;
}

} // namespace Engine

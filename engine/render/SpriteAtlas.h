#pragma once
// A sprite atlas: one texture and a table of named sprites in it, loaded from the resources as
// "SpriteAtlases/<name>" (a PNG file and a JSON table of the same path). Configuration data names
// a sprite as "<atlas>#<sprite>".
//
// The table: {"pixelsPerUnit": 128, "sprites": [{"name": "Gold", "x": 0, "y": 0, "width": 128,
// "height": 128, "pivot": {"x": 0.5, "y": 0.5}, "border": {"left": 0, "bottom": 0, "right": 0,
// "top": 0}}, ...]}; pivot, border and a per-sprite "pixelsPerUnit" are optional.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

class SpriteAtlas {
public:
    class Constants {
    public:
        static constexpr std::string_view FOLDER = "SpriteAtlases/";
        static constexpr char SEPARATOR = '#';
    };

    /// Loads the atlas at a resource path ("SpriteAtlases/Currencies"); null, with an error in
    /// the engine log, when its picture or table is missing or unreadable.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view resourcePath);
    /// Builds an atlas from a picture and its table (the same JSON as the resource).
    static std::shared_ptr<SpriteAtlas> FromImage(std::string name, const Image& image,
                                                  const std::string& tableJson);

    /// The atlas by name from "SpriteAtlases/", loaded once and kept; null when it does not exist
    /// (looked for again next time).
    static std::shared_ptr<SpriteAtlas> Find(std::string_view atlasName);
    /// A sprite by "<atlas>#<sprite>"; null, with a warning, for a malformed path, an atlas that
    /// does not exist or a sprite the atlas lacks.
    static std::shared_ptr<Sprite> FindSprite(std::string_view path);
    /// Forgets the atlases kept by Find (tests with their own resources).
    static void ClearCache();

    const std::string& Name() const { return name; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    /// Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
    std::vector<std::string> SpriteNames() const;
    std::size_t SpriteCount() const { return sprites.size(); }

private:
    std::string name;
    std::shared_ptr<Texture> texture;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::vector<std::string> order;
};

} // namespace Engine

#pragma once
// Sprites by "<atlas>#<sprite>" paths (as the configuration data stores them): atlases are
// loaded from "SpriteAtlases/" on demand and kept, and every resolved path is kept too, also one
// whose atlas lacks the sprite. A missing atlas is not kept, so a later call tries it again.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

class SpriteLoader {
public:
    SpriteLoader() = delete;

    using AtlasSource = std::function<std::shared_ptr<Engine::SpriteAtlas>(const std::string&)>;

    class Constants {
    public:
        static constexpr const char* ATLAS_FOLDER = "SpriteAtlases/";
    };

    /// The sprite of the path, or null (a malformed path or a missing atlas, logged).
    static std::shared_ptr<Engine::Sprite> GetSprite(std::string_view path);

    /// Where atlases come from, by resource path; the engine's atlas resources unless replaced.
    /// Replacing it (or passing none to restore it) empties both caches.
    static void SetAtlasSource(AtlasSource source);

private:
    struct Caches {
        std::map<std::string, std::shared_ptr<Engine::SpriteAtlas>, std::less<>> atlases;
        std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> sprites;
        AtlasSource source;
    };
    static Caches& Cache();
};

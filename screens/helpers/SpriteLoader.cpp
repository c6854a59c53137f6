/*
 * Resolves a path in steps: the cache of full paths answers first, then the path is split and its
 * atlas taken from the second cache or from the replaceable source, and at last the atlas is asked
 * for the sprite. A failure before that last step returns without storing anything, so the same
 * bad path is logged again on each call.
 */
#include "screens/helpers/SpriteLoader.h"

#include <vector>

#include "engine/core/Resources.h"
#include "framework/debug/Dbg.h"

using Tolv::Framework::Utils::Dbg;

namespace {

// The engine's own atlas, shared with its other users; asked for first, so a missing atlas is a
// quiet miss rather than a load error.
std::shared_ptr<Engine::SpriteAtlas> LoadAtlasResource(const std::string& resourcePath) {
    if (!Engine::Resources::Exists(resourcePath)) {
        return nullptr;
    }
    // Cuts off as many characters as the engine's folder name has, so the path must start with
    // that folder; a shorter path would make `substr` throw.
    return Engine::SpriteAtlas::Find(
        std::string_view(resourcePath).substr(Engine::SpriteAtlas::Constants::FOLDER.size()));
}

// Empty parts are kept: with '#', "a##b" gives three parts and "a#" gives two. The parts are views
// into `path` and must not outlive it.
std::vector<std::string_view> Split(std::string_view path, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = path.find(separator, start);
        parts.push_back(path.substr(start, at == std::string_view::npos ? path.npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

} // namespace

SpriteLoader::Caches& SpriteLoader::Cache() {
    static Caches caches{{}, {}, LoadAtlasResource};
    return caches;
}

void SpriteLoader::SetAtlasSource(AtlasSource source) {
    Caches& caches = Cache();
    caches.atlases.clear();
    // Cached sprites came from the old source, so they have to go together with its atlases.
    caches.sprites.clear();
    caches.source = source ? std::move(source) : AtlasSource(LoadAtlasResource);
}

std::shared_ptr<Engine::Sprite> SpriteLoader::GetSprite(std::string_view path) {
    Caches& caches = Cache();
    // A stored null counts as a hit and is returned without asking the atlas again.
    if (const auto cached = caches.sprites.find(path); cached != caches.sprites.end()) {
        return cached->second;
    }
    if (path.empty()) {
        Dbg::Log("Path cannot be null");
        return nullptr;
    }
    const std::vector<std::string_view> parts =
        Split(path, Engine::SpriteAtlas::Constants::SEPARATOR);
    if (parts.size() != 2) {
        Dbg::Log("Invalid path: " + std::string(path));
        return nullptr;
    }
    const std::string atlasName(parts[0]);
    auto atlas = caches.atlases.find(atlasName);
    if (atlas == caches.atlases.end()) {
        if (auto loaded = caches.source(Constants::ATLAS_FOLDER + atlasName)) {
            atlas = caches.atlases.emplace(atlasName, std::move(loaded)).first;
        }
    }
    if (atlas == caches.atlases.end()) {
        Dbg::Log("Invalid atlas: " + atlasName);
        return nullptr;
    }
    std::shared_ptr<Engine::Sprite> sprite = atlas->second->GetSprite(parts[1]);
    caches.sprites.emplace(std::string(path), sprite);
    return sprite;
}

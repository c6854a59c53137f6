#pragma once
// A placed tile (or a grid-cell marker, which has no tile data). It remembers the alpha of every
// sprite and text under it when shown, so a layer's fade scales them and never loses their own.

#include <optional>
#include <string>
#include <vector>

#include "dev_tools/map_editor/views/EditorViewController.h"
#include "engine/math/Vector2Int.h"
#include "engine/scene/Handle.h"

namespace Engine {
class SpriteRenderer;
class WorldText;
namespace Ui {
class Text;
}
} // namespace Engine

namespace Tolv::MapEditor {

struct TileData {
    std::string id;
    Engine::Vector2Int gridPos{0, 0};
};

class ME_TileViewController : public EditorViewController {
public:
    ME_TileViewController() = default;
    ME_TileViewController(const ME_TileViewController& other) : EditorViewController(other) {}

    std::optional<TileData> data;
    /// The editor gave the object its hit-test box (the template had none).
    bool addedShape = false;
    std::vector<Engine::Handle<Engine::SpriteRenderer>> childSprites;
    std::vector<float> initialChildSpriteAlphaValues;
    std::vector<Engine::Handle<Engine::WorldText>> childTexts;
    std::vector<float> initialChildTextsAlphaValues;
    std::vector<Engine::Handle<Engine::Ui::Text>> childUITexts;
    std::vector<float> initialChildUITextsAlphaValues;

    /// Records every sprite and text under the tile with its alpha, then shows it.
    void OnShow() override;
    /// Each recorded sprite's and text's alpha = its recorded alpha x `alpha`.
    void SetAlpha(float alpha);
    /// Shows the tile's id where the view has a place for it (the generic tile).
    virtual void ShowId(const std::string& /*tileId*/) {}

    static void RegisterType();
};

/// The tile used when a tile's template cannot be found: a square with the id written on it.
class GenericTileViewController final : public ME_TileViewController {
public:
    GenericTileViewController() = default;
    GenericTileViewController(const GenericTileViewController& other)
        : ME_TileViewController(other)
        , id(other.id) {}

    Engine::Handle<Engine::WorldText> id;

    void ShowId(const std::string& tileId) override;

    static void RegisterType();
};

} // namespace Tolv::MapEditor

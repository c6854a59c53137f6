#pragma once
// The tutorial's darkening overlay. It lifts chosen UI elements (by their highlighter's id) and
// board pieces (by configuration id) above the darkening, and lights board cells. The overlay's
// graphic takes every touch that reaches it, except over an active cell object: those are holes
// through which touches pass to what lies below.
//
// Cell objects are keyed by the cell's text form, "(x, y)", and handed to the module with
// SetTileObject by whatever lays them out; the game's own steps light no cells, so none are set
// in the shipped scene.

#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RaycastFilter.h"
#include "screens/modules/UIHighlighter.h"
#include "ui_framework/manager/UIModule.h"

namespace Engine::Ui {
class Image;
} // namespace Engine::Ui

class HighlightModule final : public Tolv::UISystem::UIModule, public Engine::Ui::IRaycastFilter {
public:
    class Constants {
    public:
        static constexpr const char* UI_LAYER = "UI";
        static constexpr const char* DEFAULT_LAYER = "Default";
        static constexpr const char* SORTING_LAYER = "UI";
        static constexpr int SORTING_ORDER = 100;
    };

    // Set in the scene data.
    /// Root under which highlightable UI elements are found.
    Engine::Handle<Engine::SceneObject> canvas;
    /// Root of the overlay, active only while something is highlighted.
    Engine::Handle<Engine::SceneObject> parent;
    /// The darkening layer.
    Engine::Handle<Engine::SceneObject> dark;
    /// The overlay graphic that takes touches.
    Engine::Handle<Engine::Ui::Image> image;

    HighlightModule() = default;
    HighlightModule(const HighlightModule& other)
        : UIModule(other)
        , IRaycastFilter()
        , canvas(other.canvas)
        , parent(other.parent)
        , dark(other.dark)
        , image(other.image) {}
    ~HighlightModule() override;

    /// The module of the loaded UI scene, or null.
    static HighlightModule* Current() { return current.Get(); }

    void Initialize() override;
    void Destroy() override {}

    /// Lifts the element with that highlighter id (dropping it first when lifted already);
    /// `darken` switches the darkening on (it stays on while a board highlight is on).
    void AddHighlight(const std::string& id, bool raycast, bool darken);
    void RemoveHighlight(const std::string& id);
    /// Lights the cell objects of the cells.
    void HighlightTiles(const std::vector<Engine::Vector2Int>& positions);
    /// Lifts the views of the pieces with those configuration ids above the overlay
    /// (`useSortingOrder`), or lights the cells they cover.
    void HighlightPieces(const std::vector<std::string>& pieceIds, bool useSortingOrder);
    void RemoveBoardHighlight();

    /// True: the overlay takes the touch; false over an active cell object.
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                const Engine::Camera* eventCamera) const override;

    /// A highlighter made below the canvas: the first one of an id wins while it lives.
    void Register(UIHighlighter& highlighter);
    void Unregister(UIHighlighter& highlighter);
    /// Sets (or, with null, clears) the object of a cell: lit by the board highlights, a hole for
    /// touches while active.
    void SetTileObject(Engine::Vector2Int cell, Engine::SceneObject* object);
    /// A lifted piece's view went back to its pool: it is no longer ours to restore.
    void DropPiece(const Engine::SceneObject& view);

    /// "(x, y)", the key of a cell's object.
    static std::string CellKey(Engine::Vector2Int cell);

    bool IsBoardHighlighted() const { return isBoardHighlighted; }
    /// Something is highlighted: the overlay is up.
    bool IsShown() const;
    std::size_t ActiveUiHighlightCount() const;
    std::size_t LiftedPieceCount() const;

    static void RegisterType();

private:
    void UpdateRaycast();
    void ActivateCell(Engine::Vector2Int cell);
    UIHighlighter* Find(const std::string& id) const;

    // A handle: it reads as none once the module is destroyed with its scene, even when the module
    // never went live (its overlay object starts inactive).
    static inline Engine::Handle<HighlightModule> current;

    std::map<std::string, Engine::Handle<Engine::SceneObject>> objects;
    std::map<std::string, Engine::Handle<UIHighlighter>> highlighters;
    std::vector<Engine::Handle<Engine::SceneObject>> sortingGroups;
    bool isBoardHighlighted = false;
    std::vector<Engine::Handle<UIHighlighter>> activeUiHighlights;
    int UILayer = 1;
    int DefaultLayer = 0;
};

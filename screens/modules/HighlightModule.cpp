/*
 * Lifts UI elements, board cells and piece views above an overlay and opens the overlay to the
 * pointer at the shown cells. UI elements are registered by id and listed again while lifted; the
 * board keeps tile objects by cell and a list of lifted views. Adding or removing a highlight
 * changes these lists and then calls `UpdateRaycast`, which derives from them what is visible. A
 * lifted view that gets disabled takes itself off the list through `DropPiece`. The lists hold
 * handles that can go null, so their users test them first.
 */
#include "screens/modules/HighlightModule.h"

#include <algorithm>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderLayers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "gameplay/view/ViewController.h"

using namespace DataModel;

namespace {

// Marks a board view lifted above the overlay, so that the lift is undone when the view goes back
// to its pool (pooled views are deactivated) rather than staying on whatever reuses it. While the
// object is being deactivated its components cannot be taken away, so the sorting group is only
// switched off then, and destroyed when the module removes its board highlight.
class LiftedPiece final : public Engine::Component {
public:
    Engine::Handle<Engine::SortingGroup> group;
    // The one layer that the whole view returns to; layers its objects had of their own before the
    // lift are not remembered.
    int defaultLayer = 0;

    LiftedPiece() = default;
    // A copied view starts without a group, as a shared handle would let it switch off the
    // original's.
    LiftedPiece(const LiftedPiece& other) : Component(other) {}

    bool IsLifted() const { return group && group->IsEnabled(); }
    /// Lifts the view onto the sorting layer and order, and its objects onto the render layer.
    void Lift(const char* sortingLayer, int sortingOrder, int layer) {
        // A view that was disabled while lifted still has its group, which is switched on again
        // instead of adding a second one.
        if (!group) {
            group = &GetSceneObject().AddComponent<Engine::SortingGroup>();
        }
        group->SetEnabled(true);
        group->sortingLayerName = sortingLayer;
        group->sortingOrder = sortingOrder;
        Engine::RenderLayers::SetLayerRecursively(GetSceneObject(), layer);
    }
    void Undo() {
        if (group) {
            Engine::SceneObject::Destroy(group.Get());
        }
        // With the handle cleared, a later disable finds nothing to undo and a later lift adds a
        // new group.
        group = nullptr;
        Engine::RenderLayers::SetLayerRecursively(GetSceneObject(), defaultLayer);
    }

protected:
    void OnDisabled() override {
        if (!IsLifted()) {
            return;
        }
        // Also makes `IsLifted` false, so disabling the view again returns early.
        group->SetEnabled(false);
        Engine::RenderLayers::SetLayerRecursively(GetSceneObject(), defaultLayer);
        if (HighlightModule* module = HighlightModule::Current()) {
            module->DropPiece(GetSceneObject());
        }
    }
};

} // namespace

HighlightModule::~HighlightModule() {
    // A newer module may already have taken over as the current one and must stay so.
    if (current.Get() == this) {
        current = nullptr;
    }
}

void HighlightModule::Initialize() {
    current = this;
    UILayer = Engine::RenderLayers::NameToLayer(Constants::UI_LAYER);
    DefaultLayer = Engine::RenderLayers::NameToLayer(Constants::DEFAULT_LAYER);
    if (canvas) {
        for (UIHighlighter* highlighter : canvas->GetComponentsBelow<UIHighlighter>(true)) {
            Register(*highlighter);
        }
    }
    // With nothing highlighted yet, this switches the overlay off.
    UpdateRaycast();
}

void HighlightModule::Register(UIHighlighter& highlighter) {
    if (highlighter.ID().empty() || !canvas) {
        return;
    }
    Engine::SceneObject& object = highlighter.GetSceneObject();
    if (&object != canvas.Get() && !object.IsChildOf(*canvas)) {
        return;
    }
    // The first live highlighter of an id keeps it: a second one is ignored, while an entry whose
    // highlighter has been destroyed is taken over.
    Engine::Handle<UIHighlighter>& entry = highlighters[highlighter.ID()];
    if (!entry) {
        entry = &highlighter;
    }
}

void HighlightModule::Unregister(UIHighlighter& highlighter) {
    const auto found = highlighters.find(highlighter.ID());
    // A duplicate that never got the entry must not remove the one that did, so the entry goes
    // only if it is this highlighter's or dead.
    if (found != highlighters.end() && (found->second.Get() == &highlighter || !found->second)) {
        highlighters.erase(found);
    }
    std::erase_if(activeUiHighlights, [&](const Engine::Handle<UIHighlighter>& lifted) {
        return !lifted || lifted.Get() == &highlighter;
    });
}

UIHighlighter* HighlightModule::Find(const std::string& id) const {
    const auto found = highlighters.find(id);
    return found != highlighters.end() ? found->second.Get() : nullptr;
}

void HighlightModule::AddHighlight(const std::string& id, bool raycast, bool darken) {
    if (UIHighlighter* highlighter = Find(id)) {
        if (highlighter->IsHighlighted()) {
            // Highlighting the same id again starts from the normal state and leaves no second
            // entry in the active list.
            RemoveHighlight(id);
        }
        highlighter->Highlight(raycast);
        activeUiHighlights.emplace_back(highlighter);
        if (dark) {
            // The latest call decides about the darkness for all UI highlights, but cannot switch
            // it off while the board is highlighted. This must come before `UpdateRaycast`, which
            // reads it.
            dark->SetActive(darken || isBoardHighlighted);
        }
    }
    UpdateRaycast();
}

void HighlightModule::RemoveHighlight(const std::string& id) {
    if (UIHighlighter* highlighter = Find(id)) {
        highlighter->RemoveHighlight();
        std::erase_if(activeUiHighlights, [&](const Engine::Handle<UIHighlighter>& lifted) {
            return !lifted || lifted.Get() == highlighter;
        });
    }
    UpdateRaycast();
}

void HighlightModule::ActivateCell(Engine::Vector2Int cell) {
    const auto found = objects.find(CellKey(cell));
    if (found != objects.end() && found->second) {
        found->second->SetActive(true);
    }
}

// Adds to the cells already shown; they stay on until `RemoveBoardHighlight`. Cells without a tile
// object are skipped, yet the board counts as highlighted even if none was found.
void HighlightModule::HighlightTiles(const std::vector<Engine::Vector2Int>& positions) {
    for (const Engine::Vector2Int cell : positions) {
        ActivateCell(cell);
    }
    isBoardHighlighted = true;
    if (dark) {
        dark->SetActive(true);
    }
    UpdateRaycast();
}

void HighlightModule::HighlightPieces(const std::vector<std::string>& pieceIds,
                                      bool useSortingOrder) {
    GameContext& game = Contexts::sharedInstance().game();
    for (const std::string& pieceId : pieceIds) {
        // A copy: lifting changes nothing of the index, but the set is the index's own.
        const std::vector<GameEntity*> pieces(
            ContextsExtensions::GetEntitiesWithConfigId(game, pieceId).begin(),
            ContextsExtensions::GetEntitiesWithConfigId(game, pieceId).end());
        for (GameEntity* piece : pieces) {
            if (!piece->hasGridElementPosition()) {
                continue;
            }
            ViewController* view = piece->hasView() ? piece->view().controller : nullptr;
            // A piece without a view falls through to its tiles, even when lifting was asked for.
            if (useSortingOrder && view != nullptr) {
                Engine::SceneObject& object = view->GetSceneObject();
                auto* lift = object.GetComponent<LiftedPiece>();
                if (lift == nullptr) {
                    lift = &object.AddComponent<LiftedPiece>();
                }
                lift->defaultLayer = DefaultLayer;
                lift->Lift(Constants::SORTING_LAYER, Constants::SORTING_ORDER, UILayer);
                const bool listed =
                    std::any_of(sortingGroups.begin(), sortingGroups.end(),
                                [&](const auto& lifted) { return lifted.Get() == &object; });
                // A piece highlighted twice is listed once, so that the count of lifted pieces
                // stays right and one undo is enough.
                if (!listed) {
                    sortingGroups.emplace_back(&object);
                }
                continue;
            }
            const Engine::Vector2Int size = piece->hasGridElementSize()
                                                ? piece->gridElementSize().size
                                                : Engine::Vector2Int{1, 1};
            const Engine::Vector3Int origin = piece->gridElementPosition().position;
            // A piece of size 2 by 3 at (4, 5) lights x 4 to 5 and y 5 to 7, six cells; the z of
            // its position plays no part.
            for (int x = 0; x < size.x; ++x) {
                for (int y = 0; y < size.y; ++y) {
                    ActivateCell({origin.x + x, origin.y + y});
                }
            }
        }
    }
    isBoardHighlighted = true;
    if (dark) {
        dark->SetActive(true);
    }
    UpdateRaycast();
}

// Switches off every tile object and undoes each view still listed. `dark` keeps its state, so UI
// highlights that remain keep their darkness.
void HighlightModule::RemoveBoardHighlight() {
    for (auto& [key, object] : objects) {
        if (object) {
            object->SetActive(false);
        }
    }
    for (const Engine::Handle<Engine::SceneObject>& object : sortingGroups) {
        if (!object) {
            continue;
        }
        if (auto* lift = object->GetComponent<LiftedPiece>()) {
            lift->Undo();
        } else {
            Engine::RenderLayers::SetLayerRecursively(*object, DefaultLayer);
        }
    }
    sortingGroups.clear();
    isBoardHighlighted = false;
    UpdateRaycast();
}

// Only takes the view off the list; its group and layers are left to the caller, which is in the
// middle of being disabled.
void HighlightModule::DropPiece(const Engine::SceneObject& view) {
    std::erase_if(sortingGroups, [&](const Engine::Handle<Engine::SceneObject>& lifted) {
        return !lifted || lifted.Get() == &view;
    });
}

// A point inside a shown tile is refused, which leaves a hole there in the area where this object
// takes the pointer. Hidden tiles are passed over, and while the object itself is inactive every
// point is accepted.
bool HighlightModule::IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                             const Engine::Camera* eventCamera) const {
    if (!GetSceneObject().IsActiveInHierarchy()) {
        return true;
    }
    for (const auto& [key, object] : objects) {
        if (!object || !object->IsActiveInHierarchy()) {
            continue;
        }
        const Engine::RectTransform* rect = object->GetRectTransform();
        if (rect != nullptr &&
            Engine::Ui::RectLayout::ContainsScreenPoint(*rect, screenPoint, eventCamera)) {
            return false;
        }
    }
    return true;
}

void HighlightModule::SetTileObject(Engine::Vector2Int cell, Engine::SceneObject* object) {
    if (object == nullptr) {
        objects.erase(CellKey(cell));
        return;
    }
    // A tile object that is replaced here is not hidden, and `RemoveBoardHighlight` no longer
    // reaches it.
    objects[CellKey(cell)] = object;
}

// Cell (3, -2) becomes "(3, -2)". Storing and looking up must both go through here, or the keys
// would not match.
std::string HighlightModule::CellKey(Engine::Vector2Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

bool HighlightModule::IsShown() const {
    return isBoardHighlighted || ActiveUiHighlightCount() > 0;
}

// Only live handles count, so a destroyed element does not keep the overlay up at the next
// `UpdateRaycast`.
std::size_t HighlightModule::ActiveUiHighlightCount() const {
    return static_cast<std::size_t>(std::count_if(activeUiHighlights.begin(),
                                                  activeUiHighlights.end(),
                                                  [](const auto& lifted) { return bool(lifted); }));
}

std::size_t HighlightModule::LiftedPieceCount() const {
    return static_cast<std::size_t>(std::count_if(sortingGroups.begin(), sortingGroups.end(),
                                                  [](const auto& lifted) { return bool(lifted); }));
}

void HighlightModule::UpdateRaycast() {
    const bool shown = IsShown();
    if (image) {
        // A highlight without darkening keeps the parent shown but the image off. `dark` is asked
        // for its own flag, which does not depend on parents that may still be inactive here.
        image->SetEnabled(shown && dark && dark->IsActiveSelf());
    }
    if (parent) {
        parent->SetActive(shown);
    }
}

void HighlightModule::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<HighlightModule>("HighlightModule")
        .Reference("canvas", &HighlightModule::canvas)
        .Reference("parent", &HighlightModule::parent)
        .Reference("dark", &HighlightModule::dark)
        .Reference("image", &HighlightModule::image);
}

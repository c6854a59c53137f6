#pragma once
// The list of the shop: the shop products, then the running timed offers, ordered by their
// position in the shop (stable, so equal positions keep products before offers). Compact mode
// lists only what is marked for it, with the show-more button (kept last in the list) switching
// to the full list. Whenever a timed offer ends or is granted the list returns to compact mode,
// shown or not, for as long as the view model lives.

#include <any>
#include <string>
#include <vector>

#include "data_model/generated/listeners/IAnyTimedOfferRemovedListener.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "ui_framework/binders/UIListBinder.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"

class ShopViewModel final : public Tolv::UISystem::Binding::ViewModelBase,
                            public DataModel::IAnyTimedOfferRemovedListener {
public:
    /// Scene data: the show-more button inside the list.
    Engine::Handle<Engine::SceneObject> showMoreButton;

    ShopViewModel() = default;
    // A copy (a template instance) takes the scene data only.
    ShopViewModel(const ShopViewModel& other)
        : ViewModelBase(other)
        , showMoreButton(other.showMoreButton) {}

    /// The elements as the list binder reads them (ListBindingResourceData: the product id and
    /// its element template).
    Tolv::UISystem::Binding::BoundList ShopElements() const;
    bool CompactMode() const { return compactMode; }
    /// The product ids of the list, in order.
    std::vector<std::string> ElementIds() const;

    /// Compact mode unless `argument` is the boolean false.
    void Initialize(const std::any& argument) override;
    /// The show-more button's handler: the full list.
    void ShowMoreElements();
    void OnAnyTimedOfferRemoved(DataModel::MetaEntity& entity) override;
    void PopulateElements(bool isCompactMode);

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(ShopViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(ShopElements),
                               TOLV_VIEW_MODEL_PROPERTY(CompactMode))

protected:
    void OnDestroyed() override;

private:
    void DestroyListener();
    void MoveShowMoreButtonLast() const;

    std::vector<Tolv::UISystem::Binding::ListBindingResourceData> shopElements;
    bool compactMode = true;
    Engine::Ecs::EntityHandle<DataModel::MetaEntity> metaListener;
};

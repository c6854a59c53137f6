/*
 * Makes and runs the buttons through which the user picks layers and tiles. The Create functions
 * take a template object from the asset service, place it under a panel and hand it its
 * configuration. From then on selection clicks leave as MiniBus events, while the show toggle and
 * the fade slider write straight to the layer's view in the current session. Buttons keep plain
 * pointers to their configuration, so that configuration must outlive them or OnReset must come
 * first. OnReset also ends the control subscriptions and gives a tile's preview back to the asset
 * service.
 */
#include "dev_tools/map_editor/menus/EditorButtons.h"

#include <algorithm>

#include "dev_tools/map_editor/bus/EventConstants.h"
#include "dev_tools/map_editor/bus/MiniBus.h"
#include "dev_tools/map_editor/menus/Panels.h"
#include "dev_tools/map_editor/model/MapEditorData.h"
#include "dev_tools/map_editor/rules/ME_LayerUtils.h"
#include "dev_tools/map_editor/rules/ME_TileUtils.h"
#include "dev_tools/map_editor/services/AssetConstants.h"
#include "dev_tools/map_editor/services/IAssetService.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "dev_tools/map_editor/views/ME_LayerViewController.h"
#include "dev_tools/map_editor/views/ME_TileViewController.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/RenderLayers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Tolv::MapEditor {

namespace {

/// An object of a button template under `parent`: unit scale, depth 0 (x and y kept), shown.
Engine::SceneObject* MakeButtonObject(const char* templateName, Engine::SceneObject* parent) {
    // The object may have been used before, so its scale, depth, sibling position and active state
    // are all set again below.
    Engine::SceneObject* object = MapEditorServices::Asset().GetAsset(
        std::string(AssetConstants::PREFAB_FOLDER) + templateName);
    if (object == nullptr) {
        return nullptr;
    }
    object->SetParent(parent, false);
    // Going last among the siblings keeps the buttons in the order in which they are created.
    object->MoveToLastSibling();
    Engine::Transform& transform = object->GetTransform();
    transform.SetLocalScale(Engine::Vector3::One());
    Engine::Vector3 position = transform.LocalPosition();
    position.z = 0.0f;
    transform.SetLocalPosition(position);
    object->SetActive(true);
    return object;
}

} // namespace

// Layer buttons.

LayerButtonViewController::LayerButtonViewController(const LayerButtonViewController& other)
    : EditorViewController(other)
    , nameText(other.nameText)
    , backgroundImage(other.backgroundImage)
    , selectButton(other.selectButton)
    , showToggle(other.showToggle)
    , alphaSlider(other.alphaSlider)
    , normalColor(other.normalColor)
    , selectedColor(other.selectedColor) {
}

// Returns null when the template gives no object or the object has no LayerButtonViewController.
// The button keeps the address of configData.
LayerButtonViewController* ME_LayerUtils::CreateLayerButton(LayerConfigData& configData,
                                                            Engine::SceneObject* parent) {
    Engine::SceneObject* object = MakeButtonObject("LayerButton", parent);
    auto* button = object == nullptr ? nullptr : object->GetComponent<LayerButtonViewController>();
    if (button != nullptr) {
        button->Initialize(configData);
    }
    return button;
}

void LayerButtonViewController::Initialize(LayerConfigData& layer) {
    configData = &layer;
    isSelected = false;
    if (Engine::Ui::Toggle* toggle = showToggle.Get()) {
        // The value is set without notifying and before the handler is bound, so setting up a
        // button leaves the layer's view unchanged. The slider below follows the same order.
        toggle->SetIsOnWithoutNotify(true);
        toggled = toggle->onValueChanged.listeners.Subscribe([this](bool on) { OnToggle(on); });
    }
    if (Engine::Ui::Slider* slider = alphaSlider.Get()) {
        slider->SetValueWithoutNotify(1.0f);
        slid = slider->onValueChanged.listeners.Subscribe(
            [this](float value) { OnSliderChanged(value); });
    }
    if (Engine::Ui::Button* button = selectButton.Get()) {
        selected = button->onClick.listeners.Subscribe([this] { OnSelectButton(); });
    }
    UpdateVisual();
}

// The view is looked up by layer name on each change instead of being kept, so a change made while
// there is no session or no such view simply does nothing.
void LayerButtonViewController::OnToggle(bool on) {
    MapEditorData* data = EditorData();
    if (data == nullptr || data->session == nullptr || configData == nullptr) {
        return;
    }
    if (ME_LayerViewController* view = data->session->FindLayerView(configData->name)) {
        view->data.isEnabled = on;
        view->SetTileVisuals();
    }
}

void LayerButtonViewController::OnSliderChanged(float value) {
    MapEditorData* data = EditorData();
    if (data == nullptr || data->session == nullptr || configData == nullptr) {
        return;
    }
    // Only the layer's alpha is stored here; SetTileVisuals then applies it to the tiles.
    if (ME_LayerViewController* view = data->session->FindLayerView(configData->name)) {
        view->data.alpha = value;
        view->SetTileVisuals();
    }
}

// Nothing watches isSelected, so code that changes it must call this afterwards for the background
// colour to follow.
void LayerButtonViewController::UpdateVisual() {
    if (Engine::Ui::Text* text = nameText.Get(); text != nullptr && configData != nullptr) {
        text->SetText(configData->name);
    }
    if (Engine::Ui::Image* image = backgroundImage.Get()) {
        image->color = isSelected ? selectedColor : normalColor;
    }
}

// The event carries the configuration pointer itself, not a copy, so a receiver sees the same
// object that the button was given.
void LayerButtonViewController::OnSelectButton() {
    MiniBus::PublishGameEvent(EventConstants::SELECT_LAYER,
                              {{EventConstants::LAYER_CONFIG_DATA, configData}});
}

void LayerButtonViewController::OnRemoveButton() {
    MiniBus::PublishGameEvent(EventConstants::REMOVE_LAYER,
                              {{EventConstants::LAYER_CONFIG_DATA, configData}});
}

// The subscriptions go first because their handlers capture this button and read configData, which
// is cleared next.
void LayerButtonViewController::OnReset() {
    toggled = {};
    slid = {};
    selected = {};
    configData = nullptr;
    EditorViewController::OnReset();
}

// The registered strings are the names under which the fields and references are known to the
// component registry, so renaming one here also means renaming it in the data that uses it. The
// colours are read through Graphic::ReadColor, which is why they need setter functions instead of
// member pointers.
void LayerButtonViewController::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<LayerButtonViewController>("LayerButtonViewController")
        .Field("normalColor", std::function<void(LayerButtonViewController&, const Engine::Json&)>(
                                  [](LayerButtonViewController& b, const Engine::Json& v) {
                                      b.normalColor = Engine::Ui::Graphic::ReadColor(v);
                                  }))
        .Field("selectedColor",
               std::function<void(LayerButtonViewController&, const Engine::Json&)>(
                   [](LayerButtonViewController& b, const Engine::Json& v) {
                       b.selectedColor = Engine::Ui::Graphic::ReadColor(v);
                   }))
        .Reference("nameText", &LayerButtonViewController::nameText)
        .Reference("backgroundImage", &LayerButtonViewController::backgroundImage)
        .Reference("selectButton", &LayerButtonViewController::selectButton)
        .Reference("showToggle", &LayerButtonViewController::showToggle)
        .Reference("alphaSlider", &LayerButtonViewController::alphaSlider);
}

// Tile buttons.

TileButtonViewController::TileButtonViewController(const TileButtonViewController& other)
    : EditorViewController(other)
    , selectedTransform(other.selectedTransform)
    , tileButton(other.tileButton)
    , label(other.label) {
}

// Returns null under the same conditions as CreateLayerButton. The button keeps the address of
// configData, so a temporary must not be passed.
TileButtonViewController* ME_TileUtils::CreateTileButton(const TileConfigData& configData,
                                                         Engine::SceneObject* parent) {
    Engine::SceneObject* object = MakeButtonObject("TileButton", parent);
    auto* button = object == nullptr ? nullptr : object->GetComponent<TileButtonViewController>();
    if (button != nullptr) {
        button->Initialize(configData);
    }
    return button;
}

// Builds the small picture of a tile that sits on its button. The caller owns the returned view
// and must give its object back to the asset service, as ReturnPreview does. Null means that no
// view could be made.
ME_TileViewController* ME_TileUtils::CreateUITile(const TileConfigData& configData,
                                                  TileButtonViewController& button) {
    ME_TileViewController* view = MakeTileView(configData);
    if (view == nullptr) {
        return nullptr;
    }
    Engine::SceneObject& object = view->GetSceneObject();
    // A preview is no tile of the map: without tile data no click finds it, and a box the editor
    // gave the pooled object when it lay on the grid is switched off.
    view->data.reset();
    if (auto* box = object.GetComponent<Engine::BoxCollider2D>();
        box != nullptr && view->addedShape) {
        box->SetEnabled(false);
    }
    // Parented before the transform is set, so the local values below are relative to the button.
    object.SetParent(&button.GetSceneObject(), false);
    ME_TileUtils::SetLayerBelow(object, Engine::RenderLayers::Constants::UI);
    // Scales the longer side to at most 70 units, in whole numbers; the 1 prevents a division by
    // zero for an empty size. A 2 by 1 tile gets k = 70 / 2 = 35 and a 3 by 3 tile gets 23, which
    // covers 69.
    const int k = 70 / std::max({configData.size.x, configData.size.y, 1});
    const int h = k / 2;
    Engine::Transform& transform = object.GetTransform();
    transform.SetLocalScale({static_cast<float>(k), static_cast<float>(k), static_cast<float>(k)});
    transform.SetLocalRotation(Engine::Quaternion::Identity());
    // Each cell beyond the first moves the preview back by half a scaled cell. With 2 by 1, h is
    // 17, so x = 17 - 34 = -17 and y = 17 - 17 = 0; a 1 by 1 tile stays at 0, 0.
    transform.SetLocalPosition({static_cast<float>(h - configData.size.x * h),
                                static_cast<float>(h - configData.size.y * h), -15.0f});
    view->ShowId(configData.id);
    view->OnShow();
    return view;
}

void TileButtonViewController::Initialize(const TileConfigData& config) {
    configData = &config;
    if (Engine::Ui::Button* button = tileButton.Get()) {
        clicked = button->onClick.listeners.Subscribe([this] { OnClick(); });
    }
    if (Engine::Ui::Text* text = label.Get()) {
        text->SetText(config.id);
    }
    // A button that is initialized again gives back its old preview first; otherwise the pointer
    // to it would be overwritten and the object never returned.
    ReturnPreview();
    // May be null, in which case the button still works and shows its label.
    tile = ME_TileUtils::CreateUITile(config, *this);
    SetSelected(false);
}

// The preview belongs to the asset service, so it is returned and not destroyed. Clearing the
// pointer makes a repeated call do nothing.
void TileButtonViewController::ReturnPreview() {
    if (tile != nullptr) {
        MapEditorServices::Asset().ReturnAsset(&tile->GetSceneObject());
        tile = nullptr;
    }
}

// Tests the button's world position, not the preview's, on each update. At y = -0.6 the preview is
// shown; at -0.5 exactly it is hidden.
void TileButtonViewController::OnUpdate() {
    if (tile != nullptr) {
        tile->GetSceneObject().SetActive(GetTransform().Position().y < -0.5f);
    }
}

// Sends the tile's id, where a layer button sends a pointer, so the receiver has to find the tile
// by that id.
void TileButtonViewController::OnClick() {
    if (configData != nullptr) {
        MiniBus::PublishGameEvent(EventConstants::SELECT_TILE,
                                  {{EventConstants::TILE_ID, configData->id}});
    }
}

// Only switches the marker; the button keeps no selected flag, so the caller has to switch off the
// previously selected one.
void TileButtonViewController::SetSelected(bool on) {
    if (Engine::SceneObject* marker = selectedTransform.Get()) {
        marker->SetActive(on);
    }
}

// The preview hangs under this button, so it is given back before the base class resets the button
// itself.
void TileButtonViewController::OnReset() {
    clicked = {};
    ReturnPreview();
    configData = nullptr;
    EditorViewController::OnReset();
}

// Only the template's references are registered. The tile and its configuration are set at run
// time by Initialize.
void TileButtonViewController::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<TileButtonViewController>("TileButtonViewController")
        .Reference("selectedTransform", &TileButtonViewController::selectedTransform)
        .Reference("tileButton", &TileButtonViewController::tileButton)
        .Reference("label", &TileButtonViewController::label);
}

} // namespace Tolv::MapEditor

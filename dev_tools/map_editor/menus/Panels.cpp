/*
 * Turns clicks and typed text in the map editor's menus into work for the editor, and bus messages
 * back into buttons. The grid size panel hooks itself up in OnCreated, while the tile, layer and
 * save panels wait for MainMenu::OnInit to start them. Grid actions leave as game events; saving
 * and loading call the MapEditor instance directly. Button and field callbacks capture the panel's
 * `this` and are kept in its `bindings`, whereas the layer and tile panels register methods on the
 * bus and remove them when destroyed. Widgets are resolved through handles at the moment of use,
 * and a null one is skipped.
 */
#include "dev_tools/map_editor/menus/Panels.h"

#include <charconv>
#include <cstdint>

#include "dev_tools/map_editor/MapEditor.h"
#include "dev_tools/map_editor/bus/EventConstants.h"
#include "dev_tools/map_editor/files/ME_LoadUtils.h"
#include "dev_tools/map_editor/menus/EditorButtons.h"
#include "dev_tools/map_editor/menus/MenuManager.h"
#include "dev_tools/map_editor/model/MapEditorData.h"
#include "dev_tools/map_editor/rules/ME_LayerUtils.h"
#include "dev_tools/map_editor/rules/ME_SaveUtils.h"
#include "dev_tools/map_editor/rules/ME_TileUtils.h"
#include "dev_tools/map_editor/services/AssetConstants.h"
#include "dev_tools/map_editor/services/MapEditorServices.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/persistence/IPersistenceService.h"

namespace Tolv::MapEditor {

// The pointer is borrowed: the editor instance keeps ownership, so look it up again on use instead
// of storing it.
MapEditorData* EditorData() {
    return MapEditor::Instance == nullptr ? nullptr : MapEditor::Instance->data.get();
}

namespace {

// Get returns a pointer to the stored pointer, so there are two ways to have no layer: the key is
// absent, or it holds null. Both come back as null, and callers need one test.
LayerConfigData* LayerOf(const MiniBus::Payload& payload) {
    LayerConfigData* const* layer =
        MiniBus::Get<LayerConfigData*>(payload, EventConstants::LAYER_CONFIG_DATA);
    return layer == nullptr ? nullptr : *layer;
}

// Subscribes the action to the button's click and stores the subscription with the caller. A
// handle that resolves to nothing adds no binding and reports nothing, so a layout may leave a
// button out.
template <class F>
void Bind(std::vector<Engine::Subscription>& bindings,
          const Engine::Handle<Engine::Ui::Button>& button, F&& action) {
    if (Engine::Ui::Button* target = button.Get()) {
        bindings.push_back(target->onClick.listeners.Subscribe(std::forward<F>(action)));
    }
}

} // namespace

// Grid size.

GridSizePanel::GridSizePanel(const GridSizePanel& other)
    : Component(other)
    , inputX(other.inputX)
    , inputY(other.inputY)
    , set(other.set)
    , left(other.left)
    , right(other.right)
    , bottom(other.bottom)
    , up(other.up)
    , x(other.x)
    , y(other.y) {
}

void GridSizePanel::OnCreated() {
    // The callbacks below capture `this`, which is why the copy constructor leaves `bindings` out:
    // a copied panel has to subscribe for itself here.
    bindings.clear();
    if (Engine::Ui::InputField* field = inputX.Get()) {
        bindings.push_back(field->onEndEdit.listeners.Subscribe(
            [this](const std::string& text) { UpdateSizeX(text); }));
        // The label is derived from the number, so a new panel with x = 0 shows "X:0".
        field->SetTextWithoutNotify("X:" + std::to_string(x));
    }
    if (Engine::Ui::InputField* field = inputY.Get()) {
        bindings.push_back(field->onEndEdit.listeners.Subscribe(
            [this](const std::string& text) { UpdateSizeY(text); }));
        field->SetTextWithoutNotify("Y:" + std::to_string(y));
    }
    Bind(bindings, set, [this] { OnSetButton(); });
    Bind(bindings, left, [this] { OnExpandButton("left"); });
    Bind(bindings, right, [this] { OnExpandButton("right"); });
    Bind(bindings, bottom, [this] { OnExpandButton("bottom"); });
    Bind(bindings, up, [this] { OnExpandButton("up"); });
}

// from_chars takes no leading space or plus sign and stops at the first character that does not
// fit, so the `at == end` test is what rejects trailing text. "12" gives 12 and "-3" gives -3; "",
// " 12", "12a" and "3000000000" (out of range) all give 0.
int GridSizePanel::ReadSize(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end ? value : 0;
}

// The field is rewritten from the parsed number, so rejected text visibly turns into "X:0" and the
// display agrees with what OnSetButton will send.
void GridSizePanel::UpdateSizeX(const std::string& text) {
    x = ReadSize(text);
    if (Engine::Ui::InputField* field = inputX.Get()) {
        field->SetTextWithoutNotify("X:" + std::to_string(x));
    }
}

void GridSizePanel::UpdateSizeY(const std::string& text) {
    y = ReadSize(text);
    if (Engine::Ui::InputField* field = inputY.Get()) {
        field->SetTextWithoutNotify("Y:" + std::to_string(y));
    }
}

// Sends the last values stored by UpdateSizeX and UpdateSizeY as they are; zero and negative sizes
// are not filtered here, so the receiver of CREATE_GRID sees them.
void GridSizePanel::OnSetButton() {
    MiniBus::PublishGameEvent(EventConstants::CREATE_GRID,
                              {{EventConstants::SIZE, Engine::Vector2Int{x, y}}});
}

// The direction travels as plain text; the four words bound in OnCreated are the ones this panel
// sends.
void GridSizePanel::OnExpandButton(const std::string& whereTo) {
    MiniBus::PublishGameEvent(EventConstants::EXPAND_GRID, {{EventConstants::WHERE_TO, whereTo}});
}

void GridSizePanel::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<GridSizePanel>("GridSizePanel")
        .Reference("inputX", &GridSizePanel::inputX)
        .Reference("inputY", &GridSizePanel::inputY)
        .Reference("set", &GridSizePanel::set)
        .Reference("left", &GridSizePanel::left)
        .Reference("right", &GridSizePanel::right)
        .Reference("bottom", &GridSizePanel::bottom)
        .Reference("up", &GridSizePanel::up);
}

// Layers.

void LayerPanel::OnInit() {
    // Makes a repeated OnInit harmless to the bus: the earlier registrations go first, so one
    // message does not reach this panel twice.
    Unsubscribe();
    // Only forgets the pointers; unlike OnLoadConfig it does not call OnReset on the buttons.
    layerButtons.clear();
    MiniBus::SubscribeToEvent(EventConstants::ADD_LAYER, {this, &LayerPanel::OnAddLayer});
    MiniBus::SubscribeToEvent(EventConstants::SELECT_LAYER, {this, &LayerPanel::OnSelectLayer});
    MiniBus::SubscribeToEvent(EventConstants::LOAD_CONFIG, {this, &LayerPanel::OnLoadConfig});
    subscribed = true;
}

// The flag makes this callable at any time, before OnInit or twice in a row. Each object and
// method pair must match one registered in OnInit, so an event added there needs its counterpart
// here.
void LayerPanel::Unsubscribe() {
    if (subscribed) {
        MiniBus::UnsubscribeFromEvent(EventConstants::ADD_LAYER, {this, &LayerPanel::OnAddLayer});
        MiniBus::UnsubscribeFromEvent(EventConstants::SELECT_LAYER,
                                      {this, &LayerPanel::OnSelectLayer});
        MiniBus::UnsubscribeFromEvent(EventConstants::LOAD_CONFIG,
                                      {this, &LayerPanel::OnLoadConfig});
        subscribed = false;
    }
}

void LayerPanel::OnDestroyed() {
    // The bus was given a raw `this`, so the registrations must be gone before the panel is.
    Unsubscribe();
}

// A new configuration makes the old layer buttons obsolete. They are reset before the list is
// cleared, because the list is this panel's only record of them.
void LayerPanel::OnLoadConfig(const MiniBus::Payload& /*payload*/) {
    for (LayerButtonViewController* button : layerButtons) {
        button->OnReset();
    }
    layerButtons.clear();
}

void LayerPanel::OnAddLayer(const MiniBus::Payload& payload) {
    if (LayerConfigData* layer = LayerOf(payload)) {
        // A null button is not stored, which lets the loops over layerButtons dereference their
        // entries without a test.
        if (LayerButtonViewController* button =
                ME_LayerUtils::CreateLayerButton(*layer, layerContent.Get())) {
            layerButtons.push_back(button);
        }
    }
}

// Selection goes by the address of the layer's configuration, not its name. Every button is
// visited, so choosing one layer also unmarks the previous one.
void LayerPanel::OnSelectLayer(const MiniBus::Payload& payload) {
    const LayerConfigData* layer = LayerOf(payload);
    for (LayerButtonViewController* button : layerButtons) {
        button->isSelected = button->configData == layer;
        button->UpdateVisual();
    }
}

void LayerPanel::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<LayerPanel>("LayerPanel")
        .Reference("layerContent", &LayerPanel::layerContent);
}

// Tiles.

void TilePanel::OnInit() {
    // Drops earlier registrations so that a second OnInit does not double the handlers.
    Unsubscribe();
    MiniBus::SubscribeToEvent(EventConstants::SELECT_TILE, {this, &TilePanel::OnSelectTile});
    MiniBus::SubscribeToEvent(EventConstants::SELECT_LAYER, {this, &TilePanel::OnSelectLayer});
    MiniBus::SubscribeToEvent(EventConstants::LOAD_CONFIG, {this, &TilePanel::OnLoadConfig});
    subscribed = true;
    tileButtons.clear();
}

void TilePanel::Unsubscribe() {
    if (subscribed) {
        MiniBus::UnsubscribeFromEvent(EventConstants::SELECT_TILE,
                                      {this, &TilePanel::OnSelectTile});
        MiniBus::UnsubscribeFromEvent(EventConstants::SELECT_LAYER,
                                      {this, &TilePanel::OnSelectLayer});
        MiniBus::UnsubscribeFromEvent(EventConstants::LOAD_CONFIG,
                                      {this, &TilePanel::OnLoadConfig});
        subscribed = false;
    }
}

void TilePanel::OnDestroyed() {
    Unsubscribe();
}

// Hands the buttons back through OnReset and then forgets them; used both when the layer changes
// and when a configuration is loaded.
void TilePanel::ReturnButtons() {
    for (TileButtonViewController* button : tileButtons) {
        button->OnReset();
    }
    tileButtons.clear();
}

void TilePanel::OnLoadConfig(const MiniBus::Payload& /*payload*/) {
    ReturnButtons();
}

void TilePanel::OnSelectLayer(const MiniBus::Payload& payload) {
    // The old buttons go before the payload is examined, so a message without a layer leaves the
    // panel empty instead of showing the previous layer's tiles.
    ReturnButtons();
    const LayerConfigData* layer = LayerOf(payload);
    if (layer == nullptr) {
        return;
    }
    // Entries are dereferenced unchecked, which relies on LayerConfigData::Initialize keeping null
    // tiles out of tileList. Before Initialize has filled the list there is nothing to show.
    for (const std::shared_ptr<TileConfigData>& tile : layer->tileList) {
        if (TileButtonViewController* button =
                ME_TileUtils::CreateTileButton(*tile, tileContent.Get())) {
            tileButtons.push_back(button);
        }
    }
}

// Matches by id text, unlike the layer panel's pointer comparison. The tests run left to right, so
// neither a missing id nor a button without tile data is dereferenced; both count as not selected.
void TilePanel::OnSelectTile(const MiniBus::Payload& payload) {
    const auto* id = MiniBus::Get<std::string>(payload, EventConstants::TILE_ID);
    for (TileButtonViewController* button : tileButtons) {
        button->SetSelected(id != nullptr && button->GetTileData() != nullptr &&
                            button->GetTileData()->id == *id);
    }
}

void TilePanel::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<TilePanel>("TilePanel")
        .Reference("tileContent", &TilePanel::tileContent);
}

// Saving.

SaveLoadPanel::SaveLoadPanel(const SaveLoadPanel& other)
    : Component(other)
    , saveButton(other.saveButton)
    , saveAsButton(other.saveAsButton)
    , loadButton(other.loadButton)
    , nameInput(other.nameInput)
    , statusText(other.statusText) {
}

// Offers the remembered map name as the starting text, or an empty field when none is stored. If
// the services are not initialized the field keeps its text.
void SaveLoadPanel::OnInit() {
    bindings.clear();
    Bind(bindings, saveAsButton, [this] { OnSaveAsButton(); });
    Bind(bindings, saveButton, [this] { OnSaveButton(); });
    Bind(bindings, loadButton, [this] { OnLoadButton(); });
    if (Engine::Ui::InputField* field = nameInput.Get();
        field != nullptr && MapEditorServices::IsInitialized()) {
        field->SetTextWithoutNotify(
            MapEditorServices::Persistence().Get(AssetConstants::LAST_MAP, std::string()));
    }
}

void SaveLoadPanel::ShowStatus(const std::string& text) {
    if (Engine::Ui::Text* status = statusText.Get()) {
        status->SetText(text);
    }
}

std::string SaveLoadPanel::TypedName() const {
    const Engine::Ui::InputField* field = nameInput.Get();
    return field == nullptr ? std::string() : field->GetText();
}

// Both save buttons end here. The checks run from the general to the particular: an editor with
// data, a grid, a valid name, then the write itself. Without an editor it returns false and leaves
// the status line alone; every later refusal puts its reason there.
bool SaveLoadPanel::WriteData(const std::string& name) {
    MapEditor* editor = MapEditor::Instance;
    if (editor == nullptr || editor->data == nullptr) {
        return false;
    }
    if (editor->data->session == nullptr || editor->data->session->grid == nullptr) {
        ME_SaveUtils::GenerateSaveData(*editor->data);
        ShowStatus("Cannot save, Please create grid first");
        return false;
    }
    // Checked before SaveMap, so a rejected name never gets as far as the write.
    if (!ME_LoadUtils::IsValidMapName(name)) {
        ShowStatus("Name the map: 1 to 64 letters, digits, _ or -");
        return false;
    }
    if (!editor->SaveMap(name)) {
        ShowStatus("Cannot save " + name);
        return false;
    }
    ShowStatus("Saved " + name + ME_LoadUtils::Constants::MAP_FILE_SUFFIX);
    return true;
}

void SaveLoadPanel::OnSaveAsButton() {
    WriteData(TypedName());
}

// Once the map has a name, the text in the name field is ignored here; only save-as uses it. A
// missing editor also yields an empty name and takes the save-as path, where WriteData refuses it.
void SaveLoadPanel::OnSaveButton() {
    const MapEditor* editor = MapEditor::Instance;
    const std::string current = editor == nullptr ? std::string() : editor->CurrentMapName();
    if (current.empty()) {
        OnSaveAsButton();
        return;
    }
    WriteData(current);
}

void SaveLoadPanel::OnLoadButton() {
    MapEditor* editor = MapEditor::Instance;
    const std::string name = TypedName();
    if (editor == nullptr) {
        return;
    }
    // The name is quoted in the failure text so that an empty one is still visible: Cannot load
    // "".
    ShowStatus(editor->LoadMap(name) ? "Loaded " + name + ME_LoadUtils::Constants::MAP_FILE_SUFFIX
                                     : "Cannot load \"" + name + "\"");
}

void SaveLoadPanel::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<SaveLoadPanel>("SaveLoadPanel")
        .Reference("saveButton", &SaveLoadPanel::saveButton)
        .Reference("saveAsButton", &SaveLoadPanel::saveAsButton)
        .Reference("loadButton", &SaveLoadPanel::loadButton)
        .Reference("nameInput", &SaveLoadPanel::nameInput)
        .Reference("statusText", &SaveLoadPanel::statusText);
}

// Menus.

void MainMenu::OnInit(IMenuManager& manager) {
    // The base runs first. The panels' own OnInit is not an engine callback, so a panel not
    // started from here would stay deaf to its buttons and the bus.
    Menu::OnInit(manager);
    if (TilePanel* panel = tilePanel.Get()) {
        panel->OnInit();
    }
    if (LayerPanel* panel = layerPanel.Get()) {
        panel->OnInit();
    }
    if (SaveLoadPanel* panel = saveLoadPanel.Get()) {
        panel->OnInit();
    }
}

void MainMenu::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<MainMenu>("MainMenu")
        .Field("isPopup", std::function<void(MainMenu&, const Engine::Json&)>(
                              [](Menu& m, const Engine::Json& v) {
                                  // The type test comes first, so a value such as 1 or "true"
                                  // reads as false and is never passed to get<bool>.
                                  m.isPopup = v.is_boolean() && v.get<bool>();
                              }))
        .Reference("tilePanel", &MainMenu::tilePanel)
        .Reference("layerPanel", &MainMenu::layerPanel)
        .Reference("saveLoadPanel", &MainMenu::saveLoadPanel);
}

// `bindings` is deliberately absent from the list: its callbacks point at the source popup. The
// copy gets its own in OnInit.
ConfigPopup::ConfigPopup(const ConfigPopup& other)
    : Menu(other)
    , closeButton(other.closeButton)
    , loadMapButton(other.loadMapButton)
    , loadConfigButton(other.loadConfigButton)
    , loadLastMapButton(other.loadLastMapButton)
    , statusText(other.statusText) {
}

void ConfigPopup::ShowStatus(const std::string& text) {
    if (Engine::Ui::Text* status = statusText.Get()) {
        status->SetText(text);
    }
}

void ConfigPopup::OnInit(IMenuManager& manager) {
    Menu::OnInit(manager);
    bindings.clear();
    Bind(bindings, closeButton, [this] { OnClose(); });
    Bind(bindings, loadMapButton, [this] { OnLoadMap(); });
    Bind(bindings, loadConfigButton, [this] { OnLoadConfig(); });
    Bind(bindings, loadLastMapButton, [this] { OnLoadLastMap(); });
    if (Engine::Ui::Button* close = closeButton.Get()) {
        // The popup starts without a visible close button.
        close->GetSceneObject().SetActive(false);
    }
    if (Engine::Ui::Button* last = loadLastMapButton.Get();
        last != nullptr && MapEditorServices::IsInitialized()) {
        // The button can be pressed only if a map name is stored. Without initialized services its
        // state is left as it was.
        last->interactable =
            !MapEditorServices::Persistence().Get(AssetConstants::LAST_MAP, std::string()).empty();
    }
}

// menuManager may still be null, in which case the click does nothing.
void ConfigPopup::OnClose() {
    if (menuManager != nullptr) {
        menuManager->CloseMenu(*this);
    }
}

void ConfigPopup::OnLoadConfig() {
    if (MapEditor::Instance != nullptr) {
        MapEditor::Instance->LoadConfiguration();
    }
}

// Same action as the configuration button, since this popup has no field for a map name.
void ConfigPopup::OnLoadMap() {
    OnLoadConfig();
}

void ConfigPopup::OnLoadLastMap() {
    MapEditor* editor = MapEditor::Instance;
    if (editor == nullptr || !MapEditorServices::IsInitialized()) {
        return;
    }
    const std::string last =
        MapEditorServices::Persistence().Get(AssetConstants::LAST_MAP, std::string());
    // The order matters: the map is loaded only after the configuration has loaded successfully,
    // and a failed configuration stops the sequence.
    if (editor->LoadConfiguration()) {
        editor->LoadMap(last);
    }
}

void ConfigPopup::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<ConfigPopup>("ConfigPopup")
        .Field("isPopup", std::function<void(ConfigPopup&, const Engine::Json&)>(
                              [](Menu& m, const Engine::Json& v) {
                                  m.isPopup = v.is_boolean() && v.get<bool>();
                              }))
        .Reference("closeButton", &ConfigPopup::closeButton)
        .Reference("loadMapButton", &ConfigPopup::loadMapButton)
        .Reference("loadConfigButton", &ConfigPopup::loadConfigButton)
        .Reference("loadLastMapButton", &ConfigPopup::loadLastMapButton)
        .Reference("statusText", &ConfigPopup::statusText);
}

} // namespace Tolv::MapEditor

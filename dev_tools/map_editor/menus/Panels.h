#pragma once
// The panels of the editor's main menu and its start popup. Panels only publish and receive bus
// messages; the model they drive is the controllers'.

#include <string>
#include <vector>

#include "dev_tools/map_editor/bus/MiniBus.h"
#include "dev_tools/map_editor/menus/Menu.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
namespace Ui {
class Button;
class InputField;
class Text;
} // namespace Ui
} // namespace Engine

namespace Tolv::MapEditor {

class LayerButtonViewController;
class TileButtonViewController;
struct MapEditorData;

/// The editor's data while an editor runs, else null.
MapEditorData* EditorData();

/// Grid size fields ("X:12", "Y:8"), the Set button and the four grow buttons.
class GridSizePanel final : public Engine::Component {
public:
    GridSizePanel() = default;
    GridSizePanel(const GridSizePanel& other);

    Engine::Handle<Engine::Ui::InputField> inputX;
    Engine::Handle<Engine::Ui::InputField> inputY;
    Engine::Handle<Engine::Ui::Button> set;
    Engine::Handle<Engine::Ui::Button> left;
    Engine::Handle<Engine::Ui::Button> right;
    Engine::Handle<Engine::Ui::Button> bottom;
    Engine::Handle<Engine::Ui::Button> up;
    int x = 0;
    int y = 0;

    /// x = the text read as a 32-bit integer, or 0 when it is not one; the field shows "X:" + x.
    void UpdateSizeX(const std::string& text);
    void UpdateSizeY(const std::string& text);
    void OnSetButton();
    void OnExpandButton(const std::string& whereTo);
    /// The whole text as a 32-bit integer, else 0.
    static int ReadSize(const std::string& text);

    static void RegisterType();

protected:
    void OnCreated() override;

private:
    std::vector<Engine::Subscription> bindings;
};

/// One button per layer of the configuration.
class LayerPanel final : public Engine::Component {
public:
    LayerPanel() = default;
    LayerPanel(const LayerPanel& other) : Component(other), layerContent(other.layerContent) {}

    Engine::Handle<Engine::SceneObject> layerContent;
    std::vector<LayerButtonViewController*> layerButtons;

    void OnInit();
    void OnLoadConfig(const MiniBus::Payload& payload);
    void OnAddLayer(const MiniBus::Payload& payload);
    void OnSelectLayer(const MiniBus::Payload& payload);

    static void RegisterType();

protected:
    void OnDestroyed() override;

private:
    void Unsubscribe();
    bool subscribed = false;
};

/// One button per tile of the selected layer.
class TilePanel final : public Engine::Component {
public:
    TilePanel() = default;
    TilePanel(const TilePanel& other) : Component(other), tileContent(other.tileContent) {}

    Engine::Handle<Engine::SceneObject> tileContent;
    std::vector<TileButtonViewController*> tileButtons;

    void OnInit();
    void OnLoadConfig(const MiniBus::Payload& payload);
    void OnSelectLayer(const MiniBus::Payload& payload);
    void OnSelectTile(const MiniBus::Payload& payload);

    static void RegisterType();

protected:
    void OnDestroyed() override;

private:
    void ReturnButtons();
    void Unsubscribe();
    bool subscribed = false;
};

/// Save, save-as and load of map files named in the name field; the status line says what
/// happened.
class SaveLoadPanel final : public Engine::Component {
public:
    SaveLoadPanel() = default;
    SaveLoadPanel(const SaveLoadPanel& other);

    Engine::Handle<Engine::Ui::Button> saveButton;
    Engine::Handle<Engine::Ui::Button> saveAsButton;
    Engine::Handle<Engine::Ui::Button> loadButton;
    /// The map's name (ours: the desktop has no file picker).
    Engine::Handle<Engine::Ui::InputField> nameInput;
    Engine::Handle<Engine::Ui::Text> statusText;

    void OnInit();
    /// Saves under the name in the field.
    void OnSaveAsButton();
    /// Saves to the map's own file, or as OnSaveAsButton when it has none yet.
    void OnSaveButton();
    /// Loads the map named in the field.
    void OnLoadButton();
    /// Writes the map under a name; false when refused.
    bool WriteData(const std::string& name);

    static void RegisterType();

private:
    void ShowStatus(const std::string& text);
    std::string TypedName() const;
    std::vector<Engine::Subscription> bindings;
};

/// The editor's main screen.
class MainMenu final : public Menu {
public:
    MainMenu() = default;
    MainMenu(const MainMenu& other)
        : Menu(other)
        , tilePanel(other.tilePanel)
        , layerPanel(other.layerPanel)
        , saveLoadPanel(other.saveLoadPanel) {}

    Engine::Handle<TilePanel> tilePanel;
    Engine::Handle<LayerPanel> layerPanel;
    Engine::Handle<SaveLoadPanel> saveLoadPanel;

    /// The base's, then the tile, layer and save panels' (so the panels hear the bus before the
    /// controllers exist).
    void OnInit(IMenuManager& manager) override;

    static void RegisterType();
};

/// The start popup: what to load.
class ConfigPopup final : public Menu {
public:
    ConfigPopup() = default;
    ConfigPopup(const ConfigPopup& other);

    Engine::Handle<Engine::Ui::Button> closeButton;
    Engine::Handle<Engine::Ui::Button> loadMapButton;
    Engine::Handle<Engine::Ui::Button> loadConfigButton;
    Engine::Handle<Engine::Ui::Button> loadLastMapButton;
    /// Says why the popup is still open (ours: a configuration that cannot be read).
    Engine::Handle<Engine::Ui::Text> statusText;

    void OnInit(IMenuManager& manager) override;
    void ShowStatus(const std::string& text);
    void OnClose();
    /// Loads the configuration; the map is then named in the main menu's save panel.
    void OnLoadMap();
    void OnLoadConfig();
    /// Loads the configuration and the map "last_map" names.
    void OnLoadLastMap();

    static void RegisterType();

private:
    std::vector<Engine::Subscription> bindings;
};

} // namespace Tolv::MapEditor

#pragma once
// The buttons the editor's panels make from templates: one per layer (select, show, fade) and one
// per tile of the selected layer (select, with a preview of the tile).

#include "dev_tools/map_editor/views/EditorViewController.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
namespace Ui {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
} // namespace Ui
} // namespace Engine

namespace Tolv::MapEditor {

class LayerConfigData;
struct TileConfigData;
class ME_TileViewController;

class LayerButtonViewController final : public EditorViewController {
public:
    LayerButtonViewController() = default;
    LayerButtonViewController(const LayerButtonViewController& other);

    Engine::Handle<Engine::Ui::Text> nameText;
    Engine::Handle<Engine::Ui::Image> backgroundImage;
    Engine::Handle<Engine::Ui::Button> selectButton;
    Engine::Handle<Engine::Ui::Toggle> showToggle;
    Engine::Handle<Engine::Ui::Slider> alphaSlider;
    Engine::Color normalColor{0.26f, 0.27f, 0.33f, 1.0f};
    Engine::Color selectedColor{0.2f, 0.5f, 0.85f, 1.0f};
    bool isSelected = false;
    LayerConfigData* configData = nullptr;

    /// Binds the controls once (also when the button is reused) and sets the slider to 1.
    void Initialize(LayerConfigData& layer);
    void OnToggle(bool on);
    void OnSliderChanged(float value);
    void UpdateVisual();
    void OnSelectButton();
    void OnRemoveButton();
    void OnReset() override;

    static void RegisterType();

private:
    Engine::Subscription toggled;
    Engine::Subscription slid;
    Engine::Subscription selected;
};

class TileButtonViewController final : public EditorViewController {
public:
    TileButtonViewController() = default;
    TileButtonViewController(const TileButtonViewController& other);

    Engine::Handle<Engine::SceneObject> selectedTransform;
    Engine::Handle<Engine::Ui::Button> tileButton;
    /// The tile's id written on the button (ours: readable whatever the preview looks like).
    Engine::Handle<Engine::Ui::Text> label;
    ME_TileViewController* tile = nullptr;
    const TileConfigData* configData = nullptr;

    void Initialize(const TileConfigData& config);
    void OnClick();
    void SetSelected(bool on);
    const TileConfigData* GetTileData() const { return configData; }
    void OnReset() override;

    static void RegisterType();

protected:
    /// The preview shows only while the button is below world y -0.5 (inside the tile panel).
    void OnUpdate() override;

private:
    void ReturnPreview();
    Engine::Subscription clicked;
};

} // namespace Tolv::MapEditor

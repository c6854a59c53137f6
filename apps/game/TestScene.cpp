/*
 * Lays out a fixed picture of sprites, texts and UI shapes by hand-set coordinates, then puts an
 * interactive sample screen over it. Build makes the cameras first, then the town objects, then
 * everything under one UI root, whose layer is set once at the end so that the UI camera picks it
 * up. Small helpers create one object each, and draw order comes from sorting orders. After Build
 * the scene changes only through input: the markers follow the fingers every frame, and the sample
 * screen's buttons call their listeners.
 */
#include "apps/game/TestScene.h"

#include "apps/game/SceneCameras.h"
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UiComponents.h"

namespace Tolv::Game {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

// A glow under each finger (or the pressed mouse), so a person sees that input arrives.
class FingerMarkers : public Engine::Component {
public:
    // Borrowed from the scene objects that own them. The position in the list is the finger's
    // index, so the list's length limits how many fingers are shown.
    std::vector<SpriteRenderer*> markers;

protected:
    // Each marker is switched on or off every frame, so one whose finger has lifted or left the
    // list disappears without further bookkeeping. This component sits on the UI root and not on a
    // marker, so hiding the markers does not stop the updates.
    void OnUpdate() override {
        const Engine::Camera* camera = Engine::Camera::Main();
        const auto& fingers = Engine::Input::Instance().Fingers();
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const bool shown = camera != nullptr && i < fingers.size() && !fingers[i]->up;
            markers[i]->GetSceneObject().SetActive(shown);
            if (shown) {
                const Engine::Vector2 p = fingers[i]->screenPosition;
                // The camera stands at z -10, so a depth of 10 reaches the plane z = 0 where the
                // sprites lie.
                const Vector3 world = camera->ScreenToWorldPoint({p.x, p.y, 10.0f});
                markers[i]->GetTransform().SetPosition({world.x, world.y, 0.0f});
            }
        }
    }
};

// The path, written "Atlas#Sprite", serves both as the object's name and as the key of the sprite
// lookup. The returned renderer belongs to the new object; callers use it to adjust size, colour
// or order.
SpriteRenderer* Place(const std::string& path, Vector3 position, float scale = 1.0f,
                      SceneObject* parent = nullptr) {
    SceneObject* object = SceneObject::Create(path, parent);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale({scale, scale, 1.0f});
    auto& renderer = object->AddComponent<SpriteRenderer>();
    renderer.sprite = Engine::SpriteAtlas::FindSprite(path);
    return &renderer;
}

void Text(const std::string& text, Vector3 position, float size, Color color, bool bold = false,
          SceneObject* parent = nullptr) {
    SceneObject* object = SceneObject::Create("Text", parent);
    object->GetTransform().SetPosition(position);
    auto& label = object->AddComponent<Engine::WorldText>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.fontStyle = bold ? Engine::FontStyle::Bold : Engine::FontStyle::Regular;
    // Above the panels and bars, which go up to 2, and below the finger markers at 50.
    label.sortingOrder = 10;
}

// Centres the row on x = 0. Nine names 1.08 apart start at -1.08 * 8 * 0.5 = -4.32 and end at
// 4.32; an empty list places nothing.
void Row(const std::string& atlas, const std::vector<std::string>& names, float y, float spacing,
         float scale) {
    const float start = -spacing * static_cast<float>(names.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < names.size(); ++i) {
        Place(atlas + "#" + names[i], {start + spacing * static_cast<float>(i), y, 0.0f}, scale);
    }
}

} // namespace

void TestScene::Build() {
    // The UI camera follows the main one and draws only the UI layer, over it.
    SceneCameras::Create(true);

    Text("Tolv Town \U0001F3F0", {0.0f, 7.9f, 0.0f}, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, true);
    Row("Currencies",
        {"Gold", "Xp", "Meat", "Gem", "Key", "ScrollCommon", "ScrollRare", "ScrollEpic",
         "ScrollLegendary"},
        6.5f, 1.08f, 0.85f);
    Row("Customers",
        {"Customer1", "Customer2", "Customer3", "Customer4", "Customer5", "Customer6", "Customer7",
         "Customer8", "Customer9"},
        5.2f, 1.08f, 0.85f);

    // The board of a level whose board size is (4, 3): 9.5 x 7.5 units.
    SpriteRenderer* ground = Place("Board#Ground", {0.0f, 0.3f, 0.0f});
    if (ground != nullptr) {
        ground->DrawAtSize({9.5f, 7.5f});
        ground->sortingOrder = -10;
    }
    // Eight tiles: columns at x -2.25, -0.75, 0.75 and 2.25, rows at y -2.2 and -1.1. Their order
    // of -5 puts them over the ground at -10.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 2; ++y) {
            SpriteRenderer* tile = Place(
                "Board#Tile",
                {-2.25f + 1.5f * static_cast<float>(x), -2.2f + 1.1f * static_cast<float>(y), 0.0f},
                0.9f);
            tile->sortingOrder = -5;
        }
    }
    Place("Castle#Castle4", {0.0f, 1.8f, 0.0f}, 1.1f);
    Place("Board#Tree", {-3.8f, 3.0f, 0.0f});
    Place("Board#Pine", {3.8f, 3.0f, 0.0f});
    Place("Board#Rock", {3.9f, -2.9f, 0.0f}, 0.7f);
    Place("Board#Flower", {-3.9f, -3.0f, 0.0f});
    const std::vector<std::string> heroes{"Warrior", "Mage", "Archer", "Ninja", "Hero", "Prince"};
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        // Heroes 0 to 3 take the four tiles of the lower row. Heroes 4 and 5 go one row up and one
        // column to the right, to x -0.75 and 0.75, which are the two middle tiles.
        const float x = -2.25f + 1.5f * static_cast<float>(i % 4);
        const float y = i < 4 ? -2.2f : -1.1f;
        SpriteRenderer* hero =
            Place("Units#" + heroes[i], {x + (i < 4 ? 0.0f : 1.5f), y, 0.0f}, 0.9f);
        // Every second hero is mirrored, so both facings can be seen.
        hero->flipX = i % 2 == 1;
    }
    Row("Castle", {"Castle1", "Castle2", "Castle3", "Castle4"}, -4.6f, 2.2f, 0.75f);

    // UI shapes, on the UI layer.
    SceneObject* uiRoot = SceneObject::Create("UI");
    SpriteRenderer* panel = Place("UI#Panel", {-2.4f, -6.4f, 0.0f}, 1.0f, uiRoot);
    panel->DrawAtSize({4.2f, 1.6f});
    SpriteRenderer* button = Place("UI#Button", {2.4f, -6.4f, 0.0f}, 1.0f, uiRoot);
    button->DrawAtSize({3.6f, 1.4f});
    SpriteRenderer* back = Place("UI#Bar", {-2.4f, -6.65f, 0.0f}, 1.0f, uiRoot);
    back->DrawAtSize({3.4f, 0.4f});
    back->color = {0.35f, 0.25f, 0.2f, 1.0f};
    back->sortingOrder = 1;
    // Measured from their centres, both bars begin at x -4.1: -2.4 - 1.7 for the back and -3.15 -
    // 0.95 for the fill. A new width needs a new centre to keep the left ends together.
    SpriteRenderer* fill = Place("UI#Bar", {-3.15f, -6.65f, 0.0f}, 1.0f, uiRoot);
    fill->DrawAtSize({1.9f, 0.3f});
    fill->color = {1.0f, 0.8f, 0.2f, 1.0f};
    fill->sortingOrder = 2;
    Text("XP 12/20", {-2.4f, -6.1f, 0.0f}, 0.45f, {0.3f, 0.2f, 0.1f, 1.0f}, true, uiRoot);
    Text("Upgrade", {2.4f, -6.4f, 0.0f}, 0.55f, {1.0f, 1.0f, 1.0f, 1.0f}, true, uiRoot);
    Place("UI#Glow", {-3.0f, -7.75f, 0.0f}, 1.0f, uiRoot);
    Place("UI#Circle", {-1.0f, -7.75f, 0.0f}, 0.6f, uiRoot)->color = {0.9f, 0.3f, 0.3f, 1.0f};
    Place("UI#Arrow", {1.0f, -7.75f, 0.0f}, 0.7f, uiRoot)->color = {1.0f, 0.9f, 0.3f, 0.8f};
    SpriteRenderer* rotated = Place("UI#Arrow", {3.0f, -7.75f, 0.0f}, 0.7f, uiRoot);
    rotated->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    rotated->color = {0.3f, 0.8f, 1.0f, 1.0f};
    Text("Gold \U0001FA99 1.5K  Gems \U0001F48E 12", {0.0f, -8.6f, 0.0f}, 0.5f,
         {1.0f, 1.0f, 1.0f, 1.0f}, false, uiRoot);
    auto& fingers = uiRoot->AddComponent<FingerMarkers>();
    for (int i = 0; i < 4; ++i) {
        // Created hidden, since no finger may be down yet; the component shows a marker when its
        // finger appears.
        SpriteRenderer* marker = Place("UI#Glow", {0.0f, 0.0f, 0.0f}, 1.5f, uiRoot);
        marker->sortingOrder = 50;
        marker->GetSceneObject().SetActive(false);
        fingers.markers.push_back(marker);
    }
    // Has to follow the creation of all the children above, markers included. A child added later
    // would need the layer set on it separately.
    Engine::RenderLayers::SetLayerRecursively(*uiRoot, Engine::RenderLayers::Constants::UI);
    ShowSampleScreen();
}

void TestScene::ShowSampleScreen() {
    // The UI toolkit's sample screen over the scene: "Close" hides it, "Fill" fills its bar.
    Engine::Ui::UiComponents::Register();
    SceneObject* events = SceneObject::Create("EventSystem");
    events->AddComponent<Engine::Ui::EventSystem>();
    events->AddComponent<Engine::Ui::StandaloneInputModule>();
    SceneObject* screen = Engine::SceneTemplates::Instantiate("Prefabs/UI/SampleScreen");
    // Without the template the rest of the test scene still stands, only the sample screen is left
    // out.
    if (screen == nullptr) {
        return;
    }
    Engine::RenderLayers::SetLayerRecursively(*screen, Engine::RenderLayers::Constants::UI);
    // The template must hold these three paths, each with the component asked for; renaming a node
    // there means changing it here too.
    auto* close = screen->Find("Panel/Buttons/Close")->GetComponent<Engine::Ui::Button>();
    auto* fill = screen->Find("Panel/Buttons/Fill")->GetComponent<Engine::Ui::Button>();
    auto* bar = screen->Find("Panel/Bar/Fill")->GetComponent<Engine::Ui::Image>();
    // The listeners keep plain pointers into the screen. They belong to buttons inside that same
    // screen, and closing only deactivates it, so the pointers stay valid.
    close->onClick.listeners.Add([screen] { screen->SetActive(false); });
    fill->onClick.listeners.Add([bar] {
        // Adds a tenth per click, for example 0.4 to 0.5, with 1 as the cap against rounding. A
        // click on a full bar starts again at 0.1.
        bar->fillAmount = bar->fillAmount >= 1.0f ? 0.1f : std::min(1.0f, bar->fillAmount + 0.1f);
    });
}

} // namespace Tolv::Game

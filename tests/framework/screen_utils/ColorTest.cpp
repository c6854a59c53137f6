/*
 * Covers colour texts and the small screen components that use them. ImageUtility and ColorUtils
 * each read hexadecimal colours by rules of their own, so they get separate tables, and both fall
 * back to magenta. A Tint component then stands in as the drawing, to show that colours and alpha
 * reach the graphic. The last tests build components from a JSON layout and switch an object on
 * and off through its view interface.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/IColoredGraphic.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/screen_utils/ColorUtils.h"
#include "framework/screen_utils/ImageUtility.h"
#include "framework/screen_utils/ObjectViewController.h"
#include "framework/screen_utils/SafeArea.h"
#include "framework/screen_utils/SpriteExtensions.h"

using Engine::Color;
using Engine::Color32;
using namespace Tolv::Framework::Utils;

namespace {

constexpr Color32 MAGENTA{255, 0, 255, 255};

TEST(ColorTest, ImageHexTextsWithFallbackForMalformedOnes) {
    // Digits are read in pairs as red, green, blue and optional alpha: "#FF000080" loses its "#",
    // and the last pair 80 is 128. Without a full alpha pair the colour is opaque.
    const std::pair<const char*, Color32> cases[] = {
        {"#FF000080", {255, 0, 0, 128}},
        {"00FF00", {0, 255, 0, 255}},
        {"ff00ff7f", {255, 0, 255, 127}},
        {"#ABCDEF", {0xAB, 0xCD, 0xEF, 255}}, // 6 digits once "#" is gone
        {"#FF#00#00", {255, 0, 0, 255}},      // every "#" goes
        {"#0000FF1", {0, 0, 255, 255}},       // 7 digits: no alpha
        {"#FFF", MAGENTA},
        {"", MAGENTA},
        {"#12345", MAGENTA}, // long enough before removing "#", too short after
        {"GG0000", MAGENTA}, // not hexadecimal
        {"00FF00ZZ", MAGENTA},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ImageUtility::HexToColor(text), expected) << '"' << text << '"';
    }
}

TEST(ColorTest, HexTextsOfColourUtilities) {
    // The text has eight digits in upper case, without "#" and with alpha even when opaque: 128
    // becomes 80 and 16 becomes 10.
    EXPECT_EQ(ColorUtils::ColorToHex({0, 128, 255, 16}), "0080FF10");
    EXPECT_EQ(ColorUtils::ColorToHex({255, 0, 0, 255}), "FF0000FF");
    // Each byte is divided by 255. The comparison is exact, so the expected values use the same
    // division.
    EXPECT_EQ(ColorUtils::HexToColor("0080FF10"), (Color{0, 128 / 255.0f, 1, 16 / 255.0f}));
    EXPECT_EQ(ColorUtils::HexToColor("0080ff"), (Color{0, 128 / 255.0f, 1, 1}));
    EXPECT_EQ(ColorUtils::HexToColor("0080FF1"), (Color{0, 128 / 255.0f, 1, 1}))
        << "alpha only with exactly 8";
    // A leading "#" is an error here, unlike in ImageUtility.
    for (const char* bad : {"#FF0000", "FF00", "", "12345Z"}) {
        EXPECT_EQ(ColorUtils::HexToColor(bad), Color::Magenta()) << '"' << bad << '"';
    }
}

// A tinted drawing, as an image or sprite renderer would be.
class Tint : public Engine::Component, public Engine::IColoredGraphic {
public:
    Color color = Color::White();
    // Records the call, as a tint has no material of its own to clear.
    bool materialCleared = false;
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    void ClearMaterial() override { materialCleared = true; }
};

TEST(ColorTest, ImageUtilityAndSpriteAlphaWorkOnTheirGraphic) {
    Engine::SceneManager::Instance().Reset();
    Engine::SceneObject* o = Engine::SceneObject::Create("Image");
    Tint& tint = o->AddComponent<Tint>();
    ImageUtility& utility = o->AddComponent<ImageUtility>();
    // Wired by hand here; the layout test below has the reference filled in from a name.
    utility.image = &tint;
    utility.SetColor("#FF000080");
    EXPECT_EQ(tint.color, (Color{1, 0, 0, 128 / 255.0f}));
    utility.ClearMaterial();
    EXPECT_TRUE(tint.materialCleared);

    tint.color = {0.2f, 0.4f, 0.6f, 1};
    SpriteExtensions::SetAlpha(tint, 0);
    // Only alpha changes; red, green and blue keep the values set just above.
    EXPECT_EQ(tint.color, (Color{0.2f, 0.4f, 0.6f, 0}));

    utility.image = nullptr;
    utility.SetColor("00FF00"); // no image: a warning, nothing else
    Engine::SceneManager::Instance().Reset();
}

TEST(ColorTest, ScreenComponentsAreMadeFromLayouts) {
    Engine::SceneManager::Instance().Reset();
    // The component types must be registered before the layout is read, because it refers to them
    // by name.
    for (void (*registerType)() : {&SafeArea::RegisterType, &ImageUtility::RegisterType,
                                   &ObjectViewController::RegisterType}) {
        registerType();
    }
    Engine::ComponentRegistry::Instance().Register<Tint>("Tint");
    // The image field holds only the name "Icon". It has to end up as the Tint on that child,
    // although the child comes later in the text than the component that needs it.
    const Engine::Json layout = Engine::Json::parse(R"({"name": "Badge",
        "components": [{"type": "ImageUtility", "fields": {"image": "Icon"}}, {"type": "ObjectViewController"}],
        "children": [{"name": "Icon", "components": [{"type": "Tint"}]}]})");
    Engine::SceneObject* badge = Engine::SceneTemplates::InstantiateTree(layout);
    auto* utility = badge->GetComponent<ImageUtility>();
    ASSERT_NE(utility, nullptr);
    utility->SetColor("00FF00");
    // Read from the child rather than from the utility, which proves that the reference was
    // connected.
    EXPECT_EQ(badge->Find("Icon")->GetComponent<Tint>()->color, (Color{0, 1, 0, 1}));
    EXPECT_NE(badge->GetComponent<ObjectViewController>(), nullptr);
    // The layout does not use SafeArea, so only its registration is checked.
    EXPECT_NE(Engine::ComponentRegistry::Instance().Find("SafeArea"), nullptr);
    Engine::SceneManager::Instance().Reset();
}

TEST(ObjectViewControllerTest, ShowAndReturnSwitchItsObject) {
    Engine::SceneManager::Instance().Reset();
    Engine::SceneObject* o = Engine::SceneObject::Create("View");
    // Held as the interface, so the calls below go through IObjectView as a caller's would.
    IObjectView& view = o->AddComponent<ObjectViewController>();
    view.Return();
    EXPECT_FALSE(o->IsActiveSelf());
    view.Show();
    EXPECT_TRUE(o->IsActiveSelf());
    Engine::SceneManager::Instance().Reset();
}

} // namespace

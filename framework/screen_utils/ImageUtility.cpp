/*
 * Applies colour and material changes to the referenced image through its graphic interface. Both
 * operations look the image up anew and only warn when it is unusable; text that cannot be parsed
 * still sets a colour, magenta.
 */
#include "framework/screen_utils/ImageUtility.h"

#include <string>

#include "engine/display/IColoredGraphic.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "framework/screen_utils/ColorUtils.h"

namespace Tolv::Framework::Utils {

namespace {

constexpr Engine::Color32 MAGENTA{255, 0, 255, 255};

Engine::IColoredGraphic* Graphic(const Engine::Handle<Engine::Component>& image) {
    // The cast gives null both for an unset image and for a component that lacks the interface, so
    // one test covers both.
    auto* graphic = dynamic_cast<Engine::IColoredGraphic*>(image.Get());
    if (graphic == nullptr) {
        Dbg::LogWarning("ImageUtility has no image to colour");
    }
    return graphic;
}

} // namespace

Engine::Color32 ImageUtility::HexToColor(std::string_view hex) {
    // The length is tested before "#" is removed.
    if (hex.size() < 6) {
        return MAGENTA;
    }
    // "#FF0000" leaves six digits and is red; "#12345" passes the length test but leaves five, so
    // it ends in the warning below.
    std::string digits;
    for (char c : hex) {
        if (c != '#') {
            digits += c;
        }
    }
    if (const auto color = ColorUtils::ParseHex(digits)) {
        return *color;
    }
    Dbg::LogWarning("Not a hexadecimal colour: \"" + std::string(hex) + "\"");
    return MAGENTA;
}

void ImageUtility::SetColor(std::string_view hex) {
    if (Engine::IColoredGraphic* graphic = Graphic(image)) {
        graphic->SetColor(HexToColor(hex).ToColor());
    }
}

void ImageUtility::ClearMaterial() {
    if (Engine::IColoredGraphic* graphic = Graphic(image)) {
        graphic->ClearMaterial();
    }
}

void ImageUtility::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<ImageUtility>("ImageUtility")
        .Reference("image", &ImageUtility::image);
}

namespace {
// The comma expression runs the registration during static initialisation and yields true for the
// constant.
const bool registered = (ImageUtility::RegisterType(), true);
} // namespace

} // namespace Tolv::Framework::Utils

#pragma once
// Sets the colour of a UI image from a hexadecimal text and clears its material; layouts bind
// these operations to events.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Tolv::Framework::Utils {

class ImageUtility : public Engine::Component {
public:
    /// The image worked on: a component that implements Engine::IColoredGraphic.
    Engine::Handle<Engine::Component> image;

    /// The image's colour becomes HexToColor(hex), each byte divided by 255.
    void SetColor(std::string_view hex);
    void ClearMaterial();

    /// Opaque magenta for a text under 6 characters. Otherwise every "#" is removed; red, green
    /// and blue are the bytes at characters 0-5 and alpha the one at 6-7 when exactly 8 remain
    /// (else 255); either letter case. What is too short or not hexadecimal after removing "#"
    /// gives magenta too.
    static Engine::Color32 HexToColor(std::string_view hex);

    /// Registers the component type for object trees ("ImageUtility", reference "image"). It also
    /// registers itself when this file is linked; a program that only places it in layouts calls
    /// this at start-up.
    static void RegisterType();
};

} // namespace Tolv::Framework::Utils

// Sprite-atlas tables: any text read as the table of a small picture without a crash; every
// sprite kept has a size and lies inside the picture.

#include <cstdint>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Engine::Image picture(64, 32);
    const auto atlas = Engine::SpriteAtlas::FromImage("Fuzz", picture,
                                                      std::string(Tolv::Fuzz::AsText(data, size)));
    if (!atlas) {
        return 0;
    }
    for (const std::string& name : atlas->SpriteNames()) {
        const auto sprite = atlas->GetSprite(name);
        Tolv::Fuzz::Require(sprite != nullptr, "every listed sprite is found");
        const auto& r = sprite->rect;
        Tolv::Fuzz::Require(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 &&
                                r.x + r.width <= picture.Width() &&
                                r.y + r.height <= picture.Height(),
                            "a kept sprite lies inside its picture", name);
        Tolv::Fuzz::Require(sprite->pixelsPerUnit > 0, "a kept sprite has a scale", name);
    }
    return 0;
}

#pragma once
// Registers the drawing components by type name, so templates and scenes read from data can hold
// them: "Camera", "SpriteRenderer" (its "sprite" written "Atlas#Sprite"), "SortingGroup",
// "WorldText", "TrailRenderer" and "ParticleSystem". Call once at start-up (a static library drops self-registration nobody uses).

namespace Engine {

class RenderComponents {
public:
    static void Register();
};

} // namespace Engine

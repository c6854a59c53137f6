#pragma once
// A developer's tool for trying out flights in a scene: holding F and pressing the primary
// pointer button flies `amount` objects of the template `assetPath` to the target `targetId`
// from the pointer (each nudged by up to 0.001 of the screen); holding T and pressing it floats
// the text "Test" there. The shipped scenes hold none; a developer adds one to a scene.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class FlyingObjectTest : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr float NUDGE = 0.001f;
        static constexpr const char* TEXT = "Test";
        static constexpr const char* TEXT_ASSET_PATH = "Prefabs/UI/FlyingObjects/DefaultFlyingText";
    };

    std::string assetPath;
    std::string targetId;
    int amount = 1;

    static void RegisterType();

protected:
    void OnUpdate() override;

private:
    /// The pointer's viewport point through the UI camera module's camera; false without one.
    static bool PointerViewportPoint(Engine::Vector3& viewport);
};

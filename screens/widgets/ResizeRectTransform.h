#pragma once
// Sets one side of its own rect from an event of the layout (a slider's value, an animation).

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

class ResizeRectTransform final : public Engine::Component {
public:
    void ResizeX(float newSize);
    void ResizeY(float newSize);

    static void RegisterType();

private:
    Engine::RectTransform* Rect();

    Engine::RectTransform* t = nullptr;
};

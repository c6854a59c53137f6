#pragma once
// Finds the graphics of one canvas under a screen point. Each enabled raycaster joins the event
// system's list, so canvases may gain and lose raycasters while the game runs. The graphics of a
// nested canvas that has a raycaster of its own are that raycaster's.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace Engine::Ui {

class Canvas;

class GraphicRaycaster : public Component {
public:
    Canvas* GetCanvas() const;
    const Camera* EventCamera() const;
    /// Appends the hits at `screenPoint`, unsorted.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    /// The enabled raycasters, in the order they were enabled.
    static const std::vector<GraphicRaycaster*>& All();

    static void RegisterType();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Collect(SceneObject& object, Vector2 screenPoint, const Camera* camera, int layer,
                 int order, int& depth, std::vector<RaycastResult>& results, bool top) const;
};

} // namespace Engine::Ui

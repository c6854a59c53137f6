#pragma once
// A panel: a screen that stays beside others (a bar, a list). Panels keep their sibling order
// when a layer moves them.

#include "engine/scene/SceneObject.h"
#include "ui_framework/frames/UIFrame.h"
#include "ui_framework/frames/UIProperties.h"

namespace Tolv::UISystem {

template <class T = UIPanelProperties>
class UIPanel : public UIFrame<T>, public IUIPanel {
public:
    void SetParent(Engine::SceneObject* parent, int /*index*/ = -1) override {
        Engine::SceneObject& self = this->GetSceneObject();
        if (self.Parent() != parent) {
            self.SetParent(parent, true);
        }
    }
};

} // namespace Tolv::UISystem

#pragma once
// Sizes its own rect transform on each axis to what the object's layout elements ask for (its
// text, its layout group): their minimum or preferred size, or leaves the axis alone. A list's
// content grows with its rows, a label with its text.

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::Ui {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode {
        Unconstrained,
        MinSize,
        PreferredSize,
    };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetDirty();
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    static void RegisterType();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void Fit(int axis);
    int lastModes = -1;
};

} // namespace Engine::Ui

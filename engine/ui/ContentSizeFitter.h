#pragma once
// Sizes its own rect transform on each axis to what the object's layout elements ask for (its
// text, its layout group): their minimum or preferred size, or leaves the axis alone. A list's
// content grows with its rows, a label with its text.

#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::Ui {

class ContentSizeFitter : public LayoutComponent, public ILayoutController {
public:
    enum class FitMode {
        Unconstrained,
        MinSize,
        PreferredSize,
    };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    static void RegisterType();

protected:
    std::size_t Signature() const override {
        return static_cast<std::size_t>(horizontalFit) * 3 + static_cast<std::size_t>(verticalFit);
    }

private:
    void Fit(int axis);
};

} // namespace Engine::Ui

#pragma once
// Binders that show a fraction: current over maximum as numbers, or a bound fraction as it is,
// in an image fill (plain or sliced) or a slider. A maximum of 0 shows 0.

#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui_framework/binding/BindingProperty.h"
#include "ui_framework/binding/UIBinderBase.h"

namespace Tolv::UISystem::Binding {

/// Current over maximum, refreshed on either name.
class UIRatioBinderBase : public UIBinderBase {
public:
    BindingProperty currentBindingProperty;
    BindingProperty maxBindingProperty;

    /// current / max in double, as a float; 0 when max is 0.
    float Ratio();

protected:
    void Bind() override;
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
    virtual void FetchElement() = 0;
    virtual void Apply(float fraction) = 0;
};

/// A bound fraction (a float or a double); any other value leaves the element as it is.
class UINormalizedBinderBase : public UIBinderBase {
public:
    BindingProperty normalizedBindingProperty;

protected:
    void Bind() override;
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
    virtual void FetchElement() = 0;
    virtual void Apply(float fraction) = 0;

private:
    void Refresh();
};

template <class Base>
class ImageFill : public Base {
public:
    Engine::Handle<Engine::Ui::Image> image;

protected:
    void FetchElement() override { image = this->template GetComponent<Engine::Ui::Image>(); }
    void Apply(float fraction) override {
        if (Engine::Ui::Image* target = image.Get()) {
            target->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
        }
    }
};

class UIImageFillBinder : public ImageFill<UIRatioBinderBase> {};
class UIImageNormalizedFillBinder : public ImageFill<UINormalizedBinderBase> {};
/// The sliced images of this toolkit fill along their length through the same fill amount.
class UISlicedFillBinder : public ImageFill<UIRatioBinderBase> {};
class UISlicedNormalizedFillBinder : public ImageFill<UINormalizedBinderBase> {};

class UISliderBinder : public UIRatioBinderBase {
public:
    Engine::Handle<Engine::Ui::Slider> slider;

protected:
    void FetchElement() override { slider = GetComponent<Engine::Ui::Slider>(); }
    void Apply(float fraction) override {
        if (Engine::Ui::Slider* target = slider.Get()) {
            target->SetValue(fraction);
        }
    }
};

} // namespace Tolv::UISystem::Binding

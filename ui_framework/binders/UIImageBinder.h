#pragma once
// Binders of an image's sprite (none when the value is not a sprite) and colour (opaque white
// when the value is not a colour).

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "ui_framework/binding/BindingProperty.h"
#include "ui_framework/binding/UIBinderBase.h"

namespace Tolv::UISystem::Binding {

class UIImageBinderBase : public UIBinderBase {
public:
    BindingProperty spriteBindingProperty;
    Engine::Handle<Engine::Ui::Image> image;

protected:
    void Bind() override;
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
    virtual void Apply(const BoundValue& value, Engine::Ui::Image& target) = 0;

private:
    void Refresh();
};

class UIImageSpriteBinder : public UIImageBinderBase {
protected:
    void Apply(const BoundValue& value, Engine::Ui::Image& target) override;
};

class UIImageColorBinder : public UIImageBinderBase {
protected:
    void Apply(const BoundValue& value, Engine::Ui::Image& target) override;
};

} // namespace Tolv::UISystem::Binding

#pragma once
// The properties an animation curve can drive, by name. Built in:
//   "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z" (degrees),
//   "anchoredPosition.x|y" (the rect transform), "color.a" (the alpha of the first component
//   drawn with a tint, IColoredGraphic), "active" (the object's own active flag: on above 0.5).
// Other modules add theirs (the UI toolkit's "canvasGroup.alpha") with Register.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class SceneObject;

class AnimatedProperties {
public:
    /// Writes a sampled value to one property of an object; an object that lacks what the
    /// property needs is left alone.
    using Setter = std::function<void(SceneObject&, float)>;

    static AnimatedProperties& Instance();

    /// Adds or replaces a property.
    void Register(const std::string& name, Setter setter);
    /// The setter of a property, or null for an unknown name.
    const Setter* Find(std::string_view name) const;

private:
    AnimatedProperties();

    std::unordered_map<std::string, Setter> setters;
};

} // namespace Engine

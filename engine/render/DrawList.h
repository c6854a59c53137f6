#pragma once
// The drawing order of one camera: the live drawables of the loaded scenes on the camera's render
// layers, sorted by sorting layer, then order, then hierarchy order, with each sorting group's
// subtree kept together as one item at the group's place.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Drawable;
class SceneObject;

class DrawList {
public:
    /// Collects and sorts the drawables the mask lets through.
    void Build(std::uint32_t cullingMask);
    /// The drawables in drawing order.
    const std::vector<Drawable*>& Ordered() const { return ordered; }

private:
    struct Item {
        int rank = 0;
        int order = 0;
        std::size_t sequence = 0;
        Drawable* drawable = nullptr; // null for a group
        std::vector<Item> children;
    };
    Item MakeItem(const std::string& layer, int order, Drawable* drawable);
    void Collect(SceneObject& object, std::vector<Item>& into, std::uint32_t mask);
    void Flatten(std::vector<Item>& items);

    std::vector<Item> roots;
    std::vector<Drawable*> ordered;
    std::size_t nextSequence = 0;
};

} // namespace Engine

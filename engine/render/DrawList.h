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
    // One drawable, or one sorting group standing for the items of its subtree. Items are small
    // and plain, and the lists of items are kept between builds (emptied, not let go), so a build
    // allocates nothing once the scene has been seen.
    struct Item {
        std::uint64_t key = 0; // the sorting layer's rank, then the order
        std::size_t sequence = 0;
        Drawable* drawable = nullptr; // null for a group
        std::size_t group = 0;        // a group's list of items
    };
    static std::uint64_t SortKey(int rank, int order);
    Item MakeItem(const std::string& layer, int order, Drawable* drawable, std::size_t group);
    std::size_t NewGroup();
    void Collect(SceneObject& object, std::size_t into, std::uint32_t mask);
    void Flatten(std::size_t group);

    // groups[0] holds the scenes' top items; the first groupCount lists are this build's.
    std::vector<std::vector<Item>> groups;
    std::size_t groupCount = 0;
    std::vector<Drawable*> ordered;
    std::size_t nextSequence = 0;
};

} // namespace Engine

/*
 * Turns the scene trees into one flat drawing order. Build walks the root objects depth first, and
 * Collect files each drawable under the list of its nearest sorting group, with the group itself
 * as an item in the list above. Flatten then sorts each list and replaces group items by their
 * sorted contents. Lists are referred to by index, because adding one can move the others in
 * memory.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Drawable.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void DrawList::Build(std::uint32_t mask) {
    groupCount = 0;
    ordered.clear();
    nextSequence = 0;
    const std::size_t top = NewGroup();
    SceneManager& scenes = SceneManager::Instance();
    std::vector<Scene*> all = scenes.LoadedScenes();
    // The persistent scene is walked last, so its items follow those of the loaded scenes when
    // layer and order are equal.
    all.push_back(&scenes.PersistentScene());
    for (Scene* scene : all) {
        for (SceneObject* root : scene->RootObjects()) {
            Collect(*root, top, mask);
        }
    }
    Flatten(top);
}

std::uint64_t DrawList::SortKey(int rank, int order) {
    // Both as unsigned numbers in the same order as the signed ones, rank above order.
    const auto flip = [](int v) { return static_cast<std::uint32_t>(v) ^ 0x80000000u; };
    // Flipping the top bit maps -1 to 0x7FFFFFFF and 0 to 0x80000000, so negative values still
    // sort first when compared as unsigned.
    return (static_cast<std::uint64_t>(flip(rank)) << 32) | flip(order);
}

DrawList::Item DrawList::MakeItem(const std::string& layer, int order, Drawable* drawable,
                                  std::size_t group) {
    Item item;
    item.key = SortKey(SortingLayers::Rank(layer), order);
    item.sequence = nextSequence++;
    item.drawable = drawable;
    item.group = group;
    return item;
}

std::size_t DrawList::NewGroup() {
    if (groupCount == groups.size()) {
        groups.emplace_back();
    }
    groups[groupCount].clear();
    return groupCount++;
}

void DrawList::Collect(SceneObject& object, std::size_t into, std::uint32_t mask) {
    // Leaving here drops the whole subtree, not just this object.
    if (!object.IsAlive() || !object.IsActiveInHierarchy()) {
        return;
    }
    std::size_t target = into;
    // The components are told apart by the scene's cast, which remembers each type's answer.
    SortingGroup* group = nullptr;
    object.ForEachComponent<SortingGroup>([&group](SortingGroup& g) {
        if (group == nullptr && g.IsLive()) {
            group = &g;
        }
    });
    if (group != nullptr) {
        // The object's own drawables go into the new list too, along with its children's.
        target = NewGroup();
        groups[into].push_back(
            MakeItem(group->sortingLayerName, group->sortingOrder, nullptr, target));
    }
    // The mask applies to this object's drawables only; its children are visited either way and
    // tested by their own layer.
    if (RenderLayers::InMask(mask, object.Layer())) {
        object.ForEachComponent<Drawable>([&](Drawable& drawable) {
            if (drawable.IsLive() && !drawable.DrawnByHost()) {
                groups[target].push_back(
                    MakeItem(drawable.sortingLayerName, drawable.sortingOrder, &drawable, 0));
            }
        });
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(*object.Child(i), target, mask);
    }
}

void DrawList::Flatten(std::size_t group) {
    std::vector<Item>& items = groups[group];
    // Sequence numbers are unique within a build, so ties are settled without a stable sort.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
    });
    for (const Item& item : items) {
        if (item.drawable != nullptr) {
            ordered.push_back(item.drawable);
        } else {
            Flatten(item.group);
        }
    }
}

} // namespace Engine

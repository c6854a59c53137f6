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
    roots.clear();
    ordered.clear();
    nextSequence = 0;
    SceneManager& scenes = SceneManager::Instance();
    std::vector<Scene*> all = scenes.LoadedScenes();
    all.push_back(&scenes.PersistentScene());
    for (Scene* scene : all) {
        for (SceneObject* root : scene->RootObjects()) {
            Collect(*root, roots, mask);
        }
    }
    Flatten(roots);
}

DrawList::Item DrawList::MakeItem(const std::string& layer, int order, Drawable* drawable) {
    Item item;
    item.rank = SortingLayers::Rank(layer);
    item.order = order;
    item.sequence = nextSequence++;
    item.drawable = drawable;
    return item;
}

void DrawList::Collect(SceneObject& object, std::vector<Item>& into, std::uint32_t mask) {
    if (!object.IsAlive() || !object.IsActiveInHierarchy()) {
        return;
    }
    std::vector<Item>* target = &into;
    const std::vector<Component*> components = object.AllComponents();
    for (Component* component : components) {
        auto* group = dynamic_cast<SortingGroup*>(component);
        if (group != nullptr && group->IsLive()) {
            into.push_back(MakeItem(group->sortingLayerName, group->sortingOrder, nullptr));
            target = &into.back().children;
            break;
        }
    }
    if (RenderLayers::InMask(mask, object.Layer())) {
        for (Component* component : components) {
            auto* drawable = dynamic_cast<Drawable*>(component);
            if (drawable != nullptr && drawable->IsLive() && !drawable->DrawnByHost()) {
                target->push_back(
                    MakeItem(drawable->sortingLayerName, drawable->sortingOrder, drawable));
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(*object.Child(i), *target, mask);
    }
}

void DrawList::Flatten(std::vector<Item>& items) {
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.sequence < b.sequence;
    });
    for (Item& item : items) {
        if (item.drawable != nullptr) {
            ordered.push_back(item.drawable);
        } else {
            Flatten(item.children);
        }
    }
}

} // namespace Engine

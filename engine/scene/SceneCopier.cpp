#include "engine/scene/SceneCopier.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

constexpr std::uint32_t NOT_INSIDE = UINT32_MAX;
// Up to this many parts a reference's target is looked for by a scan; beyond, through a list
// sorted by original.
constexpr std::size_t SCANNED_PARTS = 16;

// Where the references of the last templates copied pointed inside them: for each reference
// slot of a copy, in the order the copy meets them, the place in the copy's list of parts of
// the part it pointed at. A copy of the same template tries that place first and checks that it
// holds the reference's target, so that a template changed since (or another tree made at its
// address) only costs the search it would have made anyway.
struct TargetGuesses {
    const SceneObject* original = nullptr;
    std::vector<std::uint32_t> places;
};

TargetGuesses& GuessesFor(const SceneObject& original) {
    static thread_local std::array<TargetGuesses, 8> known;
    static thread_local std::size_t replace = 0;
    for (TargetGuesses& entry : known) {
        if (entry.original == &original) {
            return entry;
        }
    }
    TargetGuesses& entry = known[replace];
    replace = (replace + 1) % known.size();
    entry.original = &original;
    entry.places.clear();
    return entry;
}

} // namespace

struct SceneCopier::State {
    // Each original part with its copy, in the order they were copied (an object, then its
    // components, then its children's trees).
    std::vector<std::pair<const Object*, Object*>> map;
    std::vector<std::pair<const ComponentRegistry::TypeInfo*, Component*>> copied;
    // Places in `map` ordered by original, made when a tree too large to scan needs a search.
    std::vector<std::uint32_t> byOriginal;
    Scene* scene = nullptr;

    void Clear(Scene* target) {
        map.clear();
        copied.clear();
        byOriginal.clear();
        scene = target;
    }

    // The place in `map` of `original`'s copy, or NOT_INSIDE; `guess` is tried first.
    std::uint32_t PlaceOf(const Object* original, std::uint32_t guess) {
        if (guess < map.size() && map[guess].first == original) {
            return guess;
        }
        if (map.size() <= SCANNED_PARTS) {
            for (std::size_t i = 0; i < map.size(); ++i) {
                if (map[i].first == original) {
                    return static_cast<std::uint32_t>(i);
                }
            }
            return NOT_INSIDE;
        }
        if (byOriginal.empty()) {
            byOriginal.resize(map.size());
            for (std::size_t i = 0; i < map.size(); ++i) {
                byOriginal[i] = static_cast<std::uint32_t>(i);
            }
            std::sort(
                byOriginal.begin(), byOriginal.end(),
                [this](std::uint32_t a, std::uint32_t b) { return map[a].first < map[b].first; });
        }
        auto it = std::lower_bound(
            byOriginal.begin(), byOriginal.end(), original,
            [this](std::uint32_t place, const Object* key) { return map[place].first < key; });
        return it != byOriginal.end() && map[*it].first == original ? *it : NOT_INSIDE;
    }
};

std::unique_ptr<SceneObject> SceneCopier::CopyTree(const SceneObject& original, bool parentActive,
                                                   State& state) {
    std::unique_ptr<SceneObject> copy(new SceneObject(original.name));
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    copy->activeInHierarchy = original.activeSelf && parentActive;
    copy->scene = state.scene;
    if (const RectTransform* rect = original.GetRectTransform()) {
        copy->AddRectTransform().CopyFrom(*rect);
    }
    copy->GetTransform().CopyLocalFrom(original.GetTransform());
    state.map.emplace_back(&original, copy.get());

    copy->components.reserve(original.components.size());
    for (const auto& owned : original.components) {
        Component* component = owned.get();
        if (!component->IsAlive()) {
            continue;
        }
        const ComponentRegistry::TypeInfo* info =
            ComponentRegistry::Instance().Find(typeid(*component));
        std::unique_ptr<Component> clone;
        if (component->cloner != nullptr) {
            clone = component->cloner(*component);
        } else if (info != nullptr && info->clone) {
            clone = info->clone(*component);
        }
        if (!clone) {
            EngineLog::LogWarning("A component of '" + original.Name() +
                                  "' is not copied: its type is not copyable");
            continue;
        }
        // Attached without a look at its life: nothing of a copy runs while it is being made
        // (it is neither created nor live, and a component of no object starts no routine).
        Component* added = clone.get();
        added->cloner = component->cloner;
        added->enabled = component->enabled;
        added->owner = copy.get();
        copy->components.push_back(std::move(clone));
        state.map.emplace_back(component, added);
        if (info != nullptr && !info->references.empty()) {
            state.copied.emplace_back(info, added);
        }
    }
    for (const auto& owned : original.children) {
        const SceneObject* child = owned.get();
        if (!child->IsAlive()) {
            continue;
        }
        std::unique_ptr<SceneObject> childCopy = CopyTree(*child, copy->activeInHierarchy, state);
        childCopy->parent = copy.get();
        copy->children.PushBack(std::move(childCopy));
    }
    return copy;
}

std::unique_ptr<SceneObject> SceneCopier::Make(const SceneObject& original, Scene* scene) {
    // The outermost copy reuses the lists of the one before; a copy made while another is under
    // way (by a component's copy constructor) has lists of its own.
    static thread_local State spare;
    static thread_local int depth = 0;
    State own;
    State& state = depth == 0 ? spare : own;
    struct Depth {
        int& value;
        explicit Depth(int& counter) : value(counter) { ++value; }
        ~Depth() { --value; }
    } nested(depth);
    state.Clear(scene);
    std::unique_ptr<SceneObject> copy = CopyTree(original, true, state);
    if (state.copied.empty()) {
        return copy;
    }
    TargetGuesses& guesses = GuessesFor(original);
    std::size_t slot = 0;
    for (auto& [info, component] : state.copied) {
        for (const auto& ref : info->references) {
            const std::size_t count = ref.count(*component);
            for (std::size_t i = 0; i < count; ++i, ++slot) {
                if (slot == guesses.places.size()) {
                    guesses.places.push_back(NOT_INSIDE);
                }
                const Object* target = ref.get(*component, i);
                if (target == nullptr) {
                    continue;
                }
                const std::uint32_t place = state.PlaceOf(target, guesses.places[slot]);
                guesses.places[slot] = place;
                if (place != NOT_INSIDE) {
                    ref.set(*component, i, state.map[place].second);
                }
            }
        }
    }
    return copy;
}

std::unique_ptr<SceneObject> SceneCopier::Copy(const SceneObject& original) {
    return Make(original, nullptr);
}

std::unique_ptr<SceneObject> SceneCopier::CopyForScene(const SceneObject& original, Scene& scene) {
    return Make(original, &scene);
}

} // namespace Engine

/*
 * Answers size queries about layout elements and runs layout passes over a tree of objects.
 * Marking a rectangle climbs to its layout root and puts a handle in one static list that the
 * functions here share; a later rebuild takes that list and, for one axis after the other, gathers
 * inputs from the leaves up and then applies sizes and positions from the root down. The immediate
 * rebuild runs the same two walks without consulting the list.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <functional>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine::Ui {

namespace {

std::vector<Handle<SceneObject>>& Pending() {
    static std::vector<Handle<SceneObject>> pending;
    return pending;
}

// The cast goes sideways from Component to an unrelated interface, so one component can turn up
// for several values of I. The pointers are raw and hold only while the object keeps those
// components.
template <class I>
std::vector<I*> LiveOf(const SceneObject& object) {
    std::vector<I*> found;
    for (Component* c : object.AllComponents()) {
        if (c->IsLive()) {
            if (I* i = dynamic_cast<I*>(c)) {
                found.push_back(i);
            }
        }
    }
    return found;
}

// The value of the highest-priority element with an opinion (>= 0), else `fallback`.
template <class Read>
float ReadSize(const RectTransform& rect, float fallback, Read&& read) {
    float value = fallback;
    int best = -1000000;
    for (ILayoutElement* element : LiveOf<ILayoutElement>(rect.Owner())) {
        const float v = read(*element);
        const int priority = element->LayoutPriority();
        // A negative answer is dropped before its priority is recorded, so an element without an
        // opinion cannot hide a lower one: -1 at priority 1 and 50 at priority 0 give 50.
        if (v < 0.0f || priority < best) {
            continue;
        }
        if (priority > best) {
            value = v;
            best = priority;
        } else {
            // Equal priorities take the larger value, which makes the result independent of
            // component order.
            value = std::max(value, v);
        }
    }
    return value;
}

bool HasLiveGroup(const SceneObject& object) {
    return !LiveOf<ILayoutGroup>(object).empty();
}

// Children go first because a parent's group bases its own request on theirs. An inactive object,
// or one without a rect transform, ends the descent for its whole subtree.
void CalculateInputs(SceneObject& object, int axis) {
    if (!object.IsActiveInHierarchy() || object.GetRectTransform() == nullptr) {
        return;
    }
    for (SceneObject* child : object.Children()) {
        CalculateInputs(*child, axis);
    }
    for (ILayoutElement* element : LiveOf<ILayoutElement>(object)) {
        if (axis == 0) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

void Control(SceneObject& object, int axis) {
    if (!object.IsActiveInHierarchy() || object.GetRectTransform() == nullptr) {
        return;
    }
    // Controllers of the object's own size first, then those that place its children.
    const auto controllers = LiveOf<ILayoutController>(object);
    // Pass 0 runs the controllers that are not groups and pass 1 the groups, so a group divides a
    // size that a fitter on the same object has already settled.
    for (int pass = 0; pass < 2; ++pass) {
        for (ILayoutController* c : controllers) {
            const bool isGroup = dynamic_cast<ILayoutGroup*>(c) != nullptr;
            if (isGroup != (pass == 1)) {
                continue;
            }
            if (axis == 0) {
                c->SetLayoutHorizontal();
            } else {
                c->SetLayoutVertical();
            }
        }
    }
    for (SceneObject* child : object.Children()) {
        Control(*child, axis);
    }
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return ReadSize(rect, 0.0f, [axis](const ILayoutElement& e) {
        return axis == 0 ? e.MinWidth() : e.MinHeight();
    });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = ReadSize(rect, 0.0f, [axis](const ILayoutElement& e) {
        return axis == 0 ? e.PreferredWidth() : e.PreferredHeight();
    });
    // The preferred size is never below the minimum: preferred 40 with minimum 60 gives 60.
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return ReadSize(rect, 0.0f, [axis](const ILayoutElement& e) {
        return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight();
    });
}

bool LayoutUtility::IsIgnored(const SceneObject& object) {
    for (ILayoutIgnorer* ignorer : LiveOf<ILayoutIgnorer>(object)) {
        if (ignorer->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

void LayoutSignature::Add(float v) {
    // The multiplication makes order count, so values must be added in the same sequence each time
    // for two hashes to be comparable.
    hash = (hash ^ std::hash<float>{}(v)) * 1099511628211ull;
}

void LayoutSignature::Add(int v) {
    hash = (hash ^ std::hash<int>{}(v)) * 1099511628211ull;
}

void LayoutRebuilder::MarkLayoutForRebuild(const RectTransform& rect) {
    SceneObject* root = &rect.Owner();
    // With a label in a row group in a column group, marking the label stores the column. The
    // first parent without a live group ends the climb, even if another group sits higher up.
    for (SceneObject* p = root->Parent(); p != nullptr && p->GetRectTransform() != nullptr &&
                                          HasLiveGroup(*p) && !LayoutUtility::IsIgnored(*root);
         p = p->Parent()) {
        root = p;
    }
    auto& pending = Pending();
    const bool known =
        std::any_of(pending.begin(), pending.end(),
                    [root](const Handle<SceneObject>& h) { return h.Get() == root; });
    if (!known) {
        pending.emplace_back(root);
    }
}

void LayoutRebuilder::RebuildDirty() {
    // Rebuilding may mark again (a fitter that grows its parent); those wait for the next round.
    std::vector<Handle<SceneObject>> roots;
    // Swapping leaves the shared list empty before any rebuild runs, so a new mark cannot grow the
    // vector being iterated.
    roots.swap(Pending());
    for (const Handle<SceneObject>& h : roots) {
        if (SceneObject* root = h.Get(); root != nullptr && root->GetRectTransform() != nullptr) {
            ForceRebuildLayoutImmediate(*root->GetRectTransform());
        }
    }
}

// Starts at this rectangle, not at its layout root, and leaves pending marks alone, so a marked
// root is still rebuilt by the next RebuildDirty.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(rect.Owner(), axis);
        Control(rect.Owner(), axis);
    }
}

void LayoutRebuilder::Clear() {
    Pending().clear();
}

std::size_t LayoutRebuilder::PendingCount() {
    return Pending().size();
}

} // namespace Engine::Ui

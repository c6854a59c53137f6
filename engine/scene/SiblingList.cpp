/*
 * Keeps the owning vector in step with the siblingEntry index stored in each object. Take leaves a
 * null entry, so the other stored indices stay right, and Compact later closes the gaps and
 * rewrites them. Methods that work with positions compact first, because an entry index equals a
 * sibling position only when there are no blanks.
 */
#include "engine/scene/SiblingList.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneObject.h"

namespace Engine {

SiblingList::SiblingList() = default;
// Defined here because destroying the entries needs the complete SceneObject type.
SiblingList::~SiblingList() = default;

SceneObject* SiblingList::At(std::size_t index) const {
    Compact();
    return entries.at(index).get();
}

std::size_t SiblingList::IndexOf(const SceneObject& member) const {
    Compact();
    return member.siblingEntry;
}

void SiblingList::Insert(std::size_t index, std::unique_ptr<SceneObject> object) {
    if (index >= size()) {
        PushBack(std::move(object));
        return;
    }
    Compact();
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    Renumber(index);
}

void SiblingList::PushBack(std::unique_ptr<SceneObject> object) {
    // Counts blanks too: with 5 entries of which 2 are blank, the new object gets entry 5 although
    // its position is 3.
    object->siblingEntry = entries.size();
    entries.push_back(std::move(object));
}

std::unique_ptr<SceneObject> SiblingList::Take(SceneObject& member) {
    std::unique_ptr<SceneObject> taken = std::move(entries.at(member.siblingEntry));
    ++blanks;
    // Blanks at the end go at once (objects leaving last first move nobody); blanks among the
    // members once they are half the entries.
    while (!entries.empty() && !entries.back()) {
        entries.pop_back();
        --blanks;
    }
    // With 17 blanks, 33 entries are compacted (34 > 33) but 34 are not.
    if (blanks > 16 && blanks * 2 > entries.size()) {
        Compact();
    }
    return taken;
}

void SiblingList::Move(SceneObject& member, std::size_t index) {
    Compact();
    const std::size_t from = member.siblingEntry;
    if (from == index || index >= entries.size()) {
        return;
    }
    std::unique_ptr<SceneObject> moved = std::move(entries[from]);
    // Moving B from 1 to 3 in A B C D shifts C and D down, giving A C D B. Entries below the lower
    // index keep their numbers.
    if (from < index) {
        std::move(entries.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                  entries.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                  entries.begin() + static_cast<std::ptrdiff_t>(from));
    } else {
        std::move_backward(entries.begin() + static_cast<std::ptrdiff_t>(index),
                           entries.begin() + static_cast<std::ptrdiff_t>(from),
                           entries.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
    entries[index] = std::move(moved);
    Renumber(std::min(from, index));
}

void SiblingList::Clear() {
    entries.clear();
    blanks = 0;
}

void SiblingList::Compact() const {
    if (blanks == 0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]) {
            entries[i]->siblingEntry = kept;
            if (i != kept) {
                entries[kept] = std::move(entries[i]);
            }
            ++kept;
        }
    }
    entries.resize(kept);
    blanks = 0;
}

// Call only when there are no blanks, since each entry is dereferenced.
void SiblingList::Renumber(std::size_t from) const {
    for (std::size_t i = from; i < entries.size(); ++i) {
        entries[i]->siblingEntry = i;
    }
}

} // namespace Engine

#pragma once
// The ordered children of a scene object, or the top-level objects of a scene, owned by the list.
// Each object knows its entry, so taking one out (destroying it, moving it elsewhere) costs the
// same however many siblings it has: its entry is blanked, keeping the order of the rest, and the
// blanks are closed up once they are half of the entries (or when a position is asked for).
// Walks step over blanks and see each object once, in sibling order.

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/scene/ObjectMemory.h"

namespace Engine {

class SceneObject;

class SiblingList {
public:
    // From the scene's own memory, as the objects themselves are.
    using Entries = std::vector<std::unique_ptr<SceneObject>,
                                ObjectMemory::Allocator<std::unique_ptr<SceneObject>>>;

    template <class TEntry>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::unique_ptr<SceneObject>;
        using difference_type = std::ptrdiff_t;
        using pointer = TEntry*;
        using reference = TEntry&;

        Iterator() = default;
        Iterator(TEntry* position, TEntry* last) : at(position), stop(last) { Skip(); }
        reference operator*() const { return *at; }
        pointer operator->() const { return at; }
        Iterator& operator++() {
            ++at;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at == other.at; }

    private:
        void Skip() {
            while (at != stop && !*at) {
                ++at;
            }
        }
        TEntry* at = nullptr;
        TEntry* stop = nullptr;
    };
    using iterator = Iterator<std::unique_ptr<SceneObject>>;
    using const_iterator = Iterator<const std::unique_ptr<SceneObject>>;

    SiblingList();
    ~SiblingList();
    SiblingList(const SiblingList&) = delete;
    SiblingList& operator=(const SiblingList&) = delete;

    iterator begin() { return {entries.data(), entries.data() + entries.size()}; }
    iterator end() { return {entries.data() + entries.size(), entries.data() + entries.size()}; }
    const_iterator begin() const { return {entries.data(), entries.data() + entries.size()}; }
    const_iterator end() const {
        return {entries.data() + entries.size(), entries.data() + entries.size()};
    }

    std::size_t size() const { return entries.size() - blanks; }
    bool empty() const { return size() == 0; }
    /// The object at `index` in sibling order; throws std::out_of_range past the end.
    SceneObject* At(std::size_t index) const;
    /// The position of a member in sibling order.
    std::size_t IndexOf(const SceneObject& member) const;

    /// Adds `object` at `index` (clamped to the end), the later ones shifting.
    void Insert(std::size_t index, std::unique_ptr<SceneObject> object);
    void PushBack(std::unique_ptr<SceneObject> object);
    /// Takes a member out, keeping the order of the others.
    std::unique_ptr<SceneObject> Take(SceneObject& member);
    /// Moves a member to `index` (in range), the others between shifting.
    void Move(SceneObject& member, std::size_t index);
    void Clear();

private:
    void Compact() const;
    void Renumber(std::size_t from) const;

    // Mutable so that asking for a position can close up the blanks first.
    mutable Entries entries;
    mutable std::size_t blanks = 0;
};

} // namespace Engine

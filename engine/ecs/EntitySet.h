#pragma once
// The live set of entities a many-per-key index files under one key, in the order they were
// filed. Callers read it (and may keep the reference: the index keeps the set under its key for
// as long as the index lives) but never change it; walk a copy when the walk changes its members.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine::Ecs {

template <class TEntity, class TKey>
class EntityIndex;

template <class TEntity>
class EntitySet {
public:
    using const_iterator = typename std::vector<TEntity*>::const_iterator;

    const_iterator begin() const noexcept { return members.begin(); }
    const_iterator end() const noexcept { return members.end(); }
    std::size_t Count() const noexcept { return members.size(); }
    std::size_t size() const noexcept { return members.size(); }
    bool IsEmpty() const noexcept { return members.empty(); }
    bool empty() const noexcept { return members.empty(); }
    bool Contains(const TEntity* entity) const noexcept {
        return std::find(members.begin(), members.end(), entity) != members.end();
    }
    std::vector<TEntity*> ToVector() const { return members; }
    void CopyTo(std::vector<TEntity*>& into) const { into.assign(members.begin(), members.end()); }

private:
    template <class, class>
    friend class EntityIndex;

    void Add(TEntity* entity) {
        if (!Contains(entity)) {
            members.push_back(entity);
        }
    }
    void Remove(const TEntity* entity) {
        auto it = std::find(members.begin(), members.end(), entity);
        if (it != members.end()) {
            members.erase(it);
        }
    }
    void Clear() noexcept { members.clear(); }

    std::vector<TEntity*> members;
};

} // namespace Engine::Ecs

#pragma once
// An entity index with any number of entities per key: follows a group and keeps, per key, the
// live set of members filed under it. Asking for a key that nobody holds files an empty set under
// it and returns that set, so an entity that later gets the key shows up in the very same set.

#include "engine/ecs/EntitySet.h"
#include "engine/ecs/FlatKeyMap.h"
#include "engine/ecs/KeyedIndexBase.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace Engine::Ecs {

template <class TEntity, class TKey>
class EntityIndex : public KeyedIndexBase<TEntity, TKey> {
public:
    // `key` is a KeyFunction (one key per entity) or a KeysFunction (any number of keys).
    template <class TKeyFunction>
    EntityIndex(std::string name, Group<TEntity>& group, TKeyFunction&& key)
        : KeyedIndexBase<TEntity, TKey>(std::move(name), group, std::forward<TKeyFunction>(key)) {
        this->Start();
    }

    // The live set under the key (made empty and kept on a miss). The reference stays valid for
    // the life of the index.
    const EntitySet<TEntity>& GetEntities(const TKey& key) { return sets[key]; }
    std::size_t KeyCount() const noexcept { return sets.size(); }

protected:
    void File(const TKey& key, TEntity& entity) override { sets[key].Add(&entity); }
    void Unfile(const TKey& key, TEntity& entity) override {
        auto it = sets.find(key);
        if (it != sets.end()) {
            it->second.Remove(&entity);
        }
    }
    void ClearKeys() override {
        for (auto& entry : sets) {
            entry.second.Clear();
        }
    }

private:
    // unordered_map keeps references to its values across rehashing, which the live sets rely on.
    // Text keys are hashed as the primary index's table hashes them, a word at a time.
    std::unordered_map<TKey, EntitySet<TEntity>, detail::KeyHash<TKey>> sets;
};

} // namespace Engine::Ecs

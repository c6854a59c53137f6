#pragma once
// An entity index with any number of entities per key: follows a group and keeps, per key, the
// live set of members filed under it. Asking for a key that nobody holds files an empty set under
// it and returns that set, so an entity that later gets the key shows up in the very same set.

#include "engine/ecs/EntitySet.h"
#include "engine/ecs/FlatKeyMap.h"
#include "engine/ecs/KeyedIndexBase.h"

#include <deque>
#include <string>
#include <type_traits>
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
    const EntitySet<TEntity>& GetEntities(const TKey& key) { return SetOf(key); }
    std::size_t KeyCount() const noexcept { return setStore.size(); }

protected:
    using typename KeyedIndexBase<TEntity, TKey>::LookupKey;

    void File(const TKey& key, TEntity& entity) override { SetOf(key).Add(&entity); }
    void Unfile(const TKey& key, TEntity& entity) override {
        const std::size_t slot = FindKey(key);
        if (slot != Keys::npos) {
            setsByKey.ValueAt(slot)->Remove(&entity);
        }
    }
    void FileView(const LookupKey& key, TEntity& entity) override { SetOf(key).Add(&entity); }
    void UnfileView(const LookupKey& key, TEntity& entity) override {
        const std::size_t slot = FindKey(key);
        if (slot != Keys::npos) {
            setsByKey.ValueAt(slot)->Remove(&entity);
        }
    }
    void ClearKeys() override {
        for (EntitySet<TEntity>& set : setStore) {
            set.Clear();
        }
    }

private:
    using Keys = detail::FlatKeyMap<TKey, EntitySet<TEntity>*>;

    // Text keys are looked up by a view; the key is copied only into a new entry.
    template <class TLookup>
    std::size_t FindKey(const TLookup& key) const {
        if constexpr (std::is_same_v<TKey, std::string>) {
            return setsByKey.FindText(key);
        } else {
            return setsByKey.Find(key);
        }
    }

    template <class TLookup>
    EntitySet<TEntity>& SetOf(const TLookup& key) {
        if (const std::size_t slot = FindKey(key); slot != Keys::npos) {
            return *setsByKey.ValueAt(slot);
        }
        EntitySet<TEntity>& made = setStore.emplace_back();
        std::size_t holder = 0;
        setsByKey.Insert(TKey(key), &made, holder);
        return made;
    }

    // Keys to their sets in the table primary indices use (text keys hashed a word at a time);
    // the sets themselves sit in a deque, which keeps them in place as more are made, so the
    // references handed out stay valid. Sets are never dropped, as a kept set may be read again.
    Keys setsByKey;
    std::deque<EntitySet<TEntity>> setStore;
};

} // namespace Engine::Ecs

#pragma once
// An entity index with at most one entity per key: follows a group, files each member under the
// key(s) its key function gives, and answers which entity holds a key. Filing a second entity
// under a key that is held throws. The table allocates only when it grows, so re-keying on a
// replace allocates nothing.
//
// A std::string_view key holds no copy of its text: the key function returns a view of the key
// field of the component it is handed, and the table keeps that view. This is sound because the
// group hands over the component it is about to drop before dropping it: a removed component (or
// the previous one of a replace, or the one of a destroyed entity) is unfiled while its text is
// still intact, and a replacing one is filed from its own text. A key field changed in place,
// without a replace, is not followed (as with any key type); when the entity then leaves the
// index, its entry is found by the entity instead of the key, so no view outlives the entity.

#include "engine/ecs/EcsException.h"
#include "engine/ecs/FlatKeyMap.h"
#include "engine/ecs/KeyedIndexBase.h"

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Ecs {

namespace detail {
template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<const TKey&, std::string_view>) {
        return "'" + std::string(std::string_view(key)) + "'";
    } else if constexpr (requires(std::ostream& out) { out << key; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return "(key)";
    }
}
} // namespace detail

template <class TEntity, class TKey, class THash = detail::KeyHash<TKey>>
class PrimaryEntityIndex : public KeyedIndexBase<TEntity, TKey> {
public:
    // `key` is a KeyFunction (one key per entity) or a KeysFunction (any number of keys).
    template <class TKeyFunction>
    PrimaryEntityIndex(std::string name, Group<TEntity>& group, TKeyFunction&& key)
        : KeyedIndexBase<TEntity, TKey>(std::move(name), group, std::forward<TKeyFunction>(key)) {
        if constexpr (std::is_same_v<TKey, std::string_view> &&
                      std::is_invocable_v<TKeyFunction&, TEntity&, IComponent*>) {
            // A function returning its own string would leave the view dangling at once.
            static_assert(
                !std::is_same_v<std::invoke_result_t<TKeyFunction&, TEntity&, IComponent*>,
                                std::string>,
                "a text-view key function must return a view of the component's text");
        }
        this->Start();
    }

    // The entity filed under the key, or null.
    TEntity* GetEntity(const TKey& key) const {
        const std::size_t slot = entities.Find(key);
        return slot != Map::npos ? entities.ValueAt(slot) : nullptr;
    }
    bool HasEntity(const TKey& key) const { return entities.Find(key) != Map::npos; }
    std::size_t Count() const noexcept { return entities.Count(); }

protected:
    void File(const TKey& key, TEntity& entity) override { FileKey(TKey(key), entity); }
    void FileTaken(TKey&& key, TEntity& entity) override { FileKey(std::move(key), entity); }

    void Unfile(const TKey& key, TEntity& entity) override {
        std::size_t slot = entities.Find(key);
        if (slot == Map::npos || entities.ValueAt(slot) != &entity) {
            // Not filed under the key its component gives now: either never filed there (a
            // refused duplicate) or its key field was changed in place. The entity's own entry,
            // if any, goes all the same, so the index never answers with an entity (or keeps a
            // view of text) that has left.
            slot = entities.FindValue(&entity);
        }
        if (slot != Map::npos) {
            entities.EraseAt(slot);
        }
    }

    void KeepKey(const TKey& key, TEntity& entity) override {
        if constexpr (std::is_same_v<TKey, std::string_view>) {
            const std::size_t slot = entities.Find(key);
            if (slot != Map::npos && entities.ValueAt(slot) == &entity) {
                entities.SetKeyAt(slot, key);
            }
        }
    }

    void ClearKeys() override { entities.Clear(); }
    void ReserveKeys(std::size_t more) override { entities.Reserve(entities.Count() + more); }

private:
    using Map = detail::FlatKeyMap<TKey, TEntity*, THash>;

    void FileKey(TKey&& key, TEntity& entity) {
        std::size_t holder = 0;
        if (entities.Insert(std::move(key), &entity, holder) ||
            entities.ValueAt(holder) == &entity) {
            return; // filed, or the same entity listing one key twice
        }
        throw EcsException(EcsErrorKind::IndexKeyTaken,
                           "Entity index '" + this->name() + "' already files " +
                               entities.ValueAt(holder)->ToString() + " under key " +
                               detail::KeyText(entities.KeyAt(holder)) + "; cannot file " +
                               entity.ToString() + " there too.",
                           "A primary index holds one entity per key: keep the keys distinct, or "
                           "use a many-per-key EntityIndex.");
    }

    Map entities;
};

} // namespace Engine::Ecs

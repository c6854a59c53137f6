#pragma once
// An entity index with at most one entity per key: follows a group, files each member under the
// key(s) its key function gives, and answers which entity holds a key. Filing a second entity
// under a key that is held throws. The table allocates only when it grows, so re-keying on a
// replace allocates nothing.

#include "engine/ecs/EcsException.h"
#include "engine/ecs/FlatKeyMap.h"
#include "engine/ecs/KeyedIndexBase.h"

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Ecs {

namespace detail {
template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<const TKey&, std::string>) {
        return "'" + std::string(key) + "'";
    } else if constexpr (requires(std::ostream& out) { out << key; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return "(key)";
    }
}
} // namespace detail

template <class TEntity, class TKey, class THash = std::hash<TKey>>
class PrimaryEntityIndex : public KeyedIndexBase<TEntity, TKey> {
public:
    // `key` is a KeyFunction (one key per entity) or a KeysFunction (any number of keys).
    template <class TKeyFunction>
    PrimaryEntityIndex(std::string name, Group<TEntity>& group, TKeyFunction&& key)
        : KeyedIndexBase<TEntity, TKey>(std::move(name), group, std::forward<TKeyFunction>(key)) {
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
        const std::size_t slot = entities.Find(key);
        if (slot != Map::npos && entities.ValueAt(slot) == &entity) {
            entities.EraseAt(slot);
        }
    }

    void ClearKeys() override { entities.Clear(); }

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
                               detail::KeyText(key) + "; cannot file " + entity.ToString() +
                               " there too.",
                           "A primary index holds one entity per key: keep the keys distinct, or "
                           "use a many-per-key EntityIndex.");
    }

    Map entities;
};

} // namespace Engine::Ecs

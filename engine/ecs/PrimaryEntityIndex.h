#pragma once
// An entity index with at most one entity per key: follows a group, files each member under the
// key(s) its key function gives, and answers which entity holds a key. Filing a second entity
// under a key that is held throws. Re-filing on a replace reuses the map's nodes, so a steady
// game allocates nothing here.

#include "engine/ecs/EcsException.h"
#include "engine/ecs/KeyedIndexBase.h"

#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine::Ecs {

namespace detail {
template <class TKey>
std::string KeyText(const TKey& key)
{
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
    PrimaryEntityIndex(std::string name, Group<TEntity>& group, KeyFunction<TEntity, TKey> key)
        : KeyedIndexBase<TEntity, TKey>(std::move(name), group, std::move(key))
    {
        this->Start();
    }
    PrimaryEntityIndex(std::string name, Group<TEntity>& group, KeysFunction<TEntity, TKey> keys)
        : KeyedIndexBase<TEntity, TKey>(std::move(name), group, std::move(keys))
    {
        this->Start();
    }

    // The entity filed under the key, or null.
    TEntity* GetEntity(const TKey& key) const
    {
        auto it = entities_.find(key);
        return it != entities_.end() ? it->second : nullptr;
    }
    bool HasEntity(const TKey& key) const { return entities_.find(key) != entities_.end(); }
    std::size_t Count() const noexcept { return entities_.size(); }

protected:
    void File(const TKey& key, TEntity& entity) override
    {
        auto it = entities_.find(key);
        if (it != entities_.end()) {
            if (it->second == &entity) {
                return; // the same entity listing one key twice
            }
            throw EcsException(EcsErrorKind::IndexKeyTaken,
                               "Entity index '" + this->name() + "' already files " + it->second->ToString() + " under key " +
                                   detail::KeyText(key) + "; cannot file " + entity.ToString() + " there too.",
                               "A primary index holds one entity per key: keep the keys distinct, or use a many-per-key EntityIndex.");
        }
        if (!spare_.empty()) {
            auto node = std::move(spare_.back());
            spare_.pop_back();
            node.key() = key;
            node.mapped() = &entity;
            entities_.insert(std::move(node));
        } else {
            entities_.emplace(key, &entity);
        }
    }

    void Unfile(const TKey& key, TEntity& entity) override
    {
        auto it = entities_.find(key);
        if (it != entities_.end() && it->second == &entity) {
            spare_.push_back(entities_.extract(it));
        }
    }

    void ClearKeys() override
    {
        while (!entities_.empty()) {
            spare_.push_back(entities_.extract(entities_.begin()));
        }
    }

private:
    using Map = std::unordered_map<TKey, TEntity*, THash>;
    Map entities_;
    std::vector<typename Map::node_type> spare_;
};

} // namespace Engine::Ecs

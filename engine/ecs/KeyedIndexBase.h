#pragma once
// Shared machinery of the two entity index kinds: following a group and computing an entity's
// keys. Keys come from a key function given the entity and the component the group event hands
// over - the added component, the removed one (still intact), or on a replace first the previous
// one (to unfile) and then the new one (to refile). A key function may file an entity under
// several keys by filling a list instead of returning one key.

#include "engine/ecs/Group.h"
#include "engine/ecs/IComponent.h"
#include "engine/ecs/IEntityIndex.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Ecs {

template <class TEntity, class TKey>
using KeyFunction = std::function<TKey(TEntity& entity, IComponent* component)>;

template <class TEntity, class TKey>
using KeysFunction =
    std::function<void(TEntity& entity, IComponent* component, std::vector<TKey>& keys)>;

template <class TEntity, class TKey>
class KeyedIndexBase : public IEntityIndex, private IGroupObserver<TEntity> {
public:
    ~KeyedIndexBase() override {
        if (group_ != nullptr) {
            group_->RemoveObserver(this);
        }
    }
    KeyedIndexBase(const KeyedIndexBase&) = delete;
    KeyedIndexBase& operator=(const KeyedIndexBase&) = delete;

    const std::string& name() const noexcept override { return name_; }

    void Activate() override {
        if (active_ || group_ == nullptr) {
            return;
        }
        active_ = true;
        group_->AddObserver(this);
        // Members that joined before: their key component is the one at the matcher's first index
        // they carry (the key functions of single-component groups need nothing else).
        for (TEntity* entity : group_->Iterate()) {
            FileAll(*entity, FirstMatchedComponent(*entity));
        }
    }

    void Deactivate() override {
        if (active_ && group_ != nullptr) {
            group_->RemoveObserver(this);
        }
        active_ = false;
        ClearKeys();
    }

protected:
    KeyedIndexBase(std::string name, Group<TEntity>& group, KeyFunction<TEntity, TKey> key)
        : name_(std::move(name))
        , group_(&group)
        , key_(std::move(key)) {}
    KeyedIndexBase(std::string name, Group<TEntity>& group, KeysFunction<TEntity, TKey> keys)
        : name_(std::move(name))
        , group_(&group)
        , keys_(std::move(keys)) {}

    // Called once the derived index is fully built.
    void Start() { Activate(); }

    virtual void File(const TKey& key, TEntity& entity) = 0;
    virtual void Unfile(const TKey& key, TEntity& entity) = 0;
    virtual void ClearKeys() = 0;

private:
    IComponent* FirstMatchedComponent(TEntity& entity) const {
        for (int index : group_->matcher().Indices()) {
            if (IComponent* component = entity.FindComponent(index)) {
                return component;
            }
        }
        return nullptr;
    }

    // Files (or unfiles) the entity under every key the component gives.
    void FileAll(TEntity& entity, IComponent* component, bool file = true) {
        if (key_) {
            const TKey key = key_(entity, component);
            file ? File(key, entity) : Unfile(key, entity);
            return;
        }
        KeyBuffer keys(*this);
        keys_(entity, component, keys.list);
        for (const TKey& key : keys.list) {
            file ? File(key, entity) : Unfile(key, entity);
        }
    }

    void UnfileAll(TEntity& entity, IComponent* component) { FileAll(entity, component, false); }

    void OnEntityAdded(Group<TEntity>&, TEntity& entity, int, IComponent* component) override {
        FileAll(entity, component);
    }
    void OnEntityRemoved(Group<TEntity>&, TEntity& entity, int, IComponent* component) override {
        UnfileAll(entity, component);
    }
    void OnEntityUpdated(Group<TEntity>&, TEntity& entity, int, IComponent* previous,
                         IComponent* current) override {
        if (key_) {
            TKey oldKey = key_(entity, previous);
            TKey newKey = key_(entity, current);
            if (!(oldKey == newKey)) {
                Unfile(oldKey, entity);
                File(newKey, entity);
            }
            return;
        }
        UnfileAll(entity, previous);
        FileAll(entity, current);
    }
    void OnGroupDetached(Group<TEntity>&) override {
        group_ = nullptr;
        active_ = false;
        ClearKeys();
    }

    // Key lists are reused from call to call; a deque keeps an outer list in place should filing
    // ever nest (a key function or an index error handler that changes entities of the group).
    struct KeyBuffer {
        explicit KeyBuffer(KeyedIndexBase& index) : owner(index), list(Take(index)) {}
        ~KeyBuffer() { --owner.depth_; }
        KeyBuffer(const KeyBuffer&) = delete;
        KeyBuffer& operator=(const KeyBuffer&) = delete;
        static std::vector<TKey>& Take(KeyedIndexBase& index) {
            if (index.depth_ >= index.buffers_.size()) {
                index.buffers_.emplace_back();
            }
            std::vector<TKey>& keys = index.buffers_[index.depth_++];
            keys.clear();
            return keys;
        }
        KeyedIndexBase& owner;
        std::vector<TKey>& list;
    };

    std::string name_;
    Group<TEntity>* group_;
    KeyFunction<TEntity, TKey> key_;
    KeysFunction<TEntity, TKey> keys_;
    std::deque<std::vector<TKey>> buffers_;
    std::size_t depth_ = 0;
    bool active_ = false;
};

} // namespace Engine::Ecs

#pragma once
// Shared machinery of the two entity index kinds: following a group and computing an entity's
// keys. Keys come from a key function given the entity and the component the group event hands
// over - the added component, the removed one (still intact), or on a replace first the previous
// one (to unfile) and then the new one (to refile). A key function may file an entity under
// several keys by filling a list instead of returning one key. An index of text keys may instead
// be given a function that returns a view of the key text in the component handed over: the
// entity is then filed and unfiled by that view, and the index copies the text only when it keeps
// a key it did not hold before.

#include "engine/ecs/Group.h"
#include "engine/ecs/IComponent.h"
#include "engine/ecs/IEntityIndex.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Ecs {

template <class TEntity, class TKey>
using KeyFunction = std::function<TKey(TEntity& entity, IComponent* component)>;

template <class TEntity, class TKey>
using KeysFunction =
    std::function<void(TEntity& entity, IComponent* component, std::vector<TKey>& keys)>;

template <class TEntity>
using KeyViewFunction = std::function<std::string_view(TEntity& entity, IComponent* component)>;

namespace detail {
// What an index's keys are looked up by: text keys by a view, others by themselves.
template <class TKey>
struct LookupKeyOf {
    using type = TKey;
};
template <>
struct LookupKeyOf<std::string> {
    using type = std::string_view;
};
} // namespace detail

template <class TEntity, class TKey>
class KeyedIndexBase : public IEntityIndex, private IGroupObserver<TEntity> {
public:
    // What the index looks its keys up by (std::string_view for std::string keys).
    using LookupKey = typename detail::LookupKeyOf<TKey>::type;

    ~KeyedIndexBase() override {
        if (followed != nullptr) {
            followed->RemoveObserver(this);
        }
    }
    KeyedIndexBase(const KeyedIndexBase&) = delete;
    KeyedIndexBase& operator=(const KeyedIndexBase&) = delete;

    const std::string& name() const noexcept override { return indexName; }

    void Activate() override {
        if (active || followed == nullptr) {
            return;
        }
        active = true;
        followed->AddObserver(this);
        // Members that joined before: their key component is the one at the matcher's first index
        // they carry (the key functions of single-component groups need nothing else).
        for (TEntity* entity : followed->Iterate()) {
            FileAll(*entity, FirstMatchedComponent(*entity));
        }
    }

    void Reserve(std::size_t entities, std::span<const int> kinds) override {
        if (active && followed != nullptr && WouldJoin(followed->matcher(), kinds)) {
            ReserveKeys(entities);
        }
    }

    void Deactivate() override {
        if (active && followed != nullptr) {
            followed->RemoveObserver(this);
        }
        active = false;
        ClearKeys();
    }

protected:
    KeyedIndexBase(std::string name, Group<TEntity>& group, KeyFunction<TEntity, TKey> key)
        : indexName(std::move(name))
        , followed(&group)
        , keyOf(std::move(key)) {}
    KeyedIndexBase(std::string name, Group<TEntity>& group, KeysFunction<TEntity, TKey> keys)
        : indexName(std::move(name))
        , followed(&group)
        , keysOf(std::move(keys)) {}
    // Text keys given as views of the component's own text. Only a function that returns a
    // std::string_view itself is taken here: one returning its own string would leave the view
    // dangling, and goes to the KeyFunction form (which keeps what it returns).
    template <class TViewFunction>
        requires(!std::is_same_v<LookupKey, TKey> &&
                 std::is_invocable_v<TViewFunction&, TEntity&, IComponent*> &&
                 std::is_same_v<std::invoke_result_t<TViewFunction&, TEntity&, IComponent*>,
                                std::string_view>)
    KeyedIndexBase(std::string name, Group<TEntity>& group, TViewFunction&& key)
        : indexName(std::move(name))
        , followed(&group)
        , keyViewOf(std::forward<TViewFunction>(key)) {}

    // Called once the derived index is fully built.
    void Start() { Activate(); }

    virtual void File(const TKey& key, TEntity& entity) = 0;
    // As File, with a key the caller gives up (the one a key function returned): an index that
    // keeps its keys takes it instead of copying it.
    virtual void FileTaken(TKey&& key, TEntity& entity) { File(key, entity); }
    virtual void Unfile(const TKey& key, TEntity& entity) = 0;
    // The entity keeps its key, given now by the component that replaced the previous one: an
    // index that keeps views of the component's text takes the new view (the previous component
    // goes back to its pool, where its text is freed or reused).
    virtual void KeepKey(const TKey&, TEntity&) {}
    virtual void ClearKeys() = 0;
    // Room for the keys of `entities` more members (see Reserve).
    virtual void ReserveKeys(std::size_t entities) { (void)entities; }
    // As File and Unfile, by a view of the key (indices given a KeyViewFunction): an index that
    // can look its keys up by the view overrides them, else the key is made from it.
    virtual void FileView(const LookupKey& key, TEntity& entity) { File(TKey(key), entity); }
    virtual void UnfileView(const LookupKey& key, TEntity& entity) { Unfile(TKey(key), entity); }

private:
    // Whether entities holding the kinds (and maybe others) join a group of the matcher: the kinds
    // hold every kind it needs all of and one it needs any of.
    static bool WouldJoin(const Matcher& matcher, std::span<const int> kinds) {
        const auto held = [kinds](int index) {
            return std::find(kinds.begin(), kinds.end(), index) != kinds.end();
        };
        const std::vector<int>& allOf = matcher.AllOfIndices();
        const std::vector<int>& anyOf = matcher.AnyOfIndices();
        return (!allOf.empty() || !anyOf.empty()) &&
               std::all_of(allOf.begin(), allOf.end(), held) &&
               (anyOf.empty() || std::any_of(anyOf.begin(), anyOf.end(), held));
    }

    IComponent* FirstMatchedComponent(TEntity& entity) const {
        for (int index : followed->matcher().Indices()) {
            if (IComponent* component = entity.FindComponent(index)) {
                return component;
            }
        }
        return nullptr;
    }

    // Files (or unfiles) the entity under every key the component gives.
    void FileAll(TEntity& entity, IComponent* component, bool file = true) {
        if constexpr (VIEWS) {
            if (keyViewOf) {
                const LookupKey key = keyViewOf(entity, component);
                file ? FileView(key, entity) : UnfileView(key, entity);
                return;
            }
        }
        if (keyOf) {
            TKey key = keyOf(entity, component);
            file ? FileTaken(std::move(key), entity) : Unfile(key, entity);
            return;
        }
        KeyBuffer keys(*this);
        keysOf(entity, component, keys.list);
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
        if constexpr (VIEWS) {
            if (keyViewOf) {
                // Both components are intact: the previous one goes back to its pool afterwards.
                const LookupKey oldKey = keyViewOf(entity, previous);
                const LookupKey newKey = keyViewOf(entity, current);
                if (oldKey != newKey) {
                    UnfileView(oldKey, entity);
                    FileView(newKey, entity);
                }
                return;
            }
        }
        if (keyOf) {
            TKey oldKey = keyOf(entity, previous);
            TKey newKey = keyOf(entity, current);
            if (!(oldKey == newKey)) {
                Unfile(oldKey, entity);
                File(newKey, entity);
            } else if (previous != current) {
                KeepKey(newKey, entity);
            }
            return;
        }
        UnfileAll(entity, previous);
        FileAll(entity, current);
    }
    void OnGroupDetached(Group<TEntity>&) override {
        followed = nullptr;
        active = false;
        ClearKeys();
    }

    // Key lists are reused from call to call; a deque keeps an outer list in place should filing
    // ever nest (a key function or an index error handler that changes entities of the group).
    struct KeyBuffer {
        explicit KeyBuffer(KeyedIndexBase& index) : owner(index), list(Take(index)) {}
        ~KeyBuffer() { --owner.depth; }
        KeyBuffer(const KeyBuffer&) = delete;
        KeyBuffer& operator=(const KeyBuffer&) = delete;
        static std::vector<TKey>& Take(KeyedIndexBase& index) {
            if (index.depth >= index.buffers.size()) {
                index.buffers.emplace_back();
            }
            std::vector<TKey>& keys = index.buffers[index.depth++];
            keys.clear();
            return keys;
        }
        KeyedIndexBase& owner;
        std::vector<TKey>& list;
    };

    std::string indexName;
    Group<TEntity>* followed;
    static constexpr bool VIEWS = !std::is_same_v<LookupKey, TKey>;
    KeyFunction<TEntity, TKey> keyOf;
    KeysFunction<TEntity, TKey> keysOf;
    std::function<LookupKey(TEntity&, IComponent*)> keyViewOf; // set only when VIEWS
    std::deque<std::vector<TKey>> buffers;
    std::size_t depth = 0;
    bool active = false;
};

} // namespace Engine::Ecs

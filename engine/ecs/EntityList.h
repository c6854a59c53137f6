#pragma once
// The ordered member list behind contexts, groups and collectors: entities in the order they
// joined, constant-time membership through each entity's slot in its context, and removal that
// keeps the order of the rest. Removal blanks the entry; blanks are compacted away later, never
// while an Iterate() range is open, so members may join or leave during a walk without
// invalidating it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Ecs {

template <class TEntity>
class EntityList {
public:
    class Range;

    std::size_t Count() const noexcept { return count_; }
    bool IsEmpty() const noexcept { return count_ == 0; }

    bool Contains(const TEntity* entity) const noexcept {
        const std::uint32_t slot = entity->ContextSlot();
        return slot < positions_.size() && positions_[slot] != 0;
    }

    // Appends the entity; false when it is already a member.
    bool Add(TEntity* entity) {
        const std::uint32_t slot = entity->ContextSlot();
        if (slot >= positions_.size()) {
            positions_.resize(std::max<std::size_t>(slot + 1, positions_.size() * 2), 0);
        }
        if (positions_[slot] != 0) {
            return false;
        }
        items_.push_back(entity);
        positions_[slot] = static_cast<std::uint32_t>(items_.size());
        ++count_;
        return true;
    }

    // Removes the entity keeping the order of the others; false when it is not a member.
    bool Remove(const TEntity* entity) {
        const std::uint32_t slot = entity->ContextSlot();
        if (slot >= positions_.size() || positions_[slot] == 0) {
            return false;
        }
        items_[positions_[slot] - 1] = nullptr;
        positions_[slot] = 0;
        --count_;
        ++blanks_;
        if (iterating_ == 0 && blanks_ > 16 && blanks_ * 2 > items_.size()) {
            Compact();
        }
        return true;
    }

    void Clear() {
        for (TEntity*& entity : items_) {
            if (entity != nullptr) {
                positions_[entity->ContextSlot()] = 0;
                entity = nullptr;
            }
        }
        count_ = 0;
        blanks_ = items_.size();
        if (iterating_ == 0) {
            items_.clear();
            blanks_ = 0;
        }
    }

    // The first member in join order, or null.
    TEntity* First() const noexcept {
        for (TEntity* entity : items_) {
            if (entity != nullptr) {
                return entity;
            }
        }
        return nullptr;
    }

    // Empties `into` and copies the members into it in join order.
    template <class TInto>
    void CopyTo(std::vector<TInto*>& into) const {
        into.clear();
        AppendTo(into);
    }

    std::vector<TEntity*> ToVector() const {
        std::vector<TEntity*> copy;
        AppendTo(copy);
        return copy;
    }

    template <class TInto>
    void AppendTo(std::vector<TInto*>& into) const {
        into.reserve(into.size() + count_);
        for (TEntity* entity : items_) {
            if (entity != nullptr) {
                into.push_back(entity);
            }
        }
    }

    Range Iterate() { return Range(*this); }

    // A walk over the members present when it starts (members that leave on the way are skipped,
    // members that join are not visited). Keep the range object alive for the whole walk: it is
    // what holds compaction back, as a range-for over Iterate() does.
    class Range {
    public:
        class Iterator {
        public:
            Iterator(const EntityList* list, std::size_t position, std::size_t end)
                : list_(list)
                , position_(position)
                , end_(end) {
                Skip();
            }
            TEntity* operator*() const { return list_->items_[position_]; }
            Iterator& operator++() {
                ++position_;
                Skip();
                return *this;
            }
            bool operator==(const Iterator& other) const { return position_ == other.position_; }
            bool operator!=(const Iterator& other) const { return position_ != other.position_; }

        private:
            void Skip() {
                while (position_ < end_ &&
                       (position_ >= list_->items_.size() || list_->items_[position_] == nullptr)) {
                    ++position_;
                }
                if (position_ >= end_) {
                    position_ = end_;
                }
            }
            const EntityList* list_;
            std::size_t position_;
            std::size_t end_;
        };

        explicit Range(EntityList& list) : list_(list), end_(list.items_.size()) {
            ++list_.iterating_;
        }
        ~Range() {
            if (--list_.iterating_ == 0 && list_.blanks_ > 0 &&
                list_.blanks_ * 2 > list_.items_.size()) {
                list_.Compact();
            }
        }
        Range(const Range&) = delete;
        Range& operator=(const Range&) = delete;

        Iterator begin() const { return Iterator(&list_, 0, end_); }
        Iterator end() const { return Iterator(&list_, end_, end_); }

    private:
        EntityList& list_;
        std::size_t end_;
    };

private:
    void Compact() {
        std::size_t write = 0;
        for (std::size_t read = 0; read < items_.size(); ++read) {
            if (TEntity* entity = items_[read]) {
                items_[write++] = entity;
                positions_[entity->ContextSlot()] = static_cast<std::uint32_t>(write);
            }
        }
        items_.resize(write);
        blanks_ = 0;
    }

    std::vector<TEntity*> items_;          // members in join order, null where one left
    std::vector<std::uint32_t> positions_; // by entity slot: position in items_ + 1, 0 when absent
    std::size_t count_ = 0;
    std::size_t blanks_ = 0;
    int iterating_ = 0;
};

} // namespace Engine::Ecs

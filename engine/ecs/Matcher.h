#pragma once
// Selects entities by the component indices they have: all of one set, any of another, none of a
// third. Index sets are kept sorted and free of duplicates; two matchers are equal when their three
// sets are, whatever component names they carry for printing. Contexts keep one group per matcher.
//
//   Matcher::AllOf({Position, View})               entities with both
//   Matcher::AnyOf({Unit, Drop}).NoneOf({Destroyed})
//   Matcher::AllOf({a, b}).WithAnyOf({c}).NoneOf({d})

#include "engine/ecs/GroupEvent.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace Engine::Ecs {

class Entity;
struct TriggerOnEvent;

class Matcher {
public:
    Matcher() = default; // matches every entity

    static Matcher AllOf(std::span<const int> indices);
    static Matcher AllOf(std::initializer_list<int> indices);
    // Over the union of the matchers' all-of indices; each must be a plain all-of matcher.
    static Matcher AllOf(std::span<const Matcher> matchers);
    static Matcher AllOf(std::initializer_list<Matcher> matchers);

    static Matcher AnyOf(std::span<const int> indices);
    static Matcher AnyOf(std::initializer_list<int> indices);
    static Matcher AnyOf(std::span<const Matcher> matchers);
    static Matcher AnyOf(std::initializer_list<Matcher> matchers);

    // A copy narrowed by an any-of set (only when it has none yet).
    Matcher WithAnyOf(std::span<const int> indices) const;
    Matcher WithAnyOf(std::initializer_list<int> indices) const;
    Matcher WithAnyOf(std::initializer_list<Matcher> matchers) const;

    // A copy that also excludes entities having any of the indices (only when it has none yet).
    Matcher NoneOf(std::span<const int> indices) const;
    Matcher NoneOf(std::initializer_list<int> indices) const;
    Matcher NoneOf(std::span<const Matcher> matchers) const;
    Matcher NoneOf(std::initializer_list<Matcher> matchers) const;

    bool Matches(const Entity& entity) const noexcept;
    // The same test for any entity type, in line: a group tests every change of the kinds it
    // follows, and most tests while an entity is being built fail at the first all-of kind.
    template <class TEntity>
    bool MatchesInline(const TEntity& entity) const noexcept {
        const auto has = [&entity](int index) { return entity.HasComponent(index); };
        return std::all_of(allOf.begin(), allOf.end(), has) &&
               (anyOf.empty() || std::any_of(anyOf.begin(), anyOf.end(), has)) &&
               std::none_of(noneOf.begin(), noneOf.end(), has);
    }

    const std::vector<int>& AllOfIndices() const noexcept { return allOf; }
    const std::vector<int>& AnyOfIndices() const noexcept { return anyOf; }
    const std::vector<int>& NoneOfIndices() const noexcept { return noneOf; }
    // Every index the matcher mentions, sorted: the indices whose changes can change its result.
    const std::vector<int>& Indices() const noexcept { return allIndices; }

    // Names to print instead of bare indices; entry i names index i. The names are borrowed, so
    // pass a table that outlives the matcher (a context's lookup table).
    void SetComponentNames(std::span<const std::string> names) noexcept { componentNames = names; }
    std::span<const std::string> ComponentNames() const noexcept { return componentNames; }

    // "AllOf(Position, View).NoneOf(Destroyed)"; bare indices where no names are set.
    std::string ToString() const;

    std::size_t Hash() const noexcept { return matcherHash; }
    bool operator==(const Matcher& other) const noexcept {
        return matcherHash == other.matcherHash && allOf == other.allOf && anyOf == other.anyOf &&
               noneOf == other.noneOf;
    }

    // Triggers of reactive systems: this matcher's group with the given group event.
    TriggerOnEvent Added() const;
    TriggerOnEvent Removed() const;
    TriggerOnEvent AddedOrRemoved() const;

private:
    static std::vector<int> Normalise(std::span<const int> indices);
    static std::vector<int> MergeAllOf(std::span<const Matcher> matchers, const char* what,
                                       std::span<const std::string>& names);
    // A copy with one of the three sets given (it must be empty so far).
    Matcher WithSet(std::vector<int> Matcher::*set, const char* what, std::span<const int> indices,
                    std::span<const std::string> names) const;
    Matcher WithSet(std::vector<int> Matcher::*set, const char* what,
                    std::span<const Matcher> matchers) const;
    void Update();

    std::vector<int> allOf;
    std::vector<int> anyOf;
    std::vector<int> noneOf;
    std::vector<int> allIndices;
    std::span<const std::string> componentNames;
    std::size_t matcherHash = 0;
};

struct MatcherHash {
    std::size_t operator()(const Matcher& matcher) const noexcept { return matcher.Hash(); }
};

// One entry of a reactive system's trigger: the group of a matcher and the change to record.
struct TriggerOnEvent {
    Matcher matcher;
    GroupEvent groupEvent = GroupEvent::Added;
};

} // namespace Engine::Ecs

template <>
struct std::hash<Engine::Ecs::Matcher> {
    std::size_t operator()(const Engine::Ecs::Matcher& matcher) const noexcept {
        return matcher.Hash();
    }
};

/*
 * Builds immutable-style entity filters out of three index sets and gives them their text form and
 * hash. Each static factory starts from an empty matcher and goes through WithSet, as do the
 * narrowing calls, which return a changed copy and leave the original alone. WithSet rejects a set
 * that is already filled, normalises the new indices, and runs Update so that the merged index
 * list and the hash agree with the sets. Overloads taking matchers first flatten them into one
 * index list with MergeAllOf.
 */
#include "engine/ecs/Matcher.h"

#include "engine/ecs/EcsException.h"
#include "engine/ecs/Entity.h"

#include <algorithm>

namespace Engine::Ecs {

namespace {

// The span borrows the list's backing array, which lasts only for the caller's full expression, so
// the indices must be copied before the call returns; Normalise does that.
std::span<const int> AsSpan(std::initializer_list<int> list) {
    return {list.begin(), list.size()};
}

std::span<const Matcher> AsSpan(std::initializer_list<Matcher> list) {
    return {list.begin(), list.size()};
}

// An index past the end of the names prints as its number: with names {"A", "B"}, the indices {1,
// 4} give "(B, 4)" after the label.
void Append(std::string& text, const char* label, const std::vector<int>& indices,
            std::span<const std::string> names) {
    text += label;
    text += "(";
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        const auto index = static_cast<std::size_t>(indices[i]);
        text += index < names.size() ? names[index] : std::to_string(indices[i]);
    }
    text += ")";
}

// Only a non-empty set counts as given, so a set filled from an empty list can still be given
// later.
void CheckNarrowing(const std::vector<int>& existing, const char* what) {
    if (!existing.empty()) {
        throw EcsException(EcsErrorKind::InvalidMatcher,
                           std::string("The matcher already has a ") + what + " set.",
                           std::string("Give all ") + what + " indices in one call.");
    }
}

} // namespace

// Sorting and removing duplicates makes equal selections compare and hash equal: {5, 2, 5} and {2,
// 5} both become {2, 5}. Negative indices throw, which also keeps the cast to std::size_t in
// Append valid.
std::vector<int> Matcher::Normalise(std::span<const int> indices) {
    std::vector<int> sorted(indices.begin(), indices.end());
    for (int index : sorted) {
        if (index < 0) {
            throw EcsException(EcsErrorKind::InvalidMatcher,
                               "A matcher cannot select the negative component index " +
                                   std::to_string(index) + ".",
                               "Use the index constants of the context's lookup table.");
        }
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

// Flattening loses the grouping of the source matchers: AllOf(1, 2) and AllOf(3) become {1, 2, 3},
// so an any-of set built from them accepts an entity with only 1, and a none-of set rejects it.
std::vector<int> Matcher::MergeAllOf(std::span<const Matcher> matchers, const char* what,
                                     std::span<const std::string>& names) {
    std::vector<int> merged;
    for (const Matcher& matcher : matchers) {
        if (!matcher.anyOf.empty() || !matcher.noneOf.empty()) {
            throw EcsException(EcsErrorKind::InvalidMatcher,
                               std::string("Only all-of matchers can make up the ") + what +
                                   " set, not " + matcher.ToString() + ".",
                               "Combine single-component matchers, then narrow the result with "
                               "WithAnyOf or NoneOf.");
        }
        merged.insert(merged.end(), matcher.allOf.begin(), matcher.allOf.end());
        // The first matcher that carries names supplies them for the result.
        if (names.empty()) {
            names = matcher.componentNames;
        }
    }
    return Normalise(merged);
}

// Must run after each change to a set, because equality compares the hash before the sets.
void Matcher::Update() {
    allIndices.clear();
    allIndices.insert(allIndices.end(), allOf.begin(), allOf.end());
    allIndices.insert(allIndices.end(), anyOf.begin(), anyOf.end());
    allIndices.insert(allIndices.end(), noneOf.begin(), noneOf.end());
    std::sort(allIndices.begin(), allIndices.end());
    allIndices.erase(std::unique(allIndices.begin(), allIndices.end()), allIndices.end());

    std::size_t mixed = 0xcbf29ce484222325ULL;
    auto mix = [&mixed](std::size_t value) {
        mixed ^= value + 0x9e3779b97f4a7c15ULL + (mixed << 6) + (mixed >> 2);
    };
    // The mixing depends on order, so it relies on the sets being sorted and visited in this fixed
    // sequence.
    for (const auto* set : {&allOf, &anyOf, &noneOf}) {
        for (int index : *set) {
            mix(static_cast<std::size_t>(index));
        }
        mix(0x5bd1e995ULL); // separates the sets, so AllOf(1) and AnyOf(1) differ
    }
    matcherHash = mixed;
}

Matcher Matcher::WithSet(std::vector<int> Matcher::*set, const char* what,
                         std::span<const int> indices, std::span<const std::string> names) const {
    CheckNarrowing(this->*set, what);
    Matcher matcher = *this;
    matcher.*set = Normalise(indices);
    // Names already carried by the copied matcher win over those passed in.
    if (matcher.componentNames.empty()) {
        matcher.componentNames = names;
    }
    matcher.Update();
    return matcher;
}

Matcher Matcher::WithSet(std::vector<int> Matcher::*set, const char* what,
                         std::span<const Matcher> matchers) const {
    std::span<const std::string> names;
    const std::vector<int> merged = MergeAllOf(matchers, what, names);
    return WithSet(set, what, merged, names);
}

Matcher Matcher::AllOf(std::span<const int> indices) {
    return Matcher().WithSet(&Matcher::allOf, "all-of", indices, {});
}

Matcher Matcher::AllOf(std::initializer_list<int> indices) {
    return AllOf(AsSpan(indices));
}

Matcher Matcher::AllOf(std::span<const Matcher> matchers) {
    return Matcher().WithSet(&Matcher::allOf, "all-of", matchers);
}

Matcher Matcher::AllOf(std::initializer_list<Matcher> matchers) {
    return AllOf(AsSpan(matchers));
}

Matcher Matcher::AnyOf(std::span<const int> indices) {
    return Matcher().WithSet(&Matcher::anyOf, "any-of", indices, {});
}

Matcher Matcher::AnyOf(std::initializer_list<int> indices) {
    return AnyOf(AsSpan(indices));
}

Matcher Matcher::AnyOf(std::span<const Matcher> matchers) {
    return Matcher().WithSet(&Matcher::anyOf, "any-of", matchers);
}

Matcher Matcher::AnyOf(std::initializer_list<Matcher> matchers) {
    return AnyOf(AsSpan(matchers));
}

Matcher Matcher::WithAnyOf(std::span<const int> indices) const {
    return WithSet(&Matcher::anyOf, "any-of", indices, {});
}

Matcher Matcher::WithAnyOf(std::initializer_list<int> indices) const {
    return WithAnyOf(AsSpan(indices));
}

Matcher Matcher::WithAnyOf(std::initializer_list<Matcher> matchers) const {
    return WithSet(&Matcher::anyOf, "any-of", AsSpan(matchers));
}

Matcher Matcher::NoneOf(std::span<const int> indices) const {
    return WithSet(&Matcher::noneOf, "none-of", indices, {});
}

Matcher Matcher::NoneOf(std::initializer_list<int> indices) const {
    return NoneOf(AsSpan(indices));
}

Matcher Matcher::NoneOf(std::span<const Matcher> matchers) const {
    return WithSet(&Matcher::noneOf, "none-of", matchers);
}

Matcher Matcher::NoneOf(std::initializer_list<Matcher> matchers) const {
    return NoneOf(AsSpan(matchers));
}

bool Matcher::Matches(const Entity& entity) const noexcept {
    return MatchesInline(entity);
}

std::string Matcher::ToString() const {
    std::string text;
    // With no any-of set the all-of part prints even when empty, so a matcher without indices
    // reads "AllOf()" and the none-of part below always has text before its dot.
    if (!allOf.empty() || anyOf.empty()) {
        Append(text, "AllOf", allOf, componentNames);
    }
    if (!anyOf.empty()) {
        if (!text.empty()) {
            text += ".";
        }
        Append(text, "AnyOf", anyOf, componentNames);
    }
    if (!noneOf.empty()) {
        text += ".";
        Append(text, "NoneOf", noneOf, componentNames);
    }
    return text;
}

TriggerOnEvent Matcher::Added() const {
    return TriggerOnEvent{*this, GroupEvent::Added};
}

TriggerOnEvent Matcher::Removed() const {
    return TriggerOnEvent{*this, GroupEvent::Removed};
}

TriggerOnEvent Matcher::AddedOrRemoved() const {
    return TriggerOnEvent{*this, GroupEvent::AddedOrRemoved};
}

} // namespace Engine::Ecs

/*
 * Checks matchers both as values and as conditions on an entity: how index lists are normalised,
 * when two matchers are equal, how matchers merge, which combinations are rejected and what each
 * condition accepts. Only the last test builds an entity; the others work on the matchers alone.
 */
#include "tests/engine/ecs/TestContext.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace EcsTest {
namespace {

using Ecs::Matcher;

TEST(EcsMatcher, IndexSetsAreSortedAndFreeOfDuplicates) {
    // Bare numbers are enough here, as no context is involved. Indices() is the sorted union of
    // the three sets.
    const Matcher matcher = Matcher::AllOf({3, 1, 3, 0}).WithAnyOf({2, 2}).NoneOf({4, 4});
    EXPECT_EQ(matcher.AllOfIndices(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(matcher.AnyOfIndices(), (std::vector<int>{2}));
    EXPECT_EQ(matcher.NoneOfIndices(), (std::vector<int>{4}));
    EXPECT_EQ(matcher.Indices(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(EcsMatcher, EqualityAndHashFollowTheIndexSetsNotTheNames) {
    Matcher named = Matcher::AllOf({2, 0});
    // Names serve only for printing, so giving them to one side must change neither equality nor
    // the hash.
    named.SetComponentNames(ComponentNames());
    const Matcher bare = Matcher::AllOf({0, 2, 0});
    EXPECT_EQ(named, bare);
    EXPECT_EQ(named.Hash(), bare.Hash());
    // The same indices in another role are another matcher.
    EXPECT_FALSE(Matcher::AllOf({0}) == Matcher::AnyOf({0}));
    EXPECT_FALSE(Matcher::AllOf({0}) == Matcher::AllOf({0}).NoneOf({1}));
    // Four matchers go in and three remain: the last equals the first, while the any-of and the
    // none-of variants differ from it.
    std::unordered_set<Matcher> set{Matcher::AllOf({0}), Matcher::AnyOf({0}),
                                    Matcher::AllOf({0}).NoneOf({0 + 1}), Matcher::AllOf({0})};
    EXPECT_EQ(set.size(), 3U);
}

TEST(EcsMatcher, CombiningMatchersUnitesTheirIndicesAndKeepsTheirNames) {
    const Matcher health = Named(Matcher::AllOf({Index::Health}));
    const Matcher position = Named(Matcher::AllOf({Index::Position}));
    const Matcher marked = Named(Matcher::AllOf({Index::Marked}));

    // Merging takes the union, so the repeated health matcher adds nothing and the order of the
    // arguments is lost.
    const Matcher both = Matcher::AllOf({position, health, health});
    EXPECT_EQ(both.AllOfIndices(), (std::vector<int>{Index::Health, Index::Position}));
    EXPECT_EQ(both.NoneOf({marked}).ToString(), "AllOf(Health, Position).NoneOf(Marked)");
    EXPECT_EQ(Matcher::AnyOf({marked, health}).ToString(), "AnyOf(Health, Marked)");
    // Index 9 lies beyond the four test components and is still accepted, because a matcher by
    // itself has no upper bound to check against.
    EXPECT_EQ(Matcher::AllOf({0, 9}).ToString(), "AllOf(0, 9)"); // bare indices without names

    // Compound matchers cannot be merged again, and a set cannot be given twice.
    EXPECT_EQ(ErrorKindOf([&] {
                  (void)Matcher::AllOf({both.NoneOf({marked}), health});
              }),
              Ecs::EcsErrorKind::InvalidMatcher);
    EXPECT_EQ(ErrorKindOf([&] { (void)both.NoneOf({2}).NoneOf({3}); }),
              Ecs::EcsErrorKind::InvalidMatcher);
    // The any-of set may be given by AnyOf or by WithAnyOf, but the two together count as giving
    // it twice.
    EXPECT_EQ(ErrorKindOf([&] { (void)Matcher::AnyOf({1}).WithAnyOf({2}); }),
              Ecs::EcsErrorKind::InvalidMatcher);
    EXPECT_EQ(ErrorKindOf([] { (void)Matcher::AllOf({-1}); }), Ecs::EcsErrorKind::InvalidMatcher);
}

TEST(EcsMatcher, MatchesByAllAnyAndNoneOf) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    e->AddPosition(0, 0);

    struct Case {
        Matcher matcher;
        bool matches;
    };
    // The entity has Health and Position but neither Name nor Marked. All the sets that are given
    // must agree: in the sixth case Health is present, but Position alone is enough to break the
    // none-of set. An empty set asks for nothing, so the default matcher accepts the entity.
    const std::vector<Case> cases{
        {Matcher::AllOf({Index::Health, Index::Position}), true},
        {Matcher::AllOf({Index::Health, Index::Name}), false},
        {Matcher::AnyOf({Index::Name, Index::Position}), true},
        {Matcher::AnyOf({Index::Name, Index::Marked}), false},
        {Matcher::AllOf({Index::Health}).NoneOf({Index::Marked}), true},
        {Matcher::AllOf({Index::Health}).NoneOf({Index::Marked, Index::Position}), false},
        {Matcher::AllOf({Index::Health}).WithAnyOf({Index::Name, Index::Marked}), false},
        {Matcher::AllOf({Index::Health}).WithAnyOf({Index::Name, Index::Position}), true},
        {Matcher(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.matcher.Matches(*e), c.matches) << c.matcher.ToString();
    }
}

} // namespace
} // namespace EcsTest

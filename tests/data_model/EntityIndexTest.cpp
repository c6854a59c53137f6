// The entity indices that Contexts registers and the lookups of ContextsExtensions.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_model/generated/ContextsExtensions.h"
#include "engine/ecs/EcsException.h"

using namespace DataModel;

namespace {

// Copies a set into a vector so that it can be compared with an expected list. The order counts in
// that comparison, and the tests expect entities in the order they were filed.
template <class TEntity>
std::vector<TEntity*> Members(const Engine::Ecs::EntitySet<TEntity>& set) {
    return set.ToVector();
}

} // namespace

TEST(EntityIndexTest, EveryLookupAnswersOnAnEmptyStore) {
    // The shared instance lives as long as the process, so this test adds no entities to it and
    // expects no other test to have left matching ones. The other tests build their own Contexts.
    Contexts& contexts = Contexts::sharedInstance();
    // A lookup for a single entity answers a missing key with null and does not throw. The four
    // contexts each answer from their own unique-id index.
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.config(), "gold"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.game(), "gold"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "gold"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.quest(), "gold"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithCastleConfig(contexts.config(), 1), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithGrid(contexts.game(), 1), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithScene(contexts.game(), "UI"), nullptr);
    // A cell is asked for by grid, layer and then its x and y.
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 1, 0, {0, 0}), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityInQuestCategory(contexts.quest(), 1, 0), nullptr);

    // A many-per-key miss is the same kept empty set every time.
    const auto& units = ContextsExtensions::GetEntitiesWithConfigId(contexts.game(), "unit_archer");
    EXPECT_TRUE(units.IsEmpty());
    // Comparing addresses shows that a miss keeps its empty set under the key. A caller can
    // therefore hold the reference and see entities that arrive later.
    EXPECT_EQ(&units, &ContextsExtensions::GetEntitiesWithConfigId(contexts.game(), "unit_archer"));
    EXPECT_TRUE(
        ContextsExtensions::GetEntitiesWithGridElementDefinition(contexts.game(), 1).IsEmpty());
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithQuestChain(contexts.quest(), 1).IsEmpty());
    const auto& tagged =
        ContextsExtensions::GetEntitiesWithTag(contexts.config(), "scroll_currency");
    EXPECT_TRUE(tagged.IsEmpty());
    EXPECT_EQ(&tagged,
              &ContextsExtensions::GetEntitiesWithTag(contexts.config(), "scroll_currency"));
}

TEST(EntityIndexTest, IndicesFollowAddsReplacesAndDestruction) {
    Contexts contexts;
    MetaEntity* gold = contexts.meta().CreateEntity();
    gold->AddUniqueId("gold");
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "gold"), gold);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.game(), "gold"),
              nullptr); // one index per context
    // A replace moves the entity: the old key must miss and the new one must hit, with no lookup
    // in between to trigger the change.
    gold->ReplaceUniqueId("gem");
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "gold"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "gem"), gold);
    // Destroying the entity is enough to free its key. Nobody has to remove the id first.
    gold->Destroy();
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "gem"), nullptr);

    // A primary index refuses a second entity under a held key.
    contexts.meta().CreateEntity()->AddUniqueId("xp");
    MetaEntity* second = contexts.meta().CreateEntity();
    // Written as try and catch because the kind of the error is checked too. Reaching the line
    // after the add means nothing was thrown, and an exception of another type escapes and also
    // fails the test.
    try {
        second->AddUniqueId("xp");
        ADD_FAILURE() << "a second entity under one key was accepted";
    } catch (const Engine::Ecs::EcsException& error) {
        EXPECT_EQ(error.Kind(), Engine::Ecs::EcsErrorKind::IndexKeyTaken);
    }

    // A later entity with a key that missed joins the very set the miss returned.
    const auto& archers =
        ContextsExtensions::GetEntitiesWithConfigId(contexts.game(), "unit_archer");
    // The set was fetched before these entities existed. The checks below read it through the old
    // reference, without a second lookup.
    GameEntity* a = contexts.game().CreateEntity();
    GameEntity* b = contexts.game().CreateEntity();
    a->AddConfigId("unit_archer");
    b->AddConfigId("unit_archer");
    EXPECT_EQ(Members(archers), (std::vector<GameEntity*>{a, b}));
    // Changing the key of b takes it out of the held set and leaves a where it was.
    b->ReplaceConfigId("unit_knight");
    EXPECT_EQ(Members(archers), std::vector<GameEntity*>{a});

    QuestEntity* step = contexts.quest().CreateEntity();
    // One component feeds two indices: the pair of category 3 and index 1 leads to this one
    // entity, and category 3 alone leads to a set of entities.
    step->AddQuestChain(3, 1);
    EXPECT_EQ(ContextsExtensions::GetEntityInQuestCategory(contexts.quest(), 3, 1), step);
    EXPECT_EQ(Members(ContextsExtensions::GetEntitiesWithQuestChain(contexts.quest(), 3)),
              std::vector<QuestEntity*>{step});
    // Only the position within the category changes, so the entity must leave the key (3, 1) and
    // appear under (3, 2).
    step->ReplaceQuestChain(3, 2);
    EXPECT_EQ(ContextsExtensions::GetEntityInQuestCategory(contexts.quest(), 3, 1), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityInQuestCategory(contexts.quest(), 3, 2), step);
}

// The unique-id index keeps views of the ids its entities hold. A unit given its own id again (a
// new component of the same text) and a drop made after it (taking the pooled component and
// writing its id over the old text) leave both findable by their ids; removing the id and
// destroying the entities leaves nothing behind.
TEST(EntityIndexTest, UniqueIdsAreFoundByTheTextTheirEntitiesHoldThroughReplaceAndReuse) {
    Contexts contexts;
    GameContext& game = contexts.game();
    // Both ids have 36 characters, more than the common standard libraries store inside a string
    // object, so their text lives in a separate buffer that a view can point into.
    const std::string unitId = "3f2b8c1e-9a0d-4c7e-8b21-5d6f7a8b9c0d";
    const std::string dropId = "9c0d5d6f-7a8b-4c7e-8b21-3f2b8c1e9a0d";
    GameEntity* unit = game.CreateEntity();
    unit->AddUniqueId(unitId);
    // The key stays equal, but its text now belongs to another component. The index has to move
    // its view there, or it would keep looking at the text of a pooled component.
    unit->ReplaceUniqueId(unitId);
    GameEntity* drop = game.CreateEntity();
    // This id is as long as the first, so writing it can reuse the old buffer in place. A view
    // left behind by the replace would then read dropId where it should read unitId.
    drop->AddUniqueId(dropId);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(game, unitId), unit);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(game, dropId), drop);

    unit->RemoveUniqueId();
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(game, unitId), nullptr);
    // The short id is "9c0d5d6f", the start of the id that drop still holds. Both are found
    // separately, so a lookup compares the whole text and not a prefix.
    unit->AddUniqueId(dropId.substr(0, 8)); // a short id, held in the component itself
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(game, dropId.substr(0, 8)), unit);
    drop->Destroy();
    unit->Destroy();
    // Checks every id used so far, because a view left in the index would point at text that no
    // longer belongs to a living entity.
    for (const std::string& id : {unitId, dropId, dropId.substr(0, 8)}) {
        EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(game, id), nullptr) << id;
    }
    // Using the first id once more shows that its key is really free, since a primary index would
    // refuse one that is still held.
    GameEntity* again = game.CreateEntity();
    again->AddUniqueId(unitId);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(game, unitId), again);
}

TEST(EntityIndexTest, TagsFileAnEntryUnderEachTag) {
    Contexts contexts;
    ConfigEntity* gem = contexts.config().CreateEntity();
    ConfigEntity* scroll = contexts.config().CreateEntity();
    // An entity is filed once for each of its tags, so several lookups can return the same entity
    // and one lookup can return several.
    gem->AddTag({"currency", "premium"});
    scroll->AddTag({"scroll_currency", "currency"});
    EXPECT_EQ(Members(ContextsExtensions::GetEntitiesWithTag(contexts.config(), "currency")),
              (std::vector<ConfigEntity*>{gem, scroll}));
    // Tags are compared as a whole: "scroll_currency" contains "currency", yet gem is not in this
    // set.
    EXPECT_EQ(Members(ContextsExtensions::GetEntitiesWithTag(contexts.config(), "scroll_currency")),
              std::vector<ConfigEntity*>{scroll});
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(contexts.config(), "Currency")
                    .IsEmpty()); // case-sensitive
    // The tags of the old component decide which sets to leave. scroll drops out of "currency" and
    // is still filed under "scroll_currency".
    scroll->ReplaceTag({"scroll_currency"});
    EXPECT_EQ(Members(ContextsExtensions::GetEntitiesWithTag(contexts.config(), "currency")),
              std::vector<ConfigEntity*>{gem});
}

TEST(EntityIndexTest, AGridElementIsFiledUnderEveryCellItCovers) {
    Contexts contexts;
    GameEntity* house = contexts.game().CreateEntity();
    house->AddGridElementDefinition(7);
    house->AddGridElementSize({2, 3});
    // The position is x 4, y 5 on layer 1. With a size of 2 by 3 the element covers x 4 to 5 and y
    // 5 to 7, six cells in all, which the loops below visit.
    house->AddGridElementPosition({4, 5, 1});
    for (int y = 5; y < 8; ++y) {
        for (int x = 4; x < 6; ++x) {
            EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 7, 1, {x, y}), house)
                << x << "," << y;
        }
    }
    // The first column outside: 4 plus a width of 2 is 6, and the upper bound is exclusive.
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 7, 1, {6, 5}), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 7, 0, {4, 5}),
              nullptr); // another layer
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 8, 1, {4, 5}),
              nullptr); // another grid

    GameEntity* tree = contexts.game().CreateEntity();
    tree->AddGridElementDefinition(7);
    // The cell (5, 7) is the last one house covers, at x 4 + 1 and y 5 + 2. One shared cell on the
    // same grid and layer is enough for the refusal.
    EXPECT_THROW(tree->AddGridElementPosition({5, 7, 1}),
                 Engine::Ecs::EcsException);     // a taken cell
    // The y range of house ends at 7, so (5, 8) is free although it touches the element.
    tree->ReplaceGridElementPosition({5, 8, 1}); // no size: one cell
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 7, 1, {5, 8}), tree);

    // The move has to release all six old cells before the new ones count. house now covers x 0 to
    // 1 and y 0 to 2, so (1, 2) is its last cell.
    house->ReplaceGridElementPosition({0, 0, 1});
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 7, 1, {4, 5}), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 7, 1, {1, 2}), house);
    // Only the flag changes. house is still alive and keeps its position and size, but lookups no
    // longer find it.
    house->isDestroyed(true); // destroyed elements leave the index
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 7, 1, {1, 2}), nullptr);

    // Its cells are free at once; destroying it afterwards leaves the new element where it is.
    GameEntity* well = contexts.game().CreateEntity();
    well->AddGridElementDefinition(7);
    // Takes a cell that house would still cover by its own components, which works because the
    // flag has released it.
    well->AddGridElementPosition({1, 2, 1});
    EXPECT_NO_THROW(house->Destroy());
    // Destroying house strips a position whose cells include (1, 2). The index must not clear that
    // cell by position alone, since well holds it now.
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 7, 1, {1, 2}), well);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 7, 1, {0, 0}), nullptr);
}

TEST(EntityIndexTest, AGridElementWhoseDestroyedFlagIsClearedWhileItLivesIsFiledAgain) {
    Contexts contexts;
    GameEntity* gate = contexts.game().CreateEntity();
    gate->AddGridElementDefinition(3);
    gate->AddGridElementSize({2, 1});
    // With a size of 2 by 1 the element covers (6, 6) and (7, 6), the two cells followed through
    // the rest of the test.
    gate->AddGridElementPosition({6, 6, 1});
    gate->isDestroyed(true);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 3, 1, {6, 6}), nullptr);

    gate->isDestroyed(false); // back in the group, so back in the index under every cell
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 3, 1, {6, 6}), gate);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 3, 1, {7, 6}), gate);

    // Destroying it now takes it out for good, without refiling it on the way.
    gate->isDestroyed(true);
    GameEntity* fence = contexts.game().CreateEntity();
    fence->AddGridElementDefinition(3);
    // Takes the second cell of gate while gate is flagged but not yet destroyed.
    fence->AddGridElementPosition({7, 6, 1});
    // Destruction strips the flag along with the other components. If gate were filed again at
    // that moment, it would claim (7, 6), which fence holds, and the taken cell would throw.
    EXPECT_NO_THROW(gate->Destroy());
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 3, 1, {6, 6}), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityAtGridCell(contexts.game(), 3, 1, {7, 6}), fence);
}

TEST(EntityIndexTest, CustomIndexKeysComeFromTheHandedComponentAndCoincidingNumbersStayApart) {
    // The number is index + 31 * category + 22103, with the category as the first argument. For
    // (2, 5) that is 5 + 62 + 22103 = 22170.
    EXPECT_EQ(QuestEntityIndex::GetHashCode(0, 0), 22103);
    EXPECT_EQ(QuestEntityIndex::GetHashCode(2, 5), 5 + 31 * 2 + 22103);
    // Different positions can share a number: both calls give 22134. The number alone must
    // therefore not serve as the key.
    EXPECT_EQ(QuestEntityIndex::GetHashCode(1, 0), QuestEntityIndex::GetHashCode(0, 31));

    Contexts contexts;
    QuestEntity* late = contexts.quest().CreateEntity();
    QuestEntity* next = contexts.quest().CreateEntity();
    // This position and the next one both give 22134. The second add is accepted because keys are
    // compared by category and index.
    late->AddQuestChain(0, 31);
    next->AddQuestChain(1, 0); // the same number, another position
    EXPECT_EQ(ContextsExtensions::GetEntityInQuestCategory(contexts.quest(), 0, 31), late);
    EXPECT_EQ(ContextsExtensions::GetEntityInQuestCategory(contexts.quest(), 1, 0), next);
    QuestChainComponent previous;
    previous.category = 4;
    previous.index = 2;
    // A handed component wins over the one on the entity: next holds (1, 0), yet the answer is (4,
    // 2). This yields the key an entity had before a replace, and null asks for the current one.
    EXPECT_EQ(QuestEntityIndex::GetIndex(*next, &previous), (QuestChainKey{4, 2}));
    EXPECT_EQ(QuestEntityIndex::GetIndex(*next, nullptr), (QuestChainKey{1, 0}));

    ConfigEntity* entry = contexts.config().CreateEntity();
    entry->AddTag({"hero", "knight"});
    TagComponent old;
    old.tagList = {"villager"};
    // The same rule for tags: the handed component gives the old list, and null gives the list the
    // entity holds now.
    EXPECT_EQ(TagEntityIndex::GetTags(*entry, &old), std::vector<std::string>{"villager"});
    EXPECT_EQ(TagEntityIndex::GetTags(*entry, nullptr),
              (std::vector<std::string>{"hero", "knight"}));
}

// Index tables, names and types of the five contexts, and the Contexts root.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/components/CameraComponent.h"
#include "tests/data_model/ContextNamed.h"

using namespace DataModel;

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The expected index is written out by hand beside the generated constant, so a constant and a
// table that shifted together would still be noticed.
struct IndexCase {
    const char* context;
    const char* component;
    int index;
    int lookupConstant;
};

// Several rows sit where the ordering rule is easy to get wrong. CameraBounds (12) precedes Camera
// (13) because the compared names are CameraBoundsComponent and CameraComponent, and b sorts
// before c. DestroyView (23) follows DestroyedListener (22) because case is ignored; by character
// code the capital V would come before the small e.
const IndexCase INDEX_CASES[] = {
    {"Game", "ActiveContextUIView", 0, GameComponentsLookup::ActiveContextUIView},
    {"Game", "ActiveGameState", 1, GameComponentsLookup::ActiveGameState},
    {"Game", "AnyCollectibleCurrencyListener", 2,
     GameComponentsLookup::AnyCollectibleCurrencyListener},
    {"Game", "Attacking", 8, GameComponentsLookup::Attacking},
    {"Game", "CameraBounds", 12, GameComponentsLookup::CameraBounds},
    {"Game", "Camera", 13, GameComponentsLookup::Camera},
    {"Game", "Destroyed", 21, GameComponentsLookup::Destroyed},
    {"Game", "DestroyedListener", 22, GameComponentsLookup::DestroyedListener},
    {"Game", "DestroyView", 23, GameComponentsLookup::DestroyView},
    {"Game", "MoveCamera", 39, GameComponentsLookup::MoveCamera},
    {"Game", "Move", 40, GameComponentsLookup::Move},
    {"Game", "Scale", 54, GameComponentsLookup::Scale},
    {"Game", "ScaleListener", 55, GameComponentsLookup::ScaleListener},
    {"Game", "Scene", 56, GameComponentsLookup::Scene},
    {"Game", "UniqueId", 70, GameComponentsLookup::UniqueId},
    {"Game", "Unit", 71, GameComponentsLookup::Unit},
    {"Game", "View", 76, GameComponentsLookup::View},
    {"Config", "Tag", 16, ConfigComponentsLookup::Tag},
    {"Config", "UniqueId", 20, ConfigComponentsLookup::UniqueId},
    {"Input", "InputData", 0, InputComponentsLookup::InputData},
    {"Input", "InputUpdate", 4, InputComponentsLookup::InputUpdate},
    {"Meta", "CurrencyAdded", 8, MetaComponentsLookup::CurrencyAdded},
    {"Meta", "Currency", 9, MetaComponentsLookup::Currency},
    {"Meta", "CurrencyRechargable", 11, MetaComponentsLookup::CurrencyRechargable},
    {"Meta", "CurrencyRecharge", 12, MetaComponentsLookup::CurrencyRecharge},
    {"Meta", "UniqueId", 29, MetaComponentsLookup::UniqueId},
    {"Quest", "QuestChain", 10, QuestComponentsLookup::QuestChain},
    {"Quest", "QuestCompleted", 11, QuestComponentsLookup::QuestCompleted},
    {"Quest", "QuestCompletedListener", 12, QuestComponentsLookup::QuestCompletedListener},
    {"Quest", "QuestCompletedRemovedListener", 13,
     QuestComponentsLookup::QuestCompletedRemovedListener},
    {"Quest", "Quest", 14, QuestComponentsLookup::Quest},
    {"Quest", "QuestInfo", 15, QuestComponentsLookup::QuestInfo},
    {"Quest", "UniqueId", 18, QuestComponentsLookup::UniqueId},
};

} // namespace

TEST(ComponentLookupTest, IndexExamplesAgreeWithConstantsNamesAndTypes) {
    Contexts contexts;
    for (const IndexCase& c : INDEX_CASES) {
        SCOPED_TRACE(std::string(c.context) + "." + c.component);
        EXPECT_EQ(c.lookupConstant, c.index);
        const Engine::Ecs::ContextInfo& info = ContextNamed(contexts, c.context).contextInfo();
        // The index must be inside the table before the two lookups below use it, as operator[]
        // checks no bounds.
        ASSERT_LT(static_cast<std::size_t>(c.index), info.componentNames.size());
        EXPECT_EQ(info.componentNames[static_cast<std::size_t>(c.index)], c.component);
        // The name table leaves out the Component ending that the type table keeps, so Camera at
        // 13 pairs with CameraComponent.
        EXPECT_EQ(info.componentTypes[static_cast<std::size_t>(c.index)].name,
                  std::string(c.component) + "Component");
    }
    // The loop compares type names as text only; this ties one entry, the Camera row at 13, to the
    // actual C++ type.
    EXPECT_EQ(GameComponentsLookup::componentTypes[13].type,
              std::type_index(typeid(CameraComponent)));
}

TEST(ComponentLookupTest, EveryContextHasItsCountAndCaseInsensitiveTypeNameOrder) {
    struct CountCase {
        const char* name;
        int total;
    };
    // One position i joins this list, the constants below and allContexts, so all three must keep
    // the same order of contexts. A new context needs an entry in each.
    const CountCase cases[] = {
        {"Config", 22}, {"Game", 77}, {"Input", 5}, {"Meta", 34}, {"Quest", 19}};
    const int constants[] = {
        ConfigComponentsLookup::TotalComponents, GameComponentsLookup::TotalComponents,
        InputComponentsLookup::TotalComponents, MetaComponentsLookup::TotalComponents,
        QuestComponentsLookup::TotalComponents};
    Contexts contexts;
    const std::vector<Engine::Ecs::IContext*> all = contexts.allContexts();
    // The loop runs over the contexts but indexes two arrays of five, so a longer list has to stop
    // the test here.
    ASSERT_EQ(all.size(), 5u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Engine::Ecs::ContextInfo& info = all[i]->contextInfo();
        EXPECT_EQ(all[i]->ToString(), cases[i].name); // the order config, game, input, meta, quest
        EXPECT_EQ(info.name, cases[i].name);
        EXPECT_EQ(constants[i], cases[i].total);
        EXPECT_EQ(all[i]->totalComponents(), cases[i].total);
        // Both sizes are asserted first because the inner loop is bounded by the names but reads
        // the types at the same position.
        ASSERT_EQ(info.componentNames.size(), static_cast<std::size_t>(cases[i].total));
        ASSERT_EQ(info.componentTypes.size(), static_cast<std::size_t>(cases[i].total));
        for (std::size_t k = 0; k < info.componentNames.size(); ++k) {
            EXPECT_EQ(info.componentTypes[k].name, info.componentNames[k] + "Component");
            if (k > 0) {
                // The comparison is strict, so it also rules out two types whose names differ only
                // in case.
                EXPECT_LT(Lower(info.componentTypes[k - 1].name),
                          Lower(info.componentTypes[k].name))
                    << "index " << k << " is out of order";
            }
        }
    }
}

// The descriptions of every context (of any Contexts instance) and the matchers read the lookup's
// own arrays, not copies of them.
TEST(ComponentLookupTest, ContextsAndMatchersShareTheLookupArrays) {
    // The pointers are compared, not the contents, so an equal copy of an array would fail. The
    // matcher is held by reference and must outlive the loop that uses it.
    struct SharedCase {
        const char* name;
        const std::string* names;
        const Engine::Ecs::ComponentType* types;
        const Engine::Ecs::Matcher& matcher;
    };
    const SharedCase cases[] = {
        {"Config", ConfigComponentsLookup::componentNames.data(),
         ConfigComponentsLookup::componentTypes.data(), ConfigMatcher::UniqueId()},
        {"Game", GameComponentsLookup::componentNames.data(),
         GameComponentsLookup::componentTypes.data(), GameMatcher::Camera()},
        {"Input", InputComponentsLookup::componentNames.data(),
         InputComponentsLookup::componentTypes.data(), InputMatcher::InputDown()},
        {"Meta", MetaComponentsLookup::componentNames.data(),
         MetaComponentsLookup::componentTypes.data(), MetaMatcher::Currency()},
        {"Quest", QuestComponentsLookup::componentNames.data(),
         QuestComponentsLookup::componentTypes.data(), QuestMatcher::Quest()},
    };
    // Two instances are built so that the check covers sharing between separate Contexts objects
    // as well as between a context and its lookup.
    Contexts first;
    Contexts second;
    for (const SharedCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Contexts* contexts : {&first, &second}) {
            const Engine::Ecs::ContextInfo& info = ContextNamed(*contexts, c.name).contextInfo();
            EXPECT_EQ(info.componentNames.data(), c.names);
            EXPECT_EQ(info.componentTypes.data(), c.types);
        }
        EXPECT_EQ(c.matcher.ComponentNames().data(), c.names);
    }
    // A matcher combined from others must point at the same array too, not at names gathered from
    // its parts.
    EXPECT_EQ(
        GameMatcher::AnyOf({GameMatcher::Camera(), GameMatcher::Unit()}).ComponentNames().data(),
        GameComponentsLookup::componentNames.data());
}

TEST(ComponentLookupTest, ContextsRootHasNameConstantsAndSharedInstance) {
    // The constants are compared with their spelled-out texts, so a changed value fails even where
    // the code using the constant would still compile.
    const std::vector<std::string> names = {Contexts::CastleConfig,
                                            Contexts::ConfigId,
                                            Contexts::Grid,
                                            Contexts::GridElementDefinition,
                                            Contexts::GridElementEntityIndex,
                                            Contexts::QuestChain,
                                            Contexts::QuestEntityIndex,
                                            Contexts::Scene,
                                            Contexts::TagEntityIndex,
                                            Contexts::UniqueId};
    EXPECT_EQ(names,
              (std::vector<std::string>{"CastleConfig", "ConfigId", "Grid", "GridElementDefinition",
                                        "GridElementEntityIndex", "QuestChain", "QuestEntityIndex",
                                        "Scene", "TagEntityIndex", "UniqueId"}));

    // This instance is shared by the whole process, so whatever is created in it stays visible to
    // later users until a Reset.
    Contexts& shared = Contexts::sharedInstance();
    EXPECT_EQ(&shared, &Contexts::sharedInstance());
    EXPECT_NE(shared.allContexts(),
              std::vector<Engine::Ecs::IContext*>{}); // a new list on every read
    EXPECT_EQ(shared.game().ToString(), "Game");
    // An entity is created first so that Reset has something to remove; on an untouched context
    // the count and the restarted index would prove nothing.
    shared.game().CreateEntity();
    shared.Reset();
    EXPECT_EQ(shared.game().Count(), 0u);
    EXPECT_EQ(shared.game().CreateEntity()->creationIndex(),
              0); // Reset restarts the creation index
    // Removes the entity that the check above created, leaving the shared game context empty
    // again.
    shared.Reset();

    // A context built alone counts from 0 by itself, whatever the shared one has created, and goes
    // up by one for the next entity.
    GameContext fresh;
    EXPECT_EQ(fresh.CreateEntity()->creationIndex(), 0);
    EXPECT_EQ(fresh.CreateEntity()->creationIndex(), 1);
}

/*
 * Builds small trees of scene objects and checks the order of siblings, what a change of parent
 * does to placement, activity and scene, and how components are found by type. The last tests
 * cover anchored rectangles and Euler angles. Objects are made with SceneObject::Create, as
 * top-level objects of the active scene or under a given parent, and the tests hold plain pointers
 * to them. Expected values are worked out by hand, kept in a parallel list, or taken from
 * dynamic_cast.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/scene/SceneTestSupport.h"

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class HierarchyTest : public SceneTest::SceneFixture {
protected:
    // Runs the children's names together in sibling order, so that with one-letter names a whole
    // order can be compared as one short string.
    static std::string Names(const SceneObject& parent) {
        std::string names;
        for (SceneObject* c : parent.Children()) {
            names += c->Name();
        }
        return names;
    }
};

// Turning and scaling leave small rounding errors, so each axis is compared within 1e-4 and not
// for equality.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(HierarchyTest, SiblingIndexMovesOneChildAndShiftsTheOthers) {
    struct Case {
        const char* moved;
        int index;
        const char* order;
    };
    // The index is the place the child has after the move, counted without its old place: taking A
    // out of ABCD leaves BCD, and putting it in at 2 gives BCAD. Indexes past either end are held
    // to the range, so 99 means last and -5 first. B to 1 is its own place and must change
    // nothing.
    const Case cases[] = {
        {"A", 2, "BCAD"}, {"D", 0, "DABC"}, {"B", 99, "ACDB"}, {"C", -5, "CABD"}, {"B", 1, "ABCD"},
    };
    for (const Case& c : cases) {
        // A new parent for each case, so that every move starts from ABCD and not from the result
        // of the case before.
        SceneObject* parent = SceneObject::Create("P");
        for (const char* n : {"A", "B", "C", "D"}) {
            SceneObject::Create(n, parent);
        }
        SceneObject* moved = parent->Find(c.moved);
        moved->SetSiblingIndex(c.index);
        EXPECT_EQ(Names(*parent), c.order) << c.moved << " to " << c.index;
        // The names are one letter long, so a letter's place in the expected string is also its
        // sibling index.
        EXPECT_EQ(moved->SiblingIndex(), static_cast<int>(std::string(c.order).find(c.moved)));
        SceneObject::Destroy(parent);
    }

    SceneObject* parent = SceneObject::Create("P");
    for (const char* n : {"A", "B", "C"}) {
        SceneObject::Create(n, parent);
    }
    parent->Find("C")->MoveToFirstSibling();
    EXPECT_EQ(Names(*parent), "CAB");
    parent->Find("C")->MoveToLastSibling();
    EXPECT_EQ(Names(*parent), "ABC");
    SceneObject::Create("D", parent);
    EXPECT_EQ(Names(*parent), "ABCD") << "new children go last";

    // Taken before "Second" exists: the number of top-level objects so far is the index the next
    // one must get.
    auto roots = Engine::SceneManager::Instance().ActiveScene().RootObjects();
    SceneObject* second = SceneObject::Create("Second");
    EXPECT_EQ(second->SiblingIndex(), static_cast<int>(roots.size()))
        << "top-level objects are siblings too";
    second->MoveToFirstSibling();
    EXPECT_EQ(Engine::SceneManager::Instance().ActiveScene().RootObjects().front(), second);
}

TEST_F(HierarchyTest, SiblingsKeepTheirOrderThroughAnyMixOfLeavesMovesAndJoins) {
    // A model of one parent's children against the real list, through destroys at every place
    // (enough of them to close up blanks), moves by index, joins and moves to another parent.
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    std::vector<SceneObject*> model;
    // A fixed seed gives the same steps on each run, so a failure reported after some step can be
    // reached again.
    std::mt19937 random(11);
    int made = 0;
    for (int step = 0; step < 3000; ++step) {
        // Of ten values, 0 to 3 add a child, 4 to 6 destroy one, 7 and 8 move one and 9 gives one
        // away. Joining and leaving are equally likely, so the list does not keep growing and
        // often loses children from its middle.
        const int action = static_cast<int>(random() % 10);
        if (model.empty() || action < 4) {
            model.push_back(SceneObject::Create("C" + std::to_string(made++), parent));
            // A join is not compared at once. The next step of another kind compares the whole
            // list, the new children included.
            continue;
        }
        const std::size_t at = random() % model.size();
        SceneObject* chosen = model[at];
        if (action < 7) {
            // The list is compared in this same step, so a destroyed child has to leave its parent
            // at once and not at the end of a frame.
            SceneObject::Destroy(chosen);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (action < 9) {
            // The target is drawn from the size before the child is taken out, so it runs from 0
            // to the last index and still fits afterwards. With three children and a target of 2,
            // two are left and the insert goes at the end.
            const std::size_t to = random() % model.size();
            chosen->SetSiblingIndex(static_cast<int>(to));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(to), chosen);
        } else {
            chosen->SetParent(elsewhere);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // Stops at the first difference, because after it the model and the real list would
        // disagree at almost every later step.
        ASSERT_EQ(parent->Children(), model) << "after step " << step;
        ASSERT_EQ(parent->ChildCount(), model.size());
        // The size may be 0 here, after the last child has left, and a remainder by 0 is
        // undefined, so 1 stands in.
        const std::size_t probe = random() % (model.empty() ? 1 : model.size());
        if (!model.empty()) {
            ASSERT_EQ(parent->Child(probe), model[probe]);
            ASSERT_EQ(model[probe]->SiblingIndex(), static_cast<int>(probe));
        }
    }
}

TEST_F(HierarchyTest, ReparentingKeepsOrResetsWorldPlacement) {
    SceneObject* from = SceneObject::Create("From");
    from->GetTransform().SetLocalPosition({10, 0, 0});
    SceneObject* to = SceneObject::Create("To");
    to->GetTransform().SetLocalPosition({0, 5, 0});
    // A point inside this parent is first scaled, then turned, then moved. Going the other way
    // undoes these in reverse order.
    to->GetTransform().SetLocalEulerAngles({0, 0, 90});
    to->GetTransform().SetLocalScale({2, 2, 2});

    SceneObject* kept = SceneObject::Create("Kept", from);
    kept->GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(kept->GetTransform().Position(), {11, 0, 0});
    // With true the object stays where it is in the world and its local values are worked out
    // anew. (11, 0) less (0, 5) is (11, -5), turned back by 90 degrees (-5, -11), and halved
    // (-2.5, -5.5).
    kept->SetParent(to, true);
    ExpectNear(kept->GetTransform().Position(), {11, 0, 0});
    ExpectNear(kept->GetTransform().LossyScale(), {1, 1, 1});
    EXPECT_TRUE(Quaternion::Approximately(kept->GetTransform().Rotation(), Quaternion::Identity()));
    // Inside the rotated, scaled parent: 11 to the right and 5 down is (-2.5, -5.5) in its frame.
    ExpectNear(kept->GetTransform().LocalPosition(), {-2.5f, -5.5f, 0});
    // Half the size inside a parent of scale 2 keeps the world scale at 1.
    ExpectNear(kept->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});

    SceneObject* reset = SceneObject::Create("Reset", from);
    reset->GetTransform().SetLocalPosition({1, 0, 0});
    // With false the local values stay as they are, and the object moves in the world with its new
    // parent.
    reset->SetParent(to, false);
    ExpectNear(reset->GetTransform().LocalPosition(), {1, 0, 0});
    // (1, 0) scaled by 2 and turned by 90 degrees, from (0, 5).
    ExpectNear(reset->GetTransform().Position(), {0, 7, 0});
    EXPECT_EQ(reset->Parent(), to);
    EXPECT_EQ(Names(*to), "KeptReset");
    EXPECT_EQ(from->ChildCount(), 0u);

    // Without a parent the local position is the world position, so the (0, 7, 0) from above must
    // appear as the local one.
    reset->SetParent(nullptr, true);
    EXPECT_EQ(reset->Parent(), nullptr);
    ExpectNear(reset->GetTransform().LocalPosition(), {0, 7, 0});
}

TEST_F(HierarchyTest, ReparentingIntoOwnSubtreeIsRefused) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", b);
    // Accepting this would close a ring, A over B over C over A, cut off from the top level. The
    // call must leave both ends as they were, and so must making an object its own parent.
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(c->Parent(), b);
    // The path leaves out the object it starts from, so it can be given back to Find on that same
    // object. An empty path finds the object itself, and a path that breaks off part way finds
    // nothing.
    EXPECT_EQ(c->PathFrom(*a), "B/C");
    EXPECT_EQ(a->Find("B/C"), c);
    EXPECT_EQ(a->Find(""), a);
    EXPECT_EQ(a->Find("B/X"), nullptr);
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDisablesAndMovesScenes) {
    auto& manager = Engine::SceneManager::Instance();
    Engine::Scene& other = manager.CreateScene("Other");
    SceneObject* off = SceneObject::Create("Off");
    off->SetActive(false);
    SceneObject* o = SceneObject::Create("O");
    o->AddComponent<SceneTest::Recorder>();
    // Adding the component may already have been recorded, so the list is emptied to leave just
    // what the change of parent causes.
    SceneTest::Calls().clear();
    o->SetParent(off);
    EXPECT_THAT(SceneTest::Calls(), ::testing::ElementsAre("O:disabled"));
    EXPECT_FALSE(o->IsActiveInHierarchy());

    // New top-level objects go into the active scene, so "There" is made in the other one. Only
    // "Off" is moved below it, and O has to change scene along with its parent.
    manager.SetActiveScene(other);
    SceneObject* there = SceneObject::Create("There");
    off->SetParent(there);
    EXPECT_EQ(o->GetScene(), &other);
}

class Base : public Engine::Component {};
class Derived : public Base {};
class Other : public Engine::Component {};

TEST_F(HierarchyTest, ComponentLookupsByExactOrBaseTypeAboveAndBelow) {
    SceneObject* root = SceneObject::Create("Root");
    Other& rootOther = root->AddComponent<Other>();
    SceneObject* mid = SceneObject::Create("Mid", root);
    // The inactive object comes before "Leaf" among the siblings, so a search that includes it
    // must find its component first, and one that skips it must go on to "Leaf".
    SceneObject* off = SceneObject::Create("Off", mid);
    off->SetActive(false);
    Derived& offDerived = off->AddComponent<Derived>();
    SceneObject* leaf = SceneObject::Create("Leaf", mid);
    Base& leafBase = leaf->AddComponent<Base>();
    Derived& leafDerived = leaf->AddComponent<Derived>();

    EXPECT_EQ(leaf->GetComponent<Base>(), &leafBase);
    EXPECT_EQ(leaf->GetComponent<Derived>(), &leafDerived);
    // Components of a derived type count for the base as well, in the order they were added.
    EXPECT_EQ(leaf->GetComponents<Base>(), (std::vector<Base*>{&leafBase, &leafDerived}));
    EXPECT_EQ(leaf->GetComponent<Other>(), nullptr);

    EXPECT_EQ(root->GetComponentBelow<Base>(), &leafBase) << "inactive objects are skipped";
    EXPECT_EQ(root->GetComponentBelow<Base>(true), &offDerived)
        << "hierarchy order, inactive included";
    EXPECT_EQ(root->GetComponentsBelow<Derived>(true),
              (std::vector<Derived*>{&offDerived, &leafDerived}));
    EXPECT_EQ(root->GetComponentsBelow<Derived>(), (std::vector<Derived*>{&leafDerived}));
    EXPECT_EQ(root->GetComponentBelow<Other>(), &rootOther) << "the object itself counts";

    EXPECT_EQ(leaf->GetComponentAbove<Other>(), &rootOther);
    // The search upwards begins at the object itself. "Mid" has no such component on it or above
    // it, and those on its children do not count.
    EXPECT_EQ(leaf->GetComponentAbove<Base>(), &leafBase);
    EXPECT_EQ(mid->GetComponentAbove<Base>(), nullptr);
    // Asked through a component, the lookup covers the object it sits on, so one component can
    // find another beside it.
    EXPECT_EQ(leafBase.GetComponent<Derived>(), &leafDerived);
}

// Interfaces at different places in their classes: after the first, plain, multiple and virtual
// bases of many component types; more types than the lookups remember at once.
struct Listener {
    // The virtual destructor makes the type polymorphic, without which dynamic_cast could not test
    // for it.
    virtual ~Listener() = default;
    int tag = 0;
};
// Has data of its own, so an interface that comes after it in a class lies at a different address
// from one that comes first.
struct Padding {
    virtual ~Padding() = default;
    double filler[3] = {};
};
// The number serves only to make separate types: each N is a component class of its own for the
// lookups to learn.
template <int N>
class Plain : public Engine::Component, public Listener {};
template <int N>
class Behind : public Engine::Component, public Padding, public Listener {};
struct Shared : virtual Listener {};
// Both paths to Listener are virtual, so there is one Listener in the object and the cast to it is
// not ambiguous. Its place depends on the complete type and is found at run time.
template <int N>
class Diamond : public Engine::Component, public Padding, public Shared, public virtual Listener {};
// Has no Listener, so a lookup for that interface must also learn which types to pass over.
template <int N>
class Silent : public Engine::Component, public Padding {};

// Each line adds one kind for all values of N, in rising order. With N up to 11 that makes 48
// components of 48 types, ending with Diamond<11>.
template <int... N>
void AddEveryKind(Engine::SceneObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Plain<N>>(), ...);
    (object.AddComponent<Silent<N>>(), ...);
    (object.AddComponent<Behind<N>>(), ...);
    (object.AddComponent<Diamond<N>>(), ...);
}

TEST_F(HierarchyTest, InterfaceLookupsFindWhatACastFindsForEveryKindOfBase) {
    // Two objects with the same kinds in the same order: the second is looked up from what the
    // first taught, and each must give its own components, at their own addresses.
    std::vector<SceneObject*> objects{SceneObject::Create("A"), SceneObject::Create("B")};
    for (SceneObject* object : objects) {
        AddEveryKind(*object, std::make_integer_sequence<int, 12>{});
    }
    // The later rounds repeat the lookups on types already seen, which must give the same answers
    // as the first.
    for (int round = 0; round < 3; ++round) {
        for (SceneObject* object : objects) {
            std::vector<Listener*> expected;
            std::vector<Padding*> padded;
            // The cast is the reference. It gives the address of the interface part inside the
            // component, so comparing pointers below also catches a right component returned at a
            // wrong offset.
            for (Engine::Component* c : object->AllComponents()) {
                if (auto* listener = dynamic_cast<Listener*>(c)) {
                    expected.push_back(listener);
                }
                if (auto* padding = dynamic_cast<Padding*>(c)) {
                    padded.push_back(padding);
                }
            }
            // Three of the four kinds carry a Listener, 12 types each. The check also keeps two
            // empty lists from passing as equal.
            ASSERT_EQ(expected.size(), 36u);
            EXPECT_EQ(object->GetComponents<Listener>(), expected) << "round " << round;
            EXPECT_EQ(object->GetComponents<Padding>(), padded) << "round " << round;
            EXPECT_EQ(object->GetComponent<Listener>(), expected.front());
            // Diamond<11> was added last, so the last Listener belongs to it. Going from a virtual
            // base down to the class needs dynamic_cast, as static_cast is not allowed there.
            EXPECT_EQ(object->GetComponent<Diamond<11>>(),
                      dynamic_cast<Diamond<11>*>(expected.back()));
            EXPECT_EQ(object->GetComponent<Other>(), nullptr);
        }
    }
}

TEST_F(HierarchyTest, RectTransformFollowsAnchorsInsideItsParent) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    Engine::RectTransform& canvasRect = canvas->AddRectTransform();
    canvasRect.size = {1000, 2000};
    canvasRect.pivot = {0, 0};
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    Engine::RectTransform& rect = panel->AddRectTransform();
    // The anchors are shares of the parent's size: 100 to 900 across and 500 to 1500 up, a span of
    // 800 x 1000.
    rect.lowerAnchor = {0.1f, 0.25f};
    rect.upperAnchor = {0.9f, 0.75f};
    rect.pivot = {0.5f, 0.5f};
    // Between spread anchors the size is added to their span, so -20 makes the panel 780 wide and
    // 0 leaves the height at 1000.
    rect.size = {-20, 0};
    rect.anchoredPosition = {5, 0};

    // The rectangle is measured from its own pivot: with the pivot in the middle, it starts at
    // minus half of 780 and of 1000.
    const Engine::Rect r = rect.GetRect();
    ExpectNear({r.x, r.y, 0}, {-390, -500, 0});
    ExpectNear({r.width, r.height, 0}, {780, 1000, 0});
    // The pivot's point between the anchors is (500, 1000), and the anchored position adds 5
    // across.
    ExpectNear(panel->GetTransform().LocalPosition(), {505, 1000, 0});
    ExpectNear(panel->GetTransform().Position(), {505, 1000, 0});

    // Setting the position works backwards into the anchored one: (500, 900) less (500, 1000) is
    // (0, -100). The anchors have no say in z, which is kept as given.
    panel->GetTransform().SetLocalPosition({500, 900, 3});
    ExpectNear(rect.anchoredPosition, {0, -100});
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().z, 3);
}

TEST_F(HierarchyTest, EulerAnglesReadBackAsGiven) {
    // Many triples of angles describe the same turn, so these are ones that read back unchanged:
    // not negative, below 360, and with x short of 90. A turn of 350 must not come back as -10.
    const Vector3 cases[] = {{0, 0, 90}, {30, 45, 60}, {0, 0, 270}, {10, 350, 0}};
    for (Vector3 c : cases) {
        ExpectNear(Quaternion::Euler(c).EulerAngles(), c);
    }
    // A quarter turn about z takes right to up, and one about y takes z to x. This fixes the
    // direction of turning, which reading the angles back would not show.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3{0, 0, 1}, {1, 0, 0});
}

} // namespace

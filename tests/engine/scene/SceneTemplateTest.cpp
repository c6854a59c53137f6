/*
 * Builds object trees from template files, from JSON and from other objects, and checks that each
 * copy is complete and refers to its own parts. The fixture registers Aimer and Lamp by name, with
 * Aimer's references listed one by one, so that templates can create them and copies can redirect
 * their handles. A reference to a part of the copied tree must lead to the matching part of the
 * copy, and one to an object outside must stay as it is. Components record what they saw in
 * OnCreated, which shows when fields were filled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/scene/SceneTestSupport.h"

using Engine::Handle;
using Engine::SceneObject;
using Engine::SceneTemplates;

namespace {

class Lamp : public Engine::Component {
public:
    // Stays 0 until OnCreated runs, which tells a lamp that was merely copied from one that was
    // created.
    int created = 0;

protected:
    void OnCreated() override { ++created; }
};

class Aimer : public Engine::Component {
public:
    // The turret template sets 2.5, so a value of 1 means that the field was not read.
    float speed = 1;
    // The handles cover the kinds of reference a copy has to redirect: to an object, to a
    // component and to a list of objects. The last one, outside, is for a target that is not part
    // of the tree.
    Handle<SceneObject> barrel;
    Handle<Lamp> muzzleLight;
    std::vector<Handle<SceneObject>> sights;
    Handle<SceneObject> outside;
    // Keeps -1 while OnCreated has not run; after that it holds the speed as it was at that
    // moment.
    float speedSeenAtCreation = -1;

    // Covers the plain field only; the handles are declared through Reference in the fixture
    // below.
    TOLV_FIELDS(Aimer, TOLV_FIELD(speed))

protected:
    void OnCreated() override { speedSeenAtCreation = speed; }
};

// Adds a component to its object as it is created, which is live at once on an active object.
class Adder : public Engine::Component {
protected:
    void OnCreated() override { GetSceneObject().AddComponent<SceneTest::Recorder>(); }
};

class TemplateTest : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto& registry = Engine::ComponentRegistry::Instance();
        // Pairs each reference's name with the member that holds it. The member's type says
        // whether an object, a component or a list is meant.
        registry.Register<Aimer>("Aimer")
            .Reference("barrel", &Aimer::barrel)
            .Reference("muzzleLight", &Aimer::muzzleLight)
            .Reference("sights", &Aimer::sights)
            .Reference("outside", &Aimer::outside);
        registry.Register<Lamp>("Lamp");
    }
};

TEST_F(TemplateTest, TemplateWithReferenceToItsOwnChildGivesEachCopyItsOwnChild) {
    SceneObject* first = SceneTemplates::Instantiate("Prefabs/Turret");
    SceneObject* second = SceneTemplates::Instantiate("Prefabs/Turret");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    for (SceneObject* copy : {first, second}) {
        Aimer* aimer = copy->GetComponent<Aimer>();
        ASSERT_NE(aimer, nullptr);
        // The expected target is looked up by path inside the same copy, so a handle that still
        // led to the template or to the other copy would fail here.
        EXPECT_EQ(aimer->barrel.Get(), copy->Find("Base/Barrel"));
        EXPECT_EQ(aimer->muzzleLight.Get(), copy->Find("Base/Barrel/Light")->GetComponent<Lamp>());
        ASSERT_EQ(aimer->sights.size(), 3u);
        EXPECT_EQ(aimer->sights[0].Get(), copy->Find("Base"));
        EXPECT_EQ(aimer->sights[1].Get(), copy);
        // An entry without a target keeps its place in the list, so the size stays 3.
        EXPECT_EQ(aimer->sights[2].Get(), nullptr);
        EXPECT_FLOAT_EQ(aimer->speed, 2.5f);
        EXPECT_FLOAT_EQ(aimer->speedSeenAtCreation, 2.5f) << "fields are filled before OnCreated";
        EXPECT_EQ(copy->Tag(), "Building");
        EXPECT_EQ(copy->Layer(), 3);
        EXPECT_EQ(copy->GetTransform().LocalPosition(), (Engine::Vector3{1, 2, 0}));
        EXPECT_NEAR(copy->Find("Base/Barrel")->GetTransform().LocalEulerAngles().z, 90, 1e-3);
        SceneObject* light = copy->Find("Base/Barrel/Light");
        // The object's inactive flag and the component's disabled flag are both carried over.
        EXPECT_FALSE(light->IsActiveSelf());
        EXPECT_FALSE(light->GetComponent<Lamp>()->IsEnabled());
        EXPECT_EQ(light->GetComponent<Lamp>()->created, 0) << "inactive in the copy";
    }
    // The template itself is never live.
    SceneObject* model = SceneTemplates::Load("Prefabs/Turret");
    EXPECT_EQ(model->GetScene(), nullptr);
    EXPECT_FLOAT_EQ(model->GetComponent<Aimer>()->speedSeenAtCreation, -1);
}

TEST_F(TemplateTest, DeepCopyOfLiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    SceneObject* original = SceneTemplates::Instantiate("Prefabs/Turret");
    Aimer* aimer = original->GetComponent<Aimer>();
    // These changes are made to the live object and not to its template: the copy must have speed
    // 7, not the template's 2.5, and the new name.
    aimer->outside = elsewhere;
    aimer->speed = 7;
    original->Find("Base")->SetName("Renamed");

    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* copy = SceneObject::Instantiate(*original, holder);
    EXPECT_EQ(copy->Parent(), holder);
    Aimer* copied = copy->GetComponent<Aimer>();
    ASSERT_NE(copied, aimer);
    EXPECT_FLOAT_EQ(copied->speed, 7);
    EXPECT_EQ(copied->barrel.Get(), copy->Find("Renamed/Barrel"));
    EXPECT_EQ(copied->sights[1].Get(), copy);
    // Elsewhere is not part of the copied tree, so both objects share it.
    EXPECT_EQ(copied->outside.Get(), elsewhere);
    EXPECT_EQ(aimer->barrel.Get(), original->Find("Renamed/Barrel")) << "the original is untouched";

    // The copy's parts start with the original's names and keep their own once renamed.
    copy->Find("Renamed")->SetName("Moved");
    EXPECT_EQ(original->Find("Renamed")->Name(), "Renamed");
    EXPECT_EQ(copy->Find("Moved/Barrel"), copied->barrel.Get());
    // A name equal to the default one still counts as given: the copy must not fall back to
    // Turret, the name it started with.
    copy->SetName(SceneObject::Constants::DEFAULT_NAME);
    EXPECT_EQ(copy->Name(), SceneObject::Constants::DEFAULT_NAME);
    EXPECT_EQ(original->Name(), "Turret");
}

TEST_F(TemplateTest, MissingTemplateIsNotKeptAndBadPartsAreSkipped) {
    EXPECT_EQ(SceneTemplates::Load("Prefabs/Nothing"), nullptr);
    // A failed load leaves no entry behind that would count as loaded.
    EXPECT_FALSE(SceneTemplates::IsLoaded("Prefabs/Nothing"));
    EXPECT_EQ(SceneTemplates::Instantiate("Prefabs/Nothing"), nullptr);

    // Has to exist before the template is built, as it counts the errors logged from here on.
    Engine::LogCapture capture;
    SceneObject* broken = SceneTemplates::Instantiate("Prefabs/Broken");
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(broken->GetComponent<Aimer>(), nullptr);
    EXPECT_FLOAT_EQ(broken->GetComponent<Aimer>()->speed, 1)
        << "an unreadable field keeps its default";
    EXPECT_EQ(broken->GetComponent<Aimer>()->barrel.Get(), nullptr);
    // The Aimer is the one component left; the parts that could not be built are left out instead
    // of failing the whole tree.
    EXPECT_EQ(broken->AllComponents().size(), 1u);
    EXPECT_GE(capture.Count(Engine::LogLevel::Error), 3u);
}

TEST_F(TemplateTest, TreeFromJsonStraightIntoTheScene) {
    const Engine::Json tree = Engine::Json::parse(R"({
        "name": "Panel", "rectTransform": {"lowerAnchor": {"x": 0, "y": 0}, "upperAnchor": {"x": 1, "y": 1}, "size": {"x": 0, "y": 0}},
        "children": [{"name": "Icon", "components": [{"type": "Lamp"}]}]
    })");
    SceneObject* parent = SceneObject::Create("Parent");
    // The tree goes below a live parent and Icon is active by default, so its lamp has been
    // created when the call returns.
    SceneObject* panel = SceneTemplates::InstantiateTree(tree, parent);
    EXPECT_EQ(panel->Parent(), parent);
    ASSERT_NE(panel->GetRectTransform(), nullptr);
    EXPECT_EQ(panel->GetRectTransform()->upperAnchor, (Engine::Vector2{1, 1}));
    EXPECT_EQ(panel->Find("Icon")->GetComponent<Lamp>()->created, 1);
}

TEST_F(TemplateTest, CopiesFollowAnOriginalWhoseReferencesMoveAmongItsPartsAndOutOfIt) {
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    SceneObject* original = SceneTemplates::Instantiate("Prefabs/Turret");
    // Wide enough that the copy's parts are more than a short scan looks through.
    for (int i = 0; i < 20; ++i) {
        // Spare0 to Spare19 become siblings under Base, so a target such as Spare19 lies far from
        // the start of the tree.
        SceneObject::Create("Spare" + std::to_string(i), original->Find("Base"));
    }
    Aimer* aimer = original->GetComponent<Aimer>();
    struct Case {
        const char* barrel; // a path in the original, or null for the object outside it
        const char* sight;  // the one sight left, or null to keep the template's three
    };
    // The cases run in this order on one original, so each starts from the references the last one
    // left. The barrel moves among the parts, out of the tree and back in, and the sights go from
    // three to one and back, so anything remembered from an earlier copy would show as a wrong
    // target.
    const Case cases[] = {{"Base/Barrel", nullptr},
                          {"Base/Spare19", "Base/Spare3"},
                          {"", nullptr},
                          {nullptr, "Base/Barrel/Light"},
                          {"Base/Barrel", nullptr}};
    for (const Case& c : cases) {
        aimer->barrel = c.barrel != nullptr ? original->Find(c.barrel) : elsewhere;
        if (c.sight != nullptr) {
            aimer->sights = {Handle<SceneObject>(original->Find(c.sight))};
        } else {
            aimer->sights = {original->Find("Base"), original, nullptr};
        }
        // Twice each: the second copy of an unchanged original is made as the first was.
        for (int round = 0; round < 2; ++round) {
            SceneObject* copy = SceneObject::Instantiate(*original);
            const Aimer* copied = copy->GetComponent<Aimer>();
            const std::string label = std::string(c.barrel != nullptr ? c.barrel : "outside") +
                                      " round " + std::to_string(round);
            // An inside target is expected at the same path in the copy, an outside one as the
            // very same object.
            EXPECT_EQ(copied->barrel.Get(), c.barrel != nullptr ? copy->Find(c.barrel) : elsewhere)
                << label;
            // No case changes this reference, so it must stay right while those beside it move.
            EXPECT_EQ(copied->muzzleLight.Get(),
                      copy->Find("Base/Barrel/Light")->GetComponent<Lamp>())
                << label;
            if (c.sight != nullptr) {
                ASSERT_EQ(copied->sights.size(), 1u) << label;
                EXPECT_EQ(copied->sights[0].Get(), copy->Find(c.sight)) << label;
            } else {
                ASSERT_EQ(copied->sights.size(), 3u) << label;
                EXPECT_EQ(copied->sights[0].Get(), copy->Find("Base")) << label;
                EXPECT_EQ(copied->sights[1].Get(), copy) << label;
                EXPECT_EQ(copied->sights[2].Get(), nullptr) << label;
            }
        }
    }
}

TEST_F(TemplateTest, InactiveCopyIsCreatedWithoutBecomingLiveUntilItsUserActivatesIt) {
    // A detached object belongs to the test through the pointer and is in no scene. Adding
    // recorders to it calls nothing back, so the two created entries expected below come from the
    // copy.
    std::unique_ptr<SceneObject> model = SceneObject::CreateDetached("Coin");
    model->AddComponent<SceneTest::Recorder>();
    std::unique_ptr<SceneObject> icon = SceneObject::CreateDetached("Icon");
    icon->AddComponent<SceneTest::Recorder>();
    // Hands ownership of the icon to the model; the local pointer is empty afterwards.
    SceneObject::Place(std::move(icon), model.get());

    // OnCreated runs here although the copy ends inactive, unlike for a component added to an
    // object that is already off, whose OnCreated waits for activation.
    SceneObject* copy = SceneObject::InstantiateInactive(*model);
    SceneObject* copiedIcon = copy->Find("Icon");
    ASSERT_NE(copiedIcon, nullptr);
    EXPECT_EQ(copy->GetScene(), &Engine::SceneManager::Instance().ActiveScene());
    EXPECT_EQ(copiedIcon->GetScene(), copy->GetScene());
    // Just the root's own flag is off. The icon keeps its flag on, so activating the root is
    // enough to make both live.
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_TRUE(copiedIcon->IsActiveSelf());
    EXPECT_FALSE(copiedIcon->IsActiveInHierarchy());
    EXPECT_FALSE(copiedIcon->GetComponent<SceneTest::Recorder>()->IsLive());
    EXPECT_THAT(SceneTest::Calls(), ::testing::ElementsAre("Coin:created", "Icon:created"));

    SceneTest::Calls().clear();
    copy->SetActive(true);
    EXPECT_TRUE(copiedIcon->IsActiveInHierarchy());
    // OnCreated ran during the copy and does not come again.
    EXPECT_THAT(SceneTest::Calls(), ::testing::ElementsAre("Coin:enabled", "Icon:enabled"));

    // A component made live while the copy is created is stopped as the copy ends inactive.
    std::unique_ptr<SceneObject> adding = SceneObject::CreateDetached("Adding");
    adding->AddComponent<Adder>();
    SceneTest::Calls().clear();
    // Adder's OnCreated adds a Recorder while the copy is still active, so it is created and
    // enabled at once. Switching the root off at the end then disables it, which gives the three
    // entries in this order.
    SceneObject* added = SceneObject::InstantiateInactive(*adding);
    EXPECT_FALSE(added->IsActiveInHierarchy());
    ASSERT_NE(added->GetComponent<SceneTest::Recorder>(), nullptr);
    EXPECT_FALSE(added->GetComponent<SceneTest::Recorder>()->IsLive());
    EXPECT_THAT(SceneTest::Calls(),
                ::testing::ElementsAre("Adding:created", "Adding:enabled", "Adding:disabled"));
}

} // namespace

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    int created = 0;

protected:
    void OnCreated() override { ++created; }
};

class Aimer : public Engine::Component {
public:
    float speed = 1;
    Handle<SceneObject> barrel;
    Handle<Lamp> muzzleLight;
    std::vector<Handle<SceneObject>> sights;
    Handle<SceneObject> outside;
    float speedSeenAtCreation = -1;

    TOLV_FIELDS(Aimer, TOLV_FIELD(speed))

protected:
    void OnCreated() override { speedSeenAtCreation = speed; }
};

class TemplateTest : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto& registry = Engine::ComponentRegistry::Instance();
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
        EXPECT_EQ(aimer->barrel.Get(), copy->Find("Base/Barrel"));
        EXPECT_EQ(aimer->muzzleLight.Get(), copy->Find("Base/Barrel/Light")->GetComponent<Lamp>());
        ASSERT_EQ(aimer->sights.size(), 3u);
        EXPECT_EQ(aimer->sights[0].Get(), copy->Find("Base"));
        EXPECT_EQ(aimer->sights[1].Get(), copy);
        EXPECT_EQ(aimer->sights[2].Get(), nullptr);
        EXPECT_FLOAT_EQ(aimer->speed, 2.5f);
        EXPECT_FLOAT_EQ(aimer->speedSeenAtCreation, 2.5f) << "fields are filled before OnCreated";
        EXPECT_EQ(copy->Tag(), "Building");
        EXPECT_EQ(copy->Layer(), 3);
        EXPECT_EQ(copy->GetTransform().LocalPosition(), (Engine::Vector3{1, 2, 0}));
        EXPECT_NEAR(copy->Find("Base/Barrel")->GetTransform().LocalEulerAngles().z, 90, 1e-3);
        SceneObject* light = copy->Find("Base/Barrel/Light");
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
    EXPECT_EQ(copied->outside.Get(), elsewhere);
    EXPECT_EQ(aimer->barrel.Get(), original->Find("Renamed/Barrel")) << "the original is untouched";

    // The copy's parts start with the original's names and keep their own once renamed.
    copy->Find("Renamed")->SetName("Moved");
    EXPECT_EQ(original->Find("Renamed")->Name(), "Renamed");
    EXPECT_EQ(copy->Find("Moved/Barrel"), copied->barrel.Get());
    copy->SetName(SceneObject::Constants::DEFAULT_NAME);
    EXPECT_EQ(copy->Name(), SceneObject::Constants::DEFAULT_NAME);
    EXPECT_EQ(original->Name(), "Turret");
}

TEST_F(TemplateTest, MissingTemplateIsNotKeptAndBadPartsAreSkipped) {
    EXPECT_EQ(SceneTemplates::Load("Prefabs/Nothing"), nullptr);
    EXPECT_FALSE(SceneTemplates::IsLoaded("Prefabs/Nothing"));
    EXPECT_EQ(SceneTemplates::Instantiate("Prefabs/Nothing"), nullptr);

    Engine::LogCapture capture;
    SceneObject* broken = SceneTemplates::Instantiate("Prefabs/Broken");
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(broken->GetComponent<Aimer>(), nullptr);
    EXPECT_FLOAT_EQ(broken->GetComponent<Aimer>()->speed, 1)
        << "an unreadable field keeps its default";
    EXPECT_EQ(broken->GetComponent<Aimer>()->barrel.Get(), nullptr);
    EXPECT_EQ(broken->AllComponents().size(), 1u);
    EXPECT_GE(capture.Count(Engine::LogLevel::Error), 3u);
}

TEST_F(TemplateTest, TreeFromJsonStraightIntoTheScene) {
    const Engine::Json tree = Engine::Json::parse(R"({
        "name": "Panel", "rectTransform": {"lowerAnchor": {"x": 0, "y": 0}, "upperAnchor": {"x": 1, "y": 1}, "size": {"x": 0, "y": 0}},
        "children": [{"name": "Icon", "components": [{"type": "Lamp"}]}]
    })");
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* panel = SceneTemplates::InstantiateTree(tree, parent);
    EXPECT_EQ(panel->Parent(), parent);
    ASSERT_NE(panel->GetRectTransform(), nullptr);
    EXPECT_EQ(panel->GetRectTransform()->upperAnchor, (Engine::Vector2{1, 1}));
    EXPECT_EQ(panel->Find("Icon")->GetComponent<Lamp>()->created, 1);
}

} // namespace

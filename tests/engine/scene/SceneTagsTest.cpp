/*
 * Looks objects up by tag across scenes and checks which tags may be asked for. The objects live
 * in the SceneManager singleton and the defined tags in SceneTags' static state, so the fixture
 * resets both before and after a test to keep tests apart.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTags.h"

using Engine::SceneManager;
using Engine::SceneObject;
using Engine::SceneTags;

namespace {

class SceneTagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        SceneTags::Reset();
    }
    void TearDown() override {
        SceneManager::Instance().Reset();
        SceneTags::Reset();
    }
};

TEST_F(SceneTagsTest, FindsTheFirstActiveTaggedObjectDepthFirstAcrossScenes) {
    SceneTags::Define("Canvas");
    SceneObject* first = SceneObject::Create("First");
    SceneObject* hidden = SceneObject::Create("Hidden", first);
    hidden->SetTag("Canvas");
    hidden->SetActive(false);
    // Nested lies two levels below First and still comes before the root Later, since First's
    // whole branch is searched first. Middle carries no tag and does not stop the search.
    SceneObject* nested = SceneObject::Create("Nested", SceneObject::Create("Middle", first));
    nested->SetTag("Canvas");
    SceneObject* later = SceneObject::Create("Later");
    later->SetTag("Canvas");
    // The first scene stays loaded beside Other. Kept then moves to the persistent scene, whose
    // objects are listed last.
    SceneManager::Instance().SetActiveScene(SceneManager::Instance().CreateScene("Other"));
    SceneObject* kept = SceneObject::Create("Kept");
    kept->SetTag("Canvas");
    kept->KeepAcrossSceneLoads();

    EXPECT_EQ(SceneTags::FindWithTag("Canvas"), nested);
    EXPECT_EQ(SceneTags::FindAllWithTag("Canvas"),
              (std::vector<SceneObject*>{nested, later, kept}));
}

TEST_F(SceneTagsTest, ADefinedTagThatNoObjectCarriesFindsNothing) {
    SceneTags::Define("Canvas");
    SceneObject::Create("Plain");
    EXPECT_EQ(SceneTags::FindWithTag("Canvas"), nullptr);
    EXPECT_EQ(SceneTags::FindWithTag(SceneObject::Constants::UNTAGGED)->Name(), "Plain");
}

TEST_F(SceneTagsTest, AnUndefinedTagThrowsEvenWhenAnObjectCarriesIt) {
    // SetTag accepts a tag that is not defined; the search is what throws.
    SceneObject::Create("Odd")->SetTag("Canvas");
    EXPECT_THROW(SceneTags::FindWithTag("Canvas"), Engine::UndefinedTagError);
    SceneTags::Define("Canvas");
    SceneTags::Reset();
    EXPECT_FALSE(SceneTags::IsDefined("Canvas"));
    // Reset drops defined tags but leaves the built-in ones.
    EXPECT_TRUE(SceneTags::IsDefined("MainCamera"));
}

} // namespace

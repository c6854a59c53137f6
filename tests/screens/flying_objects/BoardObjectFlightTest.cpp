// A collected board object's icon flown through the game's own template: an object configured
// with only a template ("castle_1") shows its rendered picture through the icon's preview while
// it flies, and gives the picture back when the flight ends. With TOLV_SCREENSHOT_DIR set, the
// flight is kept as a PNG there.

#include <gtest/gtest.h>

#include <memory>

#include "data_model/generated/Contexts.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/flying_objects/BoardFlyingObject.h"
#include "screens/flying_objects/BoardFlyingObjectData.h"
#include "screens/preview/ObjectPreview.h"
#include "screens/preview/PrefabPreviewCache.h"
#include "tests/screens/flying_objects/GameFlightsFixture.h"

namespace {

class BoardObjectFlightTest : public GameFlightsFixture {
protected:
    void SetUp() override {
        GameFlightsFixture::SetUp();
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        ASSERT_TRUE(ConfigManager::LoadJsonData(
            R"({"castle_1": {"Prefab": {"path": "Prefabs/Castles/Castle1"}}})"));
    }
};

TEST_F(BoardObjectFlightTest, ACastleOfOnlyATemplateFliesShowingItsRenderedPicture) {
    auto data = std::make_shared<BoardFlyingObjectData>();
    data->objectId = "castle_1";
    data->assetPath = "Prefabs/UI/FlyingObjects/BoardObject";
    data->targetId = "Gold";
    data->startViewportPosition = {0.3f, 0.3f, 0.0f};
    module->CreateFlyingObject(data);
    ASSERT_NE(data->gameObject.Get(), nullptr);
    auto* icon = data->gameObject->GetComponent<BoardFlyingObject>();
    ASSERT_NE(icon, nullptr);
    ObjectPreview* preview = icon->objectPreview.Get();
    ASSERT_NE(preview, nullptr) << "the template's icon shows its object through a preview";
    Frames(8); // rendered at the end of the first frame; the icon has swollen on its way
    ASSERT_FALSE(data->isReached);
    EXPECT_EQ(preview->ObjectID(), "castle_1");
    ASSERT_TRUE(preview->HoldsPicture());
    const auto picture = preview->Texture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 80) << "the icon's size, the castle being square";
    EXPECT_TRUE(preview->RawImageChild()->GetSceneObject().IsActiveInHierarchy());
    EXPECT_TRUE(SaveScreenshot("board_object_castle_flight.png"));

    FramesUntilEnded(*data);
    EXPECT_TRUE(data->isDestroyed);
    EXPECT_EQ(PrefabPreviewCache::Instance().Cache().at("Prefabs/Castles/Castle1").UsageCount(), 0u)
        << "the picture is given back with the icon";
}

} // namespace

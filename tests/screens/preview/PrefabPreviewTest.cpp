// Pictures of templates rendered off screen and shared through the preview cache: one render per
// template and needed size, one at a time; pictures freed 10 unscaled seconds after their last
// user; failures that give no picture and leave the queue going; and the preview element that
// shows a sprite or a fitted picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/core/LogCapture.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/preview/ObjectPreview.h"
#include "screens/preview/PrefabPreviewCache.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

constexpr const char* BAR = "Tests/Preview/Bar"; // one sprite twice as wide as it is high
// Present but with nothing to draw, so its render fails later than the one for MISSING, where no
// template is found at all. The two failures log different messages.
constexpr const char* EMPTY = "Tests/Preview/Empty";
constexpr const char* MISSING = "Tests/Preview/Missing";

// Each object stands for one case: "castle_1" and "bar" have only a template, "gold" has a sprite
// and a template so that the sprite can be seen to win, and "plain" has neither.
constexpr const char* PREVIEW_DATA = R"({
  "castle_1": {"Prefab": {"path": "Prefabs/Castles/Castle1"}},
  "bar": {"Prefab": {"path": "Tests/Preview/Bar"}},
  "gold": {"Info": {"name": "Gold", "image": "Currencies#Gold"},
           "Prefab": {"path": "Tests/Preview/Bar"}},
  "plain": {"Info": {"name": "Plain"}}
})";

class PrefabPreviewTest : public RenderTest::HeadlessScreenFixture<64, 64> {
protected:
    static constexpr double FRAME = 1.0 / 30.0;

    // The shared contexts are replaced before the JSON is loaded, so a test does not meet entities
    // left by an earlier one. A failed load is fatal here, and gtest then skips the test body.
    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        Engine::SceneTemplates::Clear();
        Engine::RenderComponents::Register();
        Engine::Ui::UiComponents::Register();
        ObjectPreview::RegisterType();
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        ASSERT_TRUE(ConfigManager::LoadJsonData(PREVIEW_DATA));
    }

    PrefabPreviewCache& Cache() { return PrefabPreviewCache::Instance(); }
    // The cache may have no generator yet, which counts as no renders.
    std::int64_t Renders() {
        return Cache().Generator() != nullptr ? Cache().Generator()->RenderCount() : 0;
    }
    void Frames(int count) { driver.StepFrames(count, FRAME); }

    /// A request whose callback keeps every picture it is given.
    PrefabPreviewCache::TextureHandle* Request(const std::string& path, int width, int height) {
        return Cache().GetPreview({path, {width, height}},
                                  [this](const std::shared_ptr<Engine::Texture>& texture) {
                                      received.push_back(texture);
                                  });
    }

    /// A preview element of `width` x `height` canvas units.
    ObjectPreview& MakePreview(float width, float height) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Preview");
        object->AddRectTransform().size = {width, height};
        return object->AddComponent<ObjectPreview>();
    }

    // Holds one entry per callback call, not per picture, so the same texture can appear several
    // times. The shared pointers also keep textures alive after the cache has dropped its entry,
    // which is why the expiry test asks the cache and not this list.
    std::vector<std::shared_ptr<Engine::Texture>> received;
};

TEST_F(PrefabPreviewTest, PreviewsOfOneTemplateShareOnePictureAndOneRender) {
    Request(BAR, 100, 100);
    // The same size again while the first request is still waiting: it joins that render, and both
    // callbacks get the same texture.
    Request(BAR, 100, 100);
    Frames(2);
    EXPECT_EQ(Renders(), 1);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], received[1]);
    EXPECT_EQ(received[0]->Width(), 100);
    // The sprite is 2:1, so the width reaches its limit first: 100 wide gives 100 / 2 = 50 high.
    EXPECT_EQ(received[0]->Height(), 50) << "the template's aspect, fitted inside 100 x 100";
    // Neither handle was returned, so both still count as users.
    EXPECT_EQ(Cache().Cache().at(BAR).UsageCount(), 2u);
}

TEST_F(PrefabPreviewTest, LargerRequestsRenderAgainAndAQueuedOneAbsorbsTheLargest) {
    Request(BAR, 100, 100); // its render runs at the end of this frame
    Request(BAR, 150, 150); // queued behind it
    Request(BAR, 200, 200); // enlarges the queued one
    EXPECT_TRUE(Cache().IsRendering());
    EXPECT_EQ(Cache().QueuedCount(), 1u);
    Frames(4);
    // Three requests end in two renders, 100 and then 200. The 150 request was enlarged while it
    // waited, so that size is never drawn.
    EXPECT_EQ(Renders(), 2);
    ASSERT_FALSE(received.empty());
    const std::shared_ptr<Engine::Texture> latest = Cache().Cache().at(BAR).Texture2D();
    EXPECT_EQ(latest->Width(), 200);
    EXPECT_EQ(received.back(), latest);
    // Every holder of the template is called for each new picture, whatever size it asked for: 3
    // holders x 2 renders = 6 calls.
    EXPECT_EQ(received.size(), 6u) << "each of the three holders got both pictures";
}

TEST_F(PrefabPreviewTest, ARequestNotLargerOnBothSidesGetsTheHeldPictureWithoutARender) {
    Request(BAR, 100, 100);
    Frames(2);
    received.clear();
    // Wider than the held 100 x 100 but not higher. A new render needs both sides to be larger.
    Request(BAR, 200, 50);
    EXPECT_EQ(received.size(), 1u) << "called at once with the held picture";
    Frames(2);
    EXPECT_EQ(Renders(), 1);
    // The entry keeps the size that was asked for, 100 x 100, although the picture itself is 100 x
    // 50.
    EXPECT_EQ(Cache().Cache().at(BAR).Definition().size, Engine::Vector2Int(100, 100));
}

TEST_F(PrefabPreviewTest, APictureIsFreedTenUnscaledSecondsAfterItsLastHandle) {
    driver.GetClock().SetTimeScale(0.0); // game time stands still; the countdown does not
    auto* handle = Request(BAR, 100, 100);
    Frames(2);
    Cache().ReturnHandle(handle);
    driver.StepFrames(99, 0.1); // 9.9 s
    ASSERT_TRUE(Cache().Cache().contains(BAR));
    // A new user within the ten seconds stops the countdown. The next return starts it again from
    // zero, not from the 9.9 s already counted.
    handle = Request(BAR, 100, 100);
    // Two frames are enough for a render to run, so an unchanged count means that none was queued.
    Frames(2);
    EXPECT_EQ(Renders(), 1) << "reused within ten seconds";
    Cache().ReturnHandle(handle);
    // 101 steps of 0.1 s make 10.1 s, just past the limit.
    driver.StepFrames(101, 0.1);
    EXPECT_FALSE(Cache().Cache().contains(BAR));
    Request(BAR, 100, 100);
    Frames(2);
    EXPECT_EQ(Renders(), 2) << "rendered again after expiry";
}

TEST_F(PrefabPreviewTest, FailedRendersGiveNoPictureAndTheQueueGoesOn) {
    Engine::LogCapture log;
    Request(MISSING, 100, 100);
    Request(EMPTY, 100, 100);
    Request(BAR, 0, 0); // an element with no size yet
    // Renders run one at a time, so three requests need several frames. The last one can only
    // succeed if both failures before it released the queue.
    Frames(6);
    EXPECT_FALSE(Cache().IsRendering());
    EXPECT_EQ(Cache().QueuedCount(), 0u);
    // A failed template keeps its entry, with no texture in it; at() would throw if the entry had
    // been removed.
    EXPECT_EQ(Cache().Cache().at(MISSING).Texture2D(), nullptr);
    EXPECT_EQ(Cache().Cache().at(EMPTY).Texture2D(), nullptr);
    ASSERT_EQ(received.size(), 1u) << "only the template that draws gets a picture";
    // A side of zero is raised to one pixel, so a request without a size still gives a valid
    // texture instead of a failure.
    EXPECT_EQ(received[0]->Width(), 1);
    EXPECT_EQ(received[0]->Height(), 1);
    EXPECT_TRUE(log.Contains("No template Tests/Preview/Missing to preview"));
    EXPECT_TRUE(log.Contains("draws nothing to preview"));
}

TEST_F(PrefabPreviewTest, HandleIdsWrapToZeroAndReturnedHandlesAreReused) {
    // Ids go up by one and wrap at the modulus: from HANDLE_ID_MODULUS - 2 the next is
    // HANDLE_ID_MODULUS - 1, and the one after that is 0.
    Cache().lastHandleId = PrefabPreviewCache::Constants::HANDLE_ID_MODULUS - 2;
    auto* first = Request(BAR, 10, 10);
    EXPECT_EQ(first->id, PrefabPreviewCache::Constants::HANDLE_ID_MODULUS - 1);
    Cache().ReturnHandle(first);
    // An id of -1 marks a handle as returned, and it is how a second return can be told from the
    // first. A handle pooled twice could be handed to two users at once.
    EXPECT_EQ(first->id, -1);
    Cache().ReturnHandle(first); // a second return is ignored
    auto* second = Request(BAR, 10, 10);
    EXPECT_EQ(second, first) << "from the pool";
    EXPECT_EQ(second->id, 0);
}

TEST_F(PrefabPreviewTest, ATemplateOnlyObjectShowsItsRenderedPictureFittedInTheElement) {
    ObjectPreview& castle = MakePreview(100, 100);
    castle.SetObjectID("castle_1");
    ObjectPreview& bar = MakePreview(100, 100);
    bar.SetObjectID("bar");
    // Both elements have asked for a picture by now, and the two renders run one after the other.
    Frames(3);
    ASSERT_TRUE(castle.HoldsPicture());
    const auto picture = castle.Texture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(castle.RawImageChild()->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(castle.ImageChild()->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(picture->Width(), 100) << "the castle is as wide as it is high";
    EXPECT_EQ(picture->Height(), 100);
    ASSERT_NE(Cache().Generator()->LastRender(), nullptr);
    const Engine::Image pixels = Cache().Generator()->LastRender()->ReadPixels();
    int opaque = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            opaque += pixels.GetPixel(x, y).a == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, 100 * 100 / 4) << "the castle is drawn, not just the clear colour";
    EXPECT_EQ(pixels.GetPixel(0, 0).a, 0) << "around it the picture is transparent";

    const Engine::RectTransform* fitted = bar.RawImageChild()->GetSceneObject().GetRectTransform();
    // The child that shows the picture takes the picture's aspect and not the element's, so a 2:1
    // picture in a 100 x 100 element gets 100 x 50 and is not stretched.
    EXPECT_EQ(fitted->size, Engine::Vector2(100, 50));

    castle.GetSceneObject().SetActive(false);
    EXPECT_FALSE(castle.HoldsPicture()) << "the handle goes back when the element hides";
    // The entry is still there with no users, since hiding the element only starts the ten second
    // countdown.
    EXPECT_EQ(Cache().Cache().at("Prefabs/Castles/Castle1").UsageCount(), 0u);
}

TEST_F(PrefabPreviewTest, AnObjectWithASpriteShowsItAndAnObjectWithNeitherShowsNothing) {
    ObjectPreview& gold = MakePreview(80, 80);
    gold.SetObjectID("gold");
    // No frame has run since SetObjectID: a sprite is shown within the call, while a rendered
    // picture arrives later.
    EXPECT_TRUE(gold.ImageChild()->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(gold.RawImageChild()->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(gold.HoldsPicture()) << "a sprite needs no render";
    EXPECT_NE(gold.Texture(), nullptr);

    ObjectPreview& plain = MakePreview(80, 80);
    plain.SetObjectID("plain");
    EXPECT_FALSE(plain.HoldsPicture());
    EXPECT_EQ(plain.Texture(), nullptr);
    // The image child is there, directly under the element, even when there is nothing to show.
    EXPECT_EQ(plain.GetSceneObject().Find(ObjectPreview::Constants::IMAGE_CHILD)->Parent(),
              &plain.GetSceneObject());
}

} // namespace

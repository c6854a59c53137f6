/*
 * Checks how SpriteLoader resolves "atlas#sprite" paths and what it remembers. The fixture
 * replaces the atlas source with one that counts its calls and knows only the Customers atlas, so
 * the tests can tell a cached answer from a new load. The counts of 1 hold only if the loader
 * starts each test without an atlas kept from an earlier one.
 */
#include "screens/helpers/SpriteLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/Image.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

class SpriteLoaderTest : public RenderTest::HeadlessScreenFixture<64, 64> {
protected:
    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        SpriteLoader::SetAtlasSource([this](const std::string& path) {
            // Counts before the path is looked at, so failed loads are counted too.
            ++loads[path];
            std::shared_ptr<Engine::SpriteAtlas> atlas;
            if (path == "SpriteAtlases/Customers") {
                atlas = Engine::SpriteAtlas::FromImage("Customers", Engine::Image(32, 16),
                                                       R"({"pixelsPerUnit": 16, "sprites": [
                        {"name": "Customer1", "x": 0, "y": 0, "width": 16, "height": 16},
                        {"name": "Customer3", "x": 16, "y": 0, "width": 16, "height": 16}]})");
            }
            return atlas;
        });
    }
    void TearDown() override {
        // The source captures this fixture, so it must not stay set once the fixture is gone.
        SpriteLoader::SetAtlasSource(nullptr);
        HeadlessScreenFixture::TearDown();
    }

    std::map<std::string, int> loads;
};

TEST_F(SpriteLoaderTest, AnAtlasIsLoadedOnceAndEveryPathIsResolvedOnce) {
    const auto third = SpriteLoader::GetSprite("Customers#Customer3");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(SpriteLoader::GetSprite("Customers#Customer1"), nullptr);
    EXPECT_EQ(SpriteLoader::GetSprite("Customers#Customer3"), third);
    EXPECT_EQ(loads["SpriteAtlases/Customers"], 1);
}

TEST_F(SpriteLoaderTest, AMissingSpriteIsKeptAsMissingWhileAMissingAtlasIsTriedAgain) {
    EXPECT_EQ(SpriteLoader::GetSprite("Customers#Customer9"), nullptr);
    EXPECT_EQ(SpriteLoader::GetSprite("Customers#Customer9"), nullptr);
    // The atlas was found, so the second lookup of the missing sprite needs no new load. A missing
    // atlas below is asked for each time, which gives 2.
    EXPECT_EQ(loads["SpriteAtlases/Customers"], 1);

    EXPECT_EQ(SpriteLoader::GetSprite("Nowhere#Thing"), nullptr);
    EXPECT_EQ(SpriteLoader::GetSprite("Nowhere#Thing"), nullptr);
    EXPECT_EQ(loads["SpriteAtlases/Nowhere"], 2);
}

TEST_F(SpriteLoaderTest, MalformedPathsLoadNothing) {
    for (const char* path : {"", "abc", "a#b#c"}) {
        EXPECT_EQ(SpriteLoader::GetSprite(path), nullptr) << path;
    }
    // An asked-for atlas would leave an entry even when its load fails, so an empty map shows the
    // source was not called.
    EXPECT_TRUE(loads.empty());
}

} // namespace

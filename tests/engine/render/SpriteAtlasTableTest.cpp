/*
 * Reads sprite tables written as JSON text into an atlas over a blank 16 x 16 picture and checks
 * what is refused. A fault in the table itself gives no atlas at all, while a fault in one sprite
 * drops that sprite and keeps its neighbours. In both cases one error must reach the log.
 */
#include "engine/core/LogCapture.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::SpriteAtlas;

// An atlas over a 16 x 16 picture with one sound sprite "ok" beside the entry under test.
std::shared_ptr<SpriteAtlas> Read(const std::string& table) {
    return SpriteAtlas::FromImage("Test", Engine::Image(16, 16), table);
}
// The entry is pasted in as it stands, so it can be any JSON value, even a bare string. It follows
// the sound sprite, which is already in the list when the entry is reached.
std::string WithEntry(const std::string& entry) {
    return R"({"sprites": [{"name": "ok", "x": 0, "y": 0, "width": 4, "height": 4}, )" + entry +
           "]}";
}

TEST(SpriteAtlasTable, ABadTableIsLoggedAndLeftOut) {
    // The text with an explicit length is 15 characters of valid JSON and a zero byte. Without the
    // 16 the string would end before that byte and the table would be a good one.
    const std::string refused[] = {
        "[]",
        "5",
        R"({"pixelsPerUnit": "many", "sprites": []})",
        R"({"pixelsPerUnit": 1e300, "sprites": []})",
        std::string("{\"sprites\": []}\0", 16),
        R"({"sprites": 3})",
    };
    for (const std::string& table : refused) {
        SCOPED_TRACE(table);
        // The capture has to exist before the table is read, and a new one for each table keeps
        // the counts apart.
        Engine::LogCapture log;
        EXPECT_EQ(Read(table), nullptr);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
    }
}

TEST(SpriteAtlasTable, ABadSpriteIsLoggedAndLeftOutAndTheRestStays) {
    // The numbers sit at the edges of int and of the picture: 2147483647 + 4 does not fit in an
    // int, 1e20 does not fit in one at all, and 14 + 4 = 18 reaches past the 16 pixels.
    const std::string refused[] = {
        R"({"name": "bad", "x": 2147483647, "y": 0, "width": 4, "height": 4})",
        R"({"name": "bad", "x": 1e20, "y": 0, "width": 4, "height": 4})",
        R"({"name": "bad", "x": 1.5, "y": 0, "width": 4, "height": 4})",
        R"({"name": "bad", "x": -2147483648, "y": 0, "width": 4, "height": 4})",
        R"({"name": "bad", "x": 0, "y": 0, "width": 2147483647, "height": 4})",
        R"({"name": "bad", "x": 14, "y": 0, "width": 4, "height": 4})",
        R"({"name": "bad", "x": 0, "y": 0, "width": 0, "height": 4})",
        R"({"name": "bad", "x": 0, "y": 0, "width": 4, "height": 4, "pixelsPerUnit": "x"})",
        R"({"name": "bad", "x": 0, "y": 0, "width": 4, "height": 4, "pivot": {"x": 1e300}})",
        R"({"name": "bad", "x": 0, "y": 0, "width": 4, "height": 4, "border": 7})",
        R"("bad")",
    };
    for (const std::string& entry : refused) {
        SCOPED_TRACE(entry);
        Engine::LogCapture log;
        const auto atlas = Read(WithEntry(entry));
        // The lines below go through the pointer, so a missing atlas has to end the test here.
        ASSERT_NE(atlas, nullptr);
        EXPECT_NE(atlas->GetSprite("ok"), nullptr);
        EXPECT_EQ(atlas->GetSprite("bad"), nullptr);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
    }
    // 12 + 4 = 16 is exactly the picture's size, so the far edge may equal the size but not pass
    // it.
    const auto atlas =
        Read(WithEntry(R"({"name": "edge", "x": 12, "y": 12, "width": 4, "height": 4})"));
    ASSERT_NE(atlas->GetSprite("edge"), nullptr) << "a sprite touching the far corner is inside";
}

} // namespace

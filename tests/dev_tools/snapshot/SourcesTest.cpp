// The game's snapshot sources: the log with its cap on errors, the screenshot of every camera and
// the dump of the entity contexts.

#include <gmock/gmock.h>

#include <regex>

#include "dev_tools/snapshot/ContextsSnapshot.h"
#include "dev_tools/snapshot/LogSnapshot.h"
#include "dev_tools/snapshot/ScreenshotSnapshot.h"
#include "engine/core/EngineLog.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/dev_tools/snapshot/SnapshotFixture.h"

namespace SnapshotTest {
namespace {

using ::testing::HasSubstr;

// Counts matches that do not overlap. The pattern is a regular expression, so literal brackets and
// dots in it need escaping.
int Occurrences(const std::string& text, const std::string& pattern) {
    // Kept in a named variable because the iterators point to the expression and it has to outlive
    // them.
    const std::regex expression(pattern);
    return static_cast<int>(std::distance(
        std::sregex_iterator(text.begin(), text.end(), expression), std::sregex_iterator()));
}

class SourcesTest : public SnapshotFixture {};

TEST_F(SourcesTest, TheLogKeepsThirtyErrorsAndOneCapLineAndEveryOtherLine) {
    LogSnapshot log;
    Engine::EngineLog::LogWarning("before");
    // Every fifth line is an exception, so both kinds have to share one cap. The first thirty, i =
    // 0 to 29, are 24 errors and 6 exceptions; the last five, 30 to 34, go over it.
    for (int i = 0; i < 35; ++i) {
        if (i % 5 == 4) {
            Engine::EngineLog::LogException(std::runtime_error("thrown " + std::to_string(i)));
        } else {
            Engine::EngineLog::LogError("error " + std::to_string(i));
        }
    }
    Engine::EngineLog::LogWarning("after");
    Engine::EngineLog::Log("message");
    const std::string text(log.Text());

    // The brackets tie the match to the level tag of an entry, so the word "errors" in the cap
    // line is not counted.
    EXPECT_EQ(Occurrences(text, R"(\] \[(Error|Exception)\] )"), 30);
    // The last error and the last exception under the cap are 28 and 29; 30 is the first line over
    // it.
    EXPECT_THAT(text, HasSubstr("error 28"));
    EXPECT_THAT(text, HasSubstr("thrown 29"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("error 30")));
    // Five lines went over the cap, yet the notice stands once.
    EXPECT_EQ(Occurrences(
                  text, R"(\[2026-12-27 12:00:00\] Too much errors, stopping logging errors\.\n)"),
              1);
    EXPECT_LT(text.find("thrown 29"), text.find("Too much errors"));
    EXPECT_THAT(text, HasSubstr("[2026-12-27 12:00:00] [Warning] before\n\n"));
    // The cap holds for errors and exceptions: a warning and a plain message logged after it was
    // reached still come through, each ended by a blank line.
    EXPECT_THAT(text, HasSubstr("[2026-12-27 12:00:00] [Warning] after\n\n"));
    EXPECT_THAT(text, HasSubstr("[2026-12-27 12:00:00] [Log] message\n\n"));
    // The bytes stored in a snapshot are the same text, with nothing added or cut.
    const std::vector<std::uint8_t> bytes = log.Take();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
}

TEST_F(SourcesTest, TwoCamerasGiveOnePictureWithTheFirstOnTheLeft) {
    Engine::Renderer renderer;
    const auto addCamera = [](const char* name, float depth, Engine::Color colour) {
        auto& camera = Engine::SceneObject::Create(name)->AddComponent<Engine::Camera>();
        camera.depth = depth;
        camera.backgroundColor = colour;
    };
    // Created in the reverse of their depth order, so the picture shows that the lower depth goes
    // left and not the camera made first.
    addCamera("Second", 1.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    addCamera("First", 0.0f, {1.0f, 0.0f, 0.0f, 1.0f});

    ScreenshotSnapshot screenshot;
    const std::vector<std::uint8_t> png = screenshot.Take();
    const auto picture = Engine::Image::DecodePng(
        std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    ASSERT_TRUE(picture);
    // Two pictures of 1080 by 1920 side by side: 2 x 1080 = 2160 wide, with the height unchanged.
    EXPECT_EQ(picture->Width(), 2160);
    EXPECT_EQ(picture->Height(), 1920);
    // Columns 1079 and 1080 lie on either side of the seam, 0 and 2159 at the outer edges.
    // Checking them at the top, middle and bottom rows would show a gap, an overlap or a shifted
    // picture.
    for (const int y : {0, 960, 1919}) {
        EXPECT_EQ(picture->GetPixel(0, y), (Engine::Color32{255, 0, 0, 255}));
        EXPECT_EQ(picture->GetPixel(1079, y), (Engine::Color32{255, 0, 0, 255}));
        EXPECT_EQ(picture->GetPixel(1080, y), (Engine::Color32{0, 0, 255, 255}));
        EXPECT_EQ(picture->GetPixel(2159, y), (Engine::Color32{0, 0, 255, 255}));
    }
}

// The source throws when there is no camera. The tool turns that into the text of the part, under
// the usual file name, so the take itself still succeeds.
TEST_F(SourcesTest, WithoutACameraTheScreenshotPartHoldsTheFailure) {
    Engine::Renderer renderer;
    TolvSnapshot& tool = TolvSnapshot::Instance();
    tool.AddSnapshot(std::make_unique<ScreenshotSnapshot>());
    const auto parts = ReadSnapshot(tool.Take());
    ASSERT_EQ(parts.size(), 1U);
    EXPECT_EQ(parts[0].first, "Screenshot.png");
    EXPECT_EQ(parts[0].second, "Cannot take snapshot because of an error.\n"
                               "std::runtime_error: There is no camera to take a screenshot with.");
}

TEST_F(SourcesTest, EmptyContextsStillWriteTheirNamesAndSeparators) {
    const std::string separator = "\n\n--------\n\n";
    // The separator follows each section, the last one included, so the dump ends with it.
    EXPECT_EQ(ContextsSnapshot().Dump(), "Game Data: \n{}" + separator + "Meta Data: \n{}" +
                                             separator + "Input Data: \n{}" + separator +
                                             "Quest Data: \n{}" + separator);
}

TEST_F(SourcesTest, EntitiesAreDumpedByCreationIndexWithReferencesAsObjects) {
    DataModel::Contexts& contexts = DataModel::Contexts::sharedInstance();
    DataModel::GameEntity* target = contexts.game().CreateEntity();
    target->AddPosition({1.0f, 2.0f, 0.0f});
    target->isUnit(true);
    // Made after its target, so its creation index is the later one and the order of the keys can
    // be checked.
    DataModel::GameEntity* mover = contexts.game().CreateEntity();
    mover->AddMove({0, 0, 0}, {3, 0, 0}, Engine::Ecs::EntityHandle<DataModel::GameEntity>(target),
                   2.0f, 0.5f, DataModel::EaseType{}, false);
    // The config context is left out of the dump; this entity gives the last check a text to look
    // for.
    contexts.config().CreateEntity()->AddUniqueId("config_is_not_dumped");
    contexts.quest().CreateEntity()->AddUniqueId("order_1");

    const std::string dump = ContextsSnapshot().Dump();
    const std::string game = dump.substr(0, dump.find("\n\n--------"));
    ASSERT_TRUE(game.starts_with("Game Data: \n"));
    // The heading "Game Data: \n" is 12 characters long, so the JSON starts at index 12.
    const Engine::Json entities = Engine::ParseJson(game.substr(12));
    const std::string first = std::to_string(target->creationIndex());
    const std::string second = std::to_string(mover->creationIndex());
    ASSERT_EQ(entities.size(), 2U);
    EXPECT_EQ(entities.begin().key(), first);
    EXPECT_EQ(entities[first]["Position"]["value"],
              (Engine::Json{{"x", 1.0}, {"y", 2.0}, {"z", 0.0}}));
    // A component that is a mere flag has no values to write, so its presence is shown by an empty
    // object.
    EXPECT_EQ(entities[first]["Unit"], Engine::Json::object());
    // A reference is written as the index of the other entity and not as its contents. The index
    // matches the key under which that entity stands in the dump.
    EXPECT_EQ(entities[second]["Move"]["targetEntity"],
              (Engine::Json{{"index", target->creationIndex()}}));
    EXPECT_EQ(entities[second]["Move"]["duration"], 2.0);
    EXPECT_THAT(dump, HasSubstr("\"order_1\""));
    EXPECT_THAT(dump, ::testing::Not(HasSubstr("config_is_not_dumped")));
}

} // namespace
} // namespace SnapshotTest

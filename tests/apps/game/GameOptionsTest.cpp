/*
 * Checks how command-line arguments become run options, including defaults that depend on which
 * flags appear together, and that malformed input is refused with an exception. A separate test
 * builds the test scene, draws one frame without a window of its own and checks the log, the
 * sprites and the draw count.
 */
#include "apps/game/GameOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "apps/game/TestScene.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {

using Tolv::Game::GameOptions;

TEST(GameOptionsTest, EveryFlagIsRead) {
    // The seed's value starts with a dash like a flag, yet it has to be read as the number -7.
    const GameOptions options = GameOptions::Parse(
        {"--headless", "--frames", "3", "--delta", "0.05", "--screenshot", "out.png", "--data-dir",
         "/tmp/d", "--seed", "-7", "--input", "fingers.jsonl", "--snapshot-dir", "/tmp/s"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 3);
    EXPECT_DOUBLE_EQ(*options.delta, 0.05);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seed, -7);
    EXPECT_EQ(options.inputFile, "fingers.jsonl");
    EXPECT_EQ(options.snapshotDir, "/tmp/s");

    // The default for frames depends on two flags: unset with no flags, 1 with --headless alone,
    // and unset again once --input joins it. An explicit --frames 3 gives 3.
    const GameOptions windowed = GameOptions::Parse({});
    EXPECT_FALSE(windowed.headless);
    EXPECT_FALSE(windowed.frames.has_value()) << "windowed runs go on until closed";
    EXPECT_EQ(GameOptions::Parse({"--headless"}).frames, 1)
        << "a headless run draws one frame by default";
    EXPECT_FALSE(GameOptions::Parse({"--headless", "--input", "f.jsonl"}).frames.has_value())
        << "a headless run with a script lasts as long as the script";
    EXPECT_TRUE(GameOptions::Parse({"--test-scene"}).testScene);
    EXPECT_TRUE(GameOptions::Parse({"--dev"}).dev);
    EXPECT_FALSE(windowed.dev) << "a player's run has no developer console";
    EXPECT_NE(GameOptions::Usage().find("--dev"), std::string::npos);
}

TEST(GameOptionsTest, BadCommandLinesAreRefusedNamingTheFlag) {
    // The cases cover missing and empty values, wrong number formats, values out of range and an
    // unknown flag. "3x" and "nan" are the subtle ones: common number parsers accept the leading
    // 3, or nan as a value, so a successful conversion alone is not enough.
    const std::vector<std::vector<std::string>> bad{
        {"--frames"},      {"--frames", "x"},  {"--frames", "0"},     {"--frames", "3x"},
        {"--delta", "-1"}, {"--delta", "nan"}, {"--seed", "1.5"},     {"--input"},
        {"--fullscreen"},  {"--snapshot-dir"}, {"--snapshot-dir", ""}};
    for (const auto& arguments : bad) {
        EXPECT_THROW(GameOptions::Parse(arguments), std::invalid_argument) << arguments[0];
    }
    try {
        GameOptions::Parse({"--frames", "many"});
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("--frames"), std::string::npos);
    }
}

TEST(TestSceneTest, EveryAtlasSpriteOfTheSceneIsFoundAndTheFrameDraws) {
    // The scene manager is shared by the whole process, so it is reset before the test to start
    // empty and again at the end to leave nothing behind for later tests.
    Engine::SceneManager::Instance().Reset();
    Engine::FrameDriver driver;
    Engine::Renderer renderer;
    // The renderer must be attached before the step, since stepping the driver is what makes it
    // draw.
    renderer.Attach(driver);
    // Capturing starts before Build, so problems from building the scene count as well as those
    // from drawing it.
    Engine::LogCapture log;
    Tolv::Game::TestScene::Build();
    driver.Step(1.0 / 60.0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0u);
    // Counting the sprites guards the loop below, whose checks would pass without testing anything
    // if the scene were empty.
    std::size_t sprites = 0;
    for (Engine::SceneObject* root : Engine::SceneManager::Instance().ActiveScene().RootObjects()) {
        for (auto* sprite : root->GetComponentsBelow<Engine::SpriteRenderer>(true)) {
            EXPECT_NE(sprite->sprite, nullptr) << sprite->GetSceneObject().Name();
            ++sprites;
        }
    }
    EXPECT_GT(sprites, 40u);
    EXPECT_GT(renderer.LastDrawCount(), 40u);
    Engine::SceneManager::Instance().Reset();
}

} // namespace

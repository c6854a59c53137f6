// The game program draws named scenes as their reference pictures show them
// (tests/apps/game/reference/<name>.png): the test scene, and a seeded headless game after the
// smoke input (consent accepted, one swipe, the board settled). The order cards' customer faces
// follow the orders' ids, which are unique in every run, so those boxes are left out. Drawing may
// round a channel a
// little differently (a different blend or filter order); anything more, on any pixel, is a
// change of picture or layout and fails, with a picture of the differences left beside the run.
//
// A deliberate change of picture is taken on by running this test with TOLV_UPDATE_REFERENCES=1,
// which rewrites the references from the current drawing (look at them before committing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"

namespace {

/// Screen pixels (x, y from the top left) whose contents differ from run to run.
struct Box {
    int x0, y0, x1, y1;
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

struct Scene {
    const char* name;
    const char* arguments;
    std::vector<Box> varying;
};

// The faces on the four order cards.
const std::vector<Box> CUSTOMER_FACES{
    {80, 206, 196, 326}, {348, 206, 464, 326}, {614, 206, 732, 326}, {882, 206, 1000, 326}};

// The largest difference of one channel that counts as rounding.
constexpr int CHANNEL_TOLERANCE = 6;

std::filesystem::path ReferenceFile(const std::string& name) {
    return std::filesystem::path(TOLV_SOURCE_DIR) / "tests/apps/game/reference" / (name + ".png");
}

class ReferencePictureTest : public testing::TestWithParam<Scene> {};

TEST_P(ReferencePictureTest, TheSceneIsDrawnAsItsReferenceShowsIt) {
    const Scene& scene = GetParam();
    Engine::Testing::TempFolder folder("tolv-reference");
    const std::filesystem::path shot = folder.Path() / "shot.png";
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(TOLV_GAME_PROGRAM) +
                                "' --headless --delta 0.016666667 --seed 7 --data-dir '" +
                                (folder.Path() / "data").string() + "' --screenshot '" +
                                shot.string() + "' " + scene.arguments + " > '" +
                                (folder.Path() / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the game failed: " << command;
    const auto drawn = Engine::Image::LoadPng(shot);
    ASSERT_TRUE(drawn.has_value());

    const std::filesystem::path referenceFile = ReferenceFile(scene.name);
    if (std::getenv("TOLV_UPDATE_REFERENCES") != nullptr) {
        std::filesystem::create_directories(referenceFile.parent_path());
        ASSERT_TRUE(drawn->SavePng(referenceFile));
        GTEST_SKIP() << "rewrote " << referenceFile;
    }
    const auto reference = Engine::Image::LoadPng(referenceFile);
    ASSERT_TRUE(reference.has_value()) << "no reference picture " << referenceFile;
    ASSERT_EQ(drawn->Width(), reference->Width());
    ASSERT_EQ(drawn->Height(), reference->Height());

    Engine::Image differences(drawn->Width(), drawn->Height(), Engine::PixelFormat::RGB24);
    int worst = 0;
    int worstX = 0;
    int worstY = 0;
    int beyond = 0;
    for (int y = 0; y < drawn->Height(); ++y) {
        for (int x = 0; x < drawn->Width(); ++x) {
            const bool varies = std::any_of(scene.varying.begin(), scene.varying.end(),
                                            [&](const Box& box) { return box.Holds(x, y); });
            if (varies) {
                continue;
            }
            const Engine::Color32 a = drawn->GetPixel(x, y);
            const Engine::Color32 b = reference->GetPixel(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > worst) {
                worst = d;
                worstX = x;
                worstY = y;
            }
            if (d > CHANNEL_TOLERANCE) {
                ++beyond;
                differences.SetPixel(x, y, {255, 0, 255, 255});
            } else {
                const auto grey = static_cast<std::uint8_t>((a.r + a.g + a.b) / 12);
                differences.SetPixel(x, y, {grey, grey, grey, 255});
            }
        }
    }
    if (beyond > 0) {
        const std::filesystem::path kept =
            std::filesystem::temp_directory_path() / (std::string(scene.name) + "-differences.png");
        differences.SavePng(kept);
        ADD_FAILURE() << beyond << " pixels differ from " << referenceFile << " by more than "
                      << CHANNEL_TOLERANCE << ", most (" << worst << ") at " << worstX << ", "
                      << worstY << "; marked in " << kept;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReferencePictureTest,
                         testing::Values(Scene{"test_scene", "--test-scene --frames 3", {}},
                                         Scene{"smoke_game",
                                               "--frames 240 --input '" TOLV_SOURCE_DIR
                                               "/tests/apps/game/smoke_input.jsonl'",
                                               CUSTOMER_FACES}),
                         [](const testing::TestParamInfo<Scene>& scene) {
                             return std::string(scene.param.name);
                         });

} // namespace

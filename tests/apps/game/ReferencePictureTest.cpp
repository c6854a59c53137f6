// The game program draws named scenes as their reference pictures show them
// (tests/apps/game/reference/<name>.png): the test scene, and a seeded headless game after the
// smoke input (consent accepted, one swipe, the board settled). The order cards' customer faces
// follow the orders' ids, which are unique in every run, so those boxes are left out. Drawing may
// round a little differently (a channel by a few steps, a texel picked on the other side of a
// tie); anything more is a change of picture or layout and fails, with a picture of the
// differences left in the temporary folder.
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

    // A pixel keeps to the reference when it is within rounding of the reference's pixel there.
    // An image sampled at another size may pick a texel on the other side of a tie: the pixel
    // then matches a neighbour, or (where the tie skipped a texel) none, so a few pixels of each
    // kind are allowed. A shifted element or line of text changes the pixels along all of its
    // edges, and a wrong picture or colour all of its pixels: far more than those few.
    Engine::Image differences(drawn->Width(), drawn->Height(), Engine::PixelFormat::RGB24);
    const auto distance = [](Engine::Color32 a, Engine::Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    int unlike = 0;
    int strays = 0;
    int strayX = 0;
    int strayY = 0;
    for (int y = 0; y < drawn->Height(); ++y) {
        for (int x = 0; x < drawn->Width(); ++x) {
            const bool varies = std::any_of(scene.varying.begin(), scene.varying.end(),
                                            [&](const Box& box) { return box.Holds(x, y); });
            if (varies) {
                continue;
            }
            const Engine::Color32 a = drawn->GetPixel(x, y);
            std::uint8_t grey = static_cast<std::uint8_t>((a.r + a.g + a.b) / 12);
            differences.SetPixel(x, y, {grey, grey, grey, 255});
            if (distance(a, reference->GetPixel(x, y)) <= CHANNEL_TOLERANCE) {
                continue;
            }
            ++unlike;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = std::clamp(x + dx, 0, drawn->Width() - 1);
                    const int ny = std::clamp(y + dy, 0, drawn->Height() - 1);
                    near = distance(a, reference->GetPixel(nx, ny)) <= CHANNEL_TOLERANCE;
                }
            }
            differences.SetPixel(
                x, y, near ? Engine::Color32{255, 200, 0, 255} : Engine::Color32{255, 0, 255, 255});
            if (!near && strays++ == 0) {
                strayX = x;
                strayY = y;
            }
        }
    }
    const int allowedUnlike = drawn->Width() * drawn->Height() / 2000;
    const int allowedStrays = drawn->Width() * drawn->Height() / 10000;
    if (strays > allowedStrays || unlike > allowedUnlike) {
        const std::filesystem::path kept =
            std::filesystem::temp_directory_path() / (std::string(scene.name) + "-differences.png");
        differences.SavePng(kept);
        ADD_FAILURE() << "against " << referenceFile << ": " << strays
                      << " pixels like none of the reference's around them (at most "
                      << allowedStrays << " may be; the first at " << strayX << ", " << strayY
                      << "), " << unlike << " unlike the reference's own (at most " << allowedUnlike
                      << " may be); marked in " << kept;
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

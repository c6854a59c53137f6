// The game in a real window on a virtual X display: it starts, a scripted tap accepts the
// consent screen and a scripted swipe crosses the board, and the screenshot taken at the end
// shows a picture (not blank, not one colour). Skipped where the virtual display cannot start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

namespace {

TEST(WindowedSmokeTest, TheGameStartsInAWindowTakesASwipeAndShowsAPicture) {
    Engine::Testing::VirtualDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << "No virtual X display: " << display.Problem();
    }
    Engine::Testing::TempFolder folder("tolv-smoke");
    const std::filesystem::path shot = folder.Path() / "window.png";
    // The display's own client libraries keep allocations until the process ends, so a
    // sanitizer build checks the windowed run for errors but not for leaks (the headless runs of
    // the same program are checked for both). A windowed game may start the desktop's programs
    // (the browser, the notifier); with a search path of nothing it finds none, so the test
    // starts none.
    const std::string command =
        "PATH='" + (folder.Path() / "no-programs").string() + "' DISPLAY=" + display.Name() +
        " ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" SDL_VIDEODRIVER=x11 "
        "SDL_AUDIODRIVER=dummy '" +
        std::string(TOLV_GAME_PROGRAM) + "' --frames 240 --delta 0.016666667 --input '" +
        std::string(TOLV_SOURCE_DIR) + "/tests/apps/game/smoke_input.jsonl' --data-dir '" +
        (folder.Path() / "data").string() + "' --screenshot '" + shot.string() + "' > '" +
        (folder.Path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << "the game failed in its window; see its output in "
                         << (folder.Path() / "out.txt");

    const auto image = Engine::Image::LoadPng(shot);
    ASSERT_TRUE(image.has_value());
    ASSERT_GT(image->Width(), 0);
    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < image->Height(); y += 4) {
        for (int x = 0; x < image->Width(); x += 4) {
            const auto c = image->GetPixel(x, y);
            ++colours[(std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b];
        }
    }
    int most = 0;
    int total = 0;
    for (const auto& [colour, count] : colours) {
        most = std::max(most, count);
        total += count;
    }
    EXPECT_GT(colours.size(), 50u) << "a picture has many colours";
    EXPECT_LT(most, total * 9 / 10) << "no single colour fills the screen";
}

} // namespace

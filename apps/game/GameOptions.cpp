/*
 * Turns the argument list into a GameOptions in one pass from left to right, where a repeated flag
 * overwrites its earlier value. Flags with a value pull the next argument through a local helper,
 * and numeric ones then go through one strict parser. Bad input leaves by exception, so a caller
 * gets either complete options or none. The default frame count is settled after the loop, because
 * it depends on several flags that may come in any order.
 */
#include "apps/game/GameOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Tolv::Game {

namespace {

// The whole text must be the number: "12x" stops before the end and is refused, as are an empty
// text, a leading space or plus sign, and a number too large for T.
template <class T>
T Number(const std::string& flag, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) {
        throw std::invalid_argument(flag + " needs a number, not \"" + text + "\"");
    }
    return value;
}

} // namespace

GameOptions GameOptions::Parse(const std::vector<std::string>& arguments) {
    GameOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Moves `i` onto the value, so the loop goes on with the flag after it; call it once per
        // flag. The value is taken as it stands: in "--frames --dev" the text "--dev" is the
        // count, which the number parser refuses.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(flag + " needs a value");
            }
            return arguments[++i];
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--test-scene") {
            options.testScene = true;
        } else if (flag == "--dev") {
            options.dev = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--frames") {
            const int frames = Number<int>(flag, value());
            if (frames < 1) {
                throw std::invalid_argument("--frames needs at least 1");
            }
            options.frames = frames;
        } else if (flag == "--delta") {
            const double delta = Number<double>(flag, value());
            // The parser accepts "nan" and "inf" as doubles, and NaN would pass both range
            // comparisons, hence the separate test. Zero is allowed and gives frames in which no
            // game time passes.
            if (!std::isfinite(delta) || delta < 0.0 || delta > 10.0) {
                throw std::invalid_argument("--delta needs seconds from 0 to 10");
            }
            options.delta = delta;
        } else if (flag == "--screenshot") {
            options.screenshot = value();
        } else if (flag == "--data-dir") {
            options.dataDir = value();
        } else if (flag == "--seed") {
            options.seed = Number<std::int64_t>(flag, value());
        } else if (flag == "--input") {
            options.inputFile = value();
        } else if (flag == "--snapshot-dir") {
            options.snapshotDir = value();
            // An empty folder is what ProgramStart reads as "use the default", so it may not be
            // given explicitly.
            if (options.snapshotDir.empty()) {
                throw std::invalid_argument("--snapshot-dir needs a folder");
            }
        } else {
            throw std::invalid_argument("unknown option " + flag);
        }
    }
    // A headless run has no window to close: without a count it draws one frame, or with a
    // script as many as the script lasts.
    if (options.headless && !options.frames && options.inputFile.empty()) {
        options.frames = 1;
    }
    return options;
}

std::string GameOptions::Usage() {
    return "usage: tolv_town [--headless] [--frames N] [--delta S] [--screenshot PATH]\n"
           "                 [--data-dir DIR] [--seed N] [--input FILE] [--test-scene] [--dev]\n"
           "                 [--snapshot-dir DIR]\n"
           "  --dev   a developer run: the developer console opens with Tab or three quick taps\n"
           "          on its corner button, and the snapshot tool is there (its \"snapshot\"\n"
           "          command; a window offers one whenever an error is logged)\n"
           "  --snapshot-dir DIR   where the snapshot tool copies a snapshot it shares\n"
           "          (default: snapshots/ in the data folder)\n";
}

} // namespace Tolv::Game

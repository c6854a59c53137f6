/*
 * Keeps one program-wide ordered list of unique names, in which a name's position is its rank.
 * Inserting a name shifts the ranks of those behind it, so a rank holds only until the list next
 * changes.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<std::string>& Bands() {
    static std::vector<std::string> bands{std::string(SortingLayers::Constants::DEFAULT),
                                          std::string(SortingLayers::Constants::UI)};
    return bands;
}

} // namespace

int SortingLayers::Rank(std::string_view name) {
    const auto& bands = Bands();
    auto it = std::find(bands.begin(), bands.end(), name);
    if (it == bands.end()) {
        // Unknown names rank as the default band, found by search because an insert at 0 moves it
        // to rank 1.
        it = std::find(bands.begin(), bands.end(), Constants::DEFAULT);
    }
    return static_cast<int>(it - bands.begin());
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& bands = Bands();
    return std::find(bands.begin(), bands.end(), name) != bands.end();
}

void SortingLayers::Add(std::string_view name) {
    Insert(name, static_cast<int>(Bands().size()));
}

void SortingLayers::Insert(std::string_view name, int position) {
    if (Exists(name)) {
        return;
    }
    auto& bands = Bands();
    // Out-of-range positions go to the nearest end: with two bands, 9 becomes 2, which appends.
    position = std::clamp(position, 0, static_cast<int>(bands.size()));
    bands.insert(bands.begin() + position, std::string(name));
}

std::vector<std::string> SortingLayers::Names() {
    return Bands();
}

void SortingLayers::Reset() {
    Bands() = {std::string(Constants::DEFAULT), std::string(Constants::UI)};
}

} // namespace Engine

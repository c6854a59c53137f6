#pragma once
// Sorting layers: named bands of drawing order inside one camera, drawn from the first to the
// last. The built-in bands are "Default" and then "UI"; more can be added above or below.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayers {
public:
    class Constants {
    public:
        static constexpr std::string_view DEFAULT = "Default";
        static constexpr std::string_view UI = "UI";
    };

    /// Position of the band in drawing order; an unknown name counts as "Default".
    static int Rank(std::string_view name);
    static bool Exists(std::string_view name);
    /// Adds a band drawn after (above) all others; nothing for a name already there.
    static void Add(std::string_view name);
    /// Adds a band at a position of the drawing order (0 = drawn first); clamped.
    static void Insert(std::string_view name, int position);
    static std::vector<std::string> Names();
    /// Back to "Default" and "UI".
    static void Reset();
};

} // namespace Engine

#pragma once

#include <string>
#include <string_view>

namespace Tolv::Framework::Utils {

/// Rich-text markup understood by the engine log and the UI text renderer.
class StringLoggingExtensions {
public:
    /// "<color=#" + colorCode + ">" + message + "</color>"; the code goes in unchecked.
    static std::string Colored(std::string_view message, std::string_view colorCode);
    /// "<size=" + size + ">" + message + "</size>"
    static std::string Sized(std::string_view message, int size);
    static std::string Bold(std::string_view message);
    static std::string Italics(std::string_view message);
};

} // namespace Tolv::Framework::Utils

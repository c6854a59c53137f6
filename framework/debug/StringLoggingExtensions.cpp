/*
 * Wraps text in rich-text tags by plain concatenation. Nothing is escaped, so tags already in the
 * message pass through unchanged and calls can be nested.
 */
#include "framework/debug/StringLoggingExtensions.h"

namespace Tolv::Framework::Utils {

namespace {

// Reserves the exact total first, so the three appends need no further allocation.
std::string Wrap(std::string_view open, std::string_view message, std::string_view close) {
    std::string result;
    result.reserve(open.size() + message.size() + close.size());
    result.append(open).append(message).append(close);
    return result;
}

} // namespace

std::string StringLoggingExtensions::Colored(std::string_view message, std::string_view colorCode) {
    // The "#" is added here, so the code has to come without one, as in "FF0000".
    return Wrap("<color=#" + std::string(colorCode) + ">", message, "</color>");
}

std::string StringLoggingExtensions::Sized(std::string_view message, int size) {
    return Wrap("<size=" + std::to_string(size) + ">", message, "</size>");
}

std::string StringLoggingExtensions::Bold(std::string_view message) {
    return Wrap("<b>", message, "</b>");
}

std::string StringLoggingExtensions::Italics(std::string_view message) {
    return Wrap("<i>", message, "</i>");
}

} // namespace Tolv::Framework::Utils

/*
 * Turns the calling thread's return addresses into text, demangling C++ names where it can and
 * keeping the raw symbol line otherwise.
 */
#include "engine/core/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Engine {

namespace {

// backtrace_symbols gives "binary(mangled+0x1f) [0x...]"; the demangled name reads better.
std::string Describe(const char* symbol) {
    std::string_view text(symbol);
    const auto open = text.find('(');
    const auto plus = text.find('+', open == std::string_view::npos ? 0 : open);
    // For "app(+0x1f)" open is 3 and plus is 4: no name lies between them, so the raw line stays.
    if (open == std::string_view::npos || plus == std::string_view::npos || plus <= open + 1) {
        return std::string(text);
    }
    std::string mangled(text.substr(open + 1, plus - open - 1));
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) {
        return std::string(text);
    }
    return std::string(demangled.get());
}

} // namespace

std::string StackTrace::Capture(int skip) {
    constexpr int MAX_FRAMES = 64;
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    // The strings live in the same malloc block as the pointer array, so one free releases them
    // all.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string result;
    if (!symbols) {
        return result;
    }
    // Frame 0 is Capture itself; a skip of 2 starts at frame 3, and a negative skip counts as 0.
    for (int i = 1 + (skip > 0 ? skip : 0); i < count; ++i) {
        result += Describe(symbols.get()[i]);
        result += '\n';
    }
    return result;
}

} // namespace Engine

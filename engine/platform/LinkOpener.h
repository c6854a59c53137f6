#pragma once
// Opens web addresses with the desktop's browser ("xdg-open") when launching is on; every
// request is recorded in "platform/links.jsonl". Only http and https addresses without spaces
// or control characters are passed on: anything else is refused with a warning.

#include <string>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

class LinkOpener {
public:
    struct Constants {
        static constexpr const char* BROWSER = "xdg-open";
    };

    static LinkOpener& Instance();

    /// Whether the address was accepted (and, with launching on, handed to the browser).
    bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);

    CallRecorder& Recorder() { return recorder; }
    void Reset() { recorder.Clear(); }

private:
    LinkOpener() = default;

    CallRecorder recorder{"links"};
};

} // namespace Engine::Platform

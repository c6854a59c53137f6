#pragma once

#include <string>

namespace Engine {

/// The call stack of the current thread as text, one frame a line, innermost first.
class StackTrace {
public:
    /// `skip` leaves out that many innermost frames besides Capture itself.
    static std::string Capture(int skip = 0);
};

} // namespace Engine

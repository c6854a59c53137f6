#pragma once

#include <string>

namespace Engine::Http {

/// What came back from one request. `status` is the HTTP status of the response (0 when none
/// arrived); `transportError` says why no complete response arrived (refused connection,
/// timeout, certificate check, cancelled), empty when one did. `body` holds whatever body text
/// arrived, which may be partial or empty after a transport failure.
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string transportError;

    bool TransportFailed() const { return !transportError.empty(); }
    /// A complete response with a 2xx status.
    bool Succeeded() const { return !TransportFailed() && status >= 200 && status < 300; }
};

} // namespace Engine::Http

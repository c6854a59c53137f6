#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Http {

/// The parts of an absolute URL that decide where a request goes.
struct UrlParts {
    std::string scheme; ///< lower case
    std::string host;   ///< lower case; an IPv6 address keeps its brackets
    std::string path;   ///< "/" when the URL has none
};

/// URL helpers for deciding where secrets may be sent and for building paths from outside text.
class Url {
public:
    /// The parts of `url`, or none when it is not an absolute URL with a host.
    static std::optional<UrlParts> Parse(const std::string& url);

    /// "localhost", an address in 127.0.0.0/8 or ::1.
    static bool IsLoopbackHost(std::string_view host);

    /// True for an https URL, and for a plain http URL whose host is the loopback host (which
    /// never leaves the machine). Anything else must not carry credentials.
    static bool IsHttpsOrLoopback(const std::string& url);

    /// `text` with every byte other than the unreserved ones (letters, digits, "-._~")
    /// written as %XX, so that it stays one path segment or one form value.
    static std::string PercentEncode(std::string_view text);
};

} // namespace Engine::Http
